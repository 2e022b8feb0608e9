// Opening, creating and copying plants, on copies of the built template.
#include "ShellFixture.h"

#include "plantforge/core/SessionValues.h"
#include "plantforge/shell/PlantSession.h"
#include "platform/core/Error.h"
#include "platform/db/Statement.h"

#include <gtest/gtest.h>

#include <QFile>

#include <filesystem>

namespace {

using plantforge::PlantChoices;
using plantforge::PlantSession;
using Result = PlantSession::OpenResult;
using shelltest::count;

struct OpenCase
{
    const char *name;
    std::string sql; // applied to a copy of the template
    Result expected;
};

const OpenCase kOpenCases[] = {
    {"Template", "", Result::Opened},
    {"MinorDiffers", "UPDATE CNFRTU_DB_VERS SET MIN = 13", Result::BadVersion},
    {"MajorDiffers", "UPDATE CNFRTU_DB_VERS SET MAJ = 2", Result::BadVersion},
    // 1.012 would print as "1.12" only with %d; the record must give 1 and 12.
    {"MinorOneDigit", "UPDATE CNFRTU_DB_VERS SET MIN = 1", Result::BadVersion},
    {"ProductDiffers", "UPDATE CNFRTU_DB_VERS SET COD_PROD = '418.903.725-B2-KY'",
     Result::BadProduct},
    {"ProductCaseDiffers", "UPDATE CNFRTU_DB_VERS SET COD_PROD = '418.903.725-b2-kx'",
     Result::BadProduct},
    {"ProductWinsOverVersion", "UPDATE CNFRTU_DB_VERS SET COD_PROD = 'other', MIN = 13",
     Result::BadProduct},
    {"NoVersionTable", "DROP TABLE CNFRTU_DB_VERS", Result::BadProduct},
    {"EmptyVersionTable", "DELETE FROM CNFRTU_DB_VERS", Result::BadProduct},
    {"EmptyVersion", "UPDATE CNFRTU_DB_VERS SET MAJ = NULL", Result::BadProduct},
    // A version part must be a number, not a text that starts with one.
    {"MinorTextNotANumber", "UPDATE CNFRTU_DB_VERS SET MIN = '12x'", Result::BadProduct},
    {"MajorTextNotANumber", "UPDATE CNFRTU_DB_VERS SET MAJ = '1x'", Result::BadProduct},
    {"MinorTextOfANumber", "UPDATE CNFRTU_DB_VERS SET MIN = ' 12'", Result::Opened},
    // "12", a NUL, "3": read up to the NUL it would be 12.
    {"MinorTextWithANulInside", "UPDATE CNFRTU_DB_VERS SET MIN = CAST(X'31320033' AS TEXT)",
     Result::BadProduct},
};

class PlantOpen : public testing::TestWithParam<OpenCase>
{
};

TEST_P(PlantOpen, OpensOnlyAPlantOfThisProductAndVersion)
{
    shelltest::ProgramTree tree;
    const QString plant = tree.makePlant(QStringLiteral("p.mdb"), GetParam().sql);
    PlantSession session(QStringLiteral("1.12"));
    EXPECT_EQ(session.open(plant), GetParam().expected);
    EXPECT_EQ(session.isOpen(), GetParam().expected == Result::Opened);
    EXPECT_EQ(session.plantPath(), plant);
}

INSTANTIATE_TEST_SUITE_P(PlantSession, PlantOpen, testing::ValuesIn(kOpenCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(PlantSession, RefusesMissingFilesAndNonDatabases)
{
    shelltest::ProgramTree tree;
    QFile junk(tree.plant(QStringLiteral("junk.mdb")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    for (const QString &path : {tree.plant(QStringLiteral("missing.mdb")), junk.fileName()}) {
        SCOPED_TRACE(path.toStdString());
        PlantSession session(QStringLiteral("1.12"));
        EXPECT_EQ(session.open(path), Result::NotADatabase);
        EXPECT_FALSE(session.isOpen());
        EXPECT_FALSE(session.detail().isEmpty());
    }
    EXPECT_FALSE(QFile::exists(tree.plant(QStringLiteral("missing.mdb"))));
}

TEST(PlantSession, ReadsProtocolVersionAndCentreMaskAtOpen)
{
    shelltest::ProgramTree tree;
    // 101 slave lines (LINE_TYPE 1) bound to centres A and C, a dial-up one to B, and a
    // binding to centre D: only A and C count.
    const QString plant =
        tree.makePlant(QStringLiteral("p.mdb"),
                       "UPDATE PARAMETRI_GENERALI SET ProtVers = 1;"
                       "INSERT INTO PARMS_101 (ID_PROT, LINE_TYPE, CENTR_BIND) VALUES (1, 1, 7);"
                       "INSERT INTO PARMS_101 (ID_PROT, LINE_TYPE, CENTR_BIND) VALUES (2, 1, 7);"
                       "INSERT INTO PARMS_101 (ID_PROT, LINE_TYPE, CENTR_BIND) VALUES (3, 2, 7);"
                       "INSERT INTO PARMS_101 (ID_PROT, LINE_TYPE, CENTR_BIND) VALUES (4, 1, 7);"
                       "INSERT INTO PARMS_BIND_CENT (ID_PROT, CENTR_BIND) VALUES (1, 0);"
                       "INSERT INTO PARMS_BIND_CENT (ID_PROT, CENTR_BIND) VALUES (2, 2);"
                       "INSERT INTO PARMS_BIND_CENT (ID_PROT, CENTR_BIND) VALUES (3, 1);"
                       "INSERT INTO PARMS_BIND_CENT (ID_PROT, CENTR_BIND) VALUES (4, 3);");
    plantforge::SessionValues::reset();
    PlantSession session(QStringLiteral("1.12"));
    ASSERT_EQ(session.open(plant), Result::Opened);
    EXPECT_EQ(plantforge::SessionValues::centreMask(), 5);
    EXPECT_EQ(plantforge::CurrentProtocolVersion(), 1);
}

struct CreateCase
{
    const char *name;
    PlantChoices choices;
    int rtuType, lineType, protVers;
    bool everySlotAt3;
};

const CreateCase kCreateCases[] = {
    {"DialogDefaults", {true, false, true}, 1, 2, 2, false},
    {"SmallRtuAmendment1", {false, false, false}, 2, 2, 1, true},
    {"LeasedLine", {true, true, true}, 1, 1, 2, false},
};

class PlantCreate : public testing::TestWithParam<CreateCase>
{
};

TEST_P(PlantCreate, AddsTheChoicesDatasetsAndLoadSheddingPoints)
{
    const CreateCase &c = GetParam();
    shelltest::ProgramTree tree;
    const QString plant = tree.plant(QStringLiteral("new.mdb"));
    const long long allSlots = count(tree.templatePath(), "SELECT count(*) FROM Equipaggiamento");
    const long long slotsAt3 =
        count(tree.templatePath(), "SELECT count(*) FROM Equipaggiamento WHERE PostoCarta = 3");
    PlantSession session(QStringLiteral("1.12"));
    ASSERT_EQ(session.createFromTemplate(tree.templatePath(), plant, c.choices), Result::Opened);
    EXPECT_TRUE(session.isOpen());
    EXPECT_EQ(plantforge::CurrentProtocolVersion(), c.protVers);
    session.close();

    EXPECT_EQ(count(plant, "SELECT Rtu_type FROM PARAMETRI_GENERALI"), c.rtuType);
    EXPECT_EQ(count(plant, "SELECT Rtu_line_type FROM PARAMETRI_GENERALI"), c.lineType);
    EXPECT_EQ(count(plant, "SELECT PROTVERS FROM PARAMETRI_GENERALI"), c.protVers);
    EXPECT_EQ(count(plant, "SELECT count(*) FROM Equipaggiamento WHERE PostoCarta = 3"),
              c.everySlotAt3 ? allSlots : slotsAt3);

    EXPECT_EQ(count(plant, "SELECT count(*) FROM DATASET_LIST"), 3);
    EXPECT_EQ(count(plant, "SELECT count(*) FROM DATASET_LIST WHERE "
                           "(ID=4 AND TYPE=1 AND INDX=1 AND PRIORITY=0 AND DATASETTIME=-1) OR "
                           "(ID=5 AND TYPE=2 AND INDX=1 AND PRIORITY=2 AND DATASETTIME=-1) OR "
                           "(ID=6 AND TYPE=3 AND INDX=1 AND PRIORITY=0 AND DATASETTIME=4)"),
              3);

    EXPECT_EQ(count(plant, "SELECT count(*) FROM IEC_ADDR_LIST"), 384);
    EXPECT_EQ(count(plant, "SELECT count(*) FROM IEC_ADDR_LIST WHERE COMM_ADDR = 0 "
                           "AND IEC_ADDR = 200000 + ID_PT AND AUTOM_INDX = IEC_ADDR "
                           "AND DATASET_ID = 4 AND CENTRO BETWEEN 0 AND 5 "
                           "AND ID_PT BETWEEN 1 AND 64"),
              384);
    EXPECT_EQ(count(plant, "SELECT count(DISTINCT ID_PT * 10 + CENTRO) FROM IEC_ADDR_LIST"), 384);

    EXPECT_EQ(count(plant, "SELECT count(*) FROM SINGLEPOINTINFORMATION"), 64);
    EXPECT_EQ(count(plant, "SELECT count(*) FROM SINGLEPOINTINFORMATION WHERE WTT = -1 "
                           "AND TipoPunto = 10 AND IndiceSPI BETWEEN 1 AND 64 "
                           "AND Descrizione = 'Distacco carico ' || IndiceSPI"),
              64);
    EXPECT_EQ(count(plant, "SELECT count(*) FROM SINGLEPOINTINFORMATION WHERE IndiceSPI = 64 "
                           "AND Descrizione = 'Distacco carico 64'"),
              1);
    EXPECT_EQ(
        count(plant, "SELECT count(*) FROM pragma_integrity_check WHERE integrity_check = 'ok'"),
        1);
}

INSTANTIATE_TEST_SUITE_P(PlantSession, PlantCreate, testing::ValuesIn(kCreateCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A failing creation statement leaves nothing behind and keeps a file that was there.
TEST(PlantSession, FailedCreationLeavesNoPlantAndKeepsAnExistingFile)
{
    shelltest::ProgramTree tree;
    const QString broken = tree.path(QStringLiteral("Template/broken.mdb"));
    QFile::copy(tree.templatePath(), broken);
    platform::db::Connection::open(broken.toStdString()).executeScript("DROP TABLE DATASET_LIST");
    const QString fresh = tree.plant(QStringLiteral("fresh.mdb"));
    const QString existing = tree.makePlant(QStringLiteral("existing.mdb"));
    const QByteArray before = [&] {
        QFile f(existing);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();

    for (const QString &target : {fresh, existing}) {
        SCOPED_TRACE(target.toStdString());
        PlantSession session(QStringLiteral("1.12"));
        EXPECT_THROW(session.createFromTemplate(broken, target, {}), platform::DbError);
        EXPECT_FALSE(session.isOpen());
    }
    EXPECT_FALSE(QFile::exists(fresh));
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    EXPECT_EQ(QDir(tree.path(QStringLiteral("ImpiantiRTU"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("existing.mdb")});
}

TEST(PlantSession, TemplateOfAnotherVersionCreatesNothing)
{
    shelltest::ProgramTree tree;
    platform::db::Connection::open(tree.templatePath().toStdString())
        .executeScript("UPDATE CNFRTU_DB_VERS SET MIN = 11");
    const QString plant = tree.plant(QStringLiteral("new.mdb"));
    PlantSession session(QStringLiteral("1.12"));
    EXPECT_EQ(session.createFromTemplate(tree.templatePath(), plant, {}), Result::BadVersion);
    EXPECT_FALSE(session.isOpen());
    EXPECT_FALSE(QFile::exists(plant));
}

TEST(PlantSession, SaveAsContinuesOnTheCopy)
{
    shelltest::ProgramTree tree;
    const QString original = tree.makePlant(QStringLiteral("a.mdb"));
    const QString copy = tree.makePlant(QStringLiteral("b.mdb"), "DELETE FROM DATASET_LIST");
    PlantSession session(QStringLiteral("1.12"));
    ASSERT_EQ(session.open(original), Result::Opened);
    session.database().execute("INSERT INTO DATASET_LIST (ID, TYPE) VALUES (9, 1)");
    session.saveAs(copy);
    EXPECT_TRUE(session.isOpen());
    EXPECT_EQ(session.plantPath(), copy);
    // What the session now changes lands in the copy only.
    session.database().execute("INSERT INTO DATASET_LIST (ID, TYPE) VALUES (10, 1)");
    session.close();
    EXPECT_EQ(count(copy, "SELECT count(*) FROM DATASET_LIST"), 2);
    EXPECT_EQ(count(original, "SELECT count(*) FROM DATASET_LIST"), 1);
}

// A plant holds the RTU's passwords: New and Save As give it to its owner only, whatever
// the file it was copied from allowed.
TEST(PlantSession, NewAndSavedAsPlantsAreReadableByTheOwnerOnly)
{
    namespace fs = std::filesystem;
    shelltest::ProgramTree tree;
    const auto everyone = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                          fs::perms::others_read;
    const auto ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
    const auto permsOf = [](const QString &p) {
        return fs::status(p.toStdString()).permissions() & fs::perms::mask;
    };
    fs::permissions(tree.templatePath().toStdString(), everyone);
    PlantSession session(QStringLiteral("1.12"));
    const QString created = tree.plant(QStringLiteral("new.mdb"));
    ASSERT_EQ(session.createFromTemplate(tree.templatePath(), created, PlantChoices{}),
              Result::Opened);
    EXPECT_EQ(permsOf(created), ownerOnly);

    const QString original = tree.makePlant(QStringLiteral("a.mdb"));
    fs::permissions(original.toStdString(), everyone);
    ASSERT_EQ(session.open(original), Result::Opened);
    const QString copy = tree.plant(QStringLiteral("b.mdb"));
    session.saveAs(copy);
    EXPECT_EQ(permsOf(copy), ownerOnly);
}

// Rows older editors left incomplete are completed when the plant is opened.
TEST(PlantSession, OpenGivesLocalPointsTheirSourceAndCardsOfASingleRtuTheirCell)
{
    const std::string points =
        "INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI, TIPOPUNTO) VALUES "
        "(501, 1, NULL), (502, 2, NULL), (503, 3, 3), (504, 4, NULL);"
        "INSERT INTO TS_SEMPLICE (INDICESPI) VALUES (501), (503);"
        "INSERT INTO TS_RCE (INDICESPI) VALUES (504);"
        "INSERT INTO DOUBLEPOINTINFORMATION (ID, INDICEDPI, TIPOPUNTO) VALUES (601, 5, NULL);"
        "INSERT INTO TS_DOPPIO (INDICEDPI) VALUES (601);"
        "DELETE FROM EQUIPAGGIAMENTO;"
        "INSERT INTO EQUIPAGGIAMENTO (ID_SCHEDA, INDICECELLA, INDICESUBTELAIO, POSTOCARTA, "
        "IDTIPOSCHEDA) VALUES (1, NULL, 0, 7, 1), (2, 1, 0, 2, 3);";
    struct Case
    {
        const char *name;
        std::string sql;
        long long cellOfCard1; // -1: stays NULL
    } const cases[] = {
        {"SingleRtu", points, 1},
        {"DistributedRtu",
         points + "INSERT INTO EQUIPAGGIAMENTO (ID_SCHEDA, INDICECELLA, INDICESUBTELAIO, "
                  "POSTOCARTA, IDTIPOSCHEDA) VALUES (3, 2, 0, 7, 1);",
         -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        shelltest::ProgramTree tree;
        const QString plant = tree.makePlant(QStringLiteral("p.mdb"), c.sql);
        PlantSession session(QStringLiteral("1.12"));
        ASSERT_EQ(session.open(plant), Result::Opened);
        session.close();
        const auto source = [&](const char *table, int id) {
            return count(plant, std::string("SELECT IFNULL(TIPOPUNTO, -1) FROM ") + table +
                                    " WHERE ID = " + std::to_string(id));
        };
        EXPECT_EQ(source("SINGLEPOINTINFORMATION", 501), 0);
        EXPECT_EQ(source("SINGLEPOINTINFORMATION", 502), -1); // no detail: not a local point
        EXPECT_EQ(source("SINGLEPOINTINFORMATION", 503), 3);
        EXPECT_EQ(source("SINGLEPOINTINFORMATION", 504), 0);
        EXPECT_EQ(source("DOUBLEPOINTINFORMATION", 601), 0);
        EXPECT_EQ(count(plant, "SELECT IFNULL(INDICECELLA, -1) FROM EQUIPAGGIAMENTO "
                               "WHERE ID_SCHEDA = 1"),
                  c.cellOfCard1);
    }
}

TEST(PlantSession, FailedSaveAsKeepsTheOriginalOpen)
{
    shelltest::ProgramTree tree;
    const QString original = tree.makePlant(QStringLiteral("a.mdb"));
    PlantSession session(QStringLiteral("1.12"));
    ASSERT_EQ(session.open(original), Result::Opened);
    EXPECT_THROW(session.saveAs(tree.path(QStringLiteral("no/such/folder/b.mdb"))),
                 platform::IoError);
    EXPECT_TRUE(session.isOpen());
    EXPECT_EQ(session.plantPath(), original);
    EXPECT_EQ(session.database().scalar("SELECT count(*) FROM CNFRTU_DB_VERS").toInt(), 1);
}

} // namespace
