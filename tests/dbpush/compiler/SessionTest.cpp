// The compile object's session: derived names, the product check, cells, the plug-in points and
// the question box.
#include "dbpush/assembler/CRtuConfDb.h"
#include "dbpush/compiler/CASDUU.h"
#include "dbpush/compiler/ImageHeader.h"

#include "platform/bytes/ByteWriter.h"
#include "platform/ui/MessageBoxHook.h"

#include "CompiledPlant.h"
#include "ImageBytes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace dbpush;
using namespace testing_plant;
using testing_image::hexAt;
using testing_image::textHex;

namespace {

TEST(CRtuConfDb, DerivesEveryNameFromThePlantAndProgramFolders)
{
    CRtuConfDb db("/opt/vrno/bin");
    db.SetDatabasePath("/data/plants/a.mdb");
    EXPECT_EQ(db.logPath(), "/data/plants/a.log");
    EXPECT_EQ(db.imagePath(), "/data/plants/a.bin");
    EXPECT_EQ(db.headerImagePath(), "/data/plants/a.iod");
    EXPECT_EQ(db.packagePath(), "/data/plants/a.tgz");
    EXPECT_EQ(db.GetBinFileName(),
              std::make_pair(std::string("/data/plants/"), std::string("a.bin")));
    EXPECT_EQ(db.GetTgzFileName().second, "a.tgz");
    EXPECT_EQ(db.plantsFolder(), "/opt/vrno/ImpiantiRTU");
    EXPECT_EQ(db.folder61850(), "/opt/vrno/ImpiantiRTU/conf61850/");
    EXPECT_EQ(db.transferPackagePath(), "/opt/vrno/ImpiantiRTU/conf61850/compressed.tgz");
    EXPECT_EQ(db.GetPackageFileName(),
              std::make_pair(std::string("/opt/vrno/ImpiantiRTU/conf61850/"),
                             std::string("compressed.tgz")));
}

TEST(CRtuConfDb, ImageNameIsPaddedOnlyInTheGeneralBlock)
{
    PlantFixture plant("a");
    auto db = compilePlant(plant);
    EXPECT_EQ(db->GetBinFileName().second, "a.bin");
    EXPECT_EQ(db->imagePath(), (plant.dir() / "a.bin").string());
    EXPECT_EQ(hexAt(db->generalBlock().bytes(), 163, 24), textHex("a.bin", 24, ' '));
}

struct VersionCase
{
    const char *name;
    std::string sql;
    int loaded;
};

class ProductCheck : public ::testing::TestWithParam<VersionCase>
{
};

TEST_P(ProductCheck, LoadsOnlyTheExactProductCode)
{
    PlantFixture plant;
    plant.exec(GetParam().sql);
    CRtuConfDb db(plant.dir() / "bin");
    db.SetDatabasePath(plant.path());
    ASSERT_TRUE(db.OpenDatabase());
    EXPECT_EQ(db.LoadPlant(), GetParam().loaded);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProductCheck,
    ::testing::Values(
        VersionCase{"Exact", "UPDATE CNFRTU_DB_VERS SET COD_PROD = '418.903.725-B2-KX'", 1},
        VersionCase{"AnyVersionNumbers", "UPDATE CNFRTU_DB_VERS SET MAJ = 0, MIN = 3, BUILD = 99",
                    1},
        VersionCase{"LetterCase", "UPDATE CNFRTU_DB_VERS SET COD_PROD = '418.903.725-b2-kx'", 0},
        VersionCase{"TrailingBlank", "UPDATE CNFRTU_DB_VERS SET COD_PROD = '418.903.725-B2-KX '",
                    0},
        VersionCase{"NoVersionRow", "DELETE FROM CNFRTU_DB_VERS", 0},
        VersionCase{"NoVersionTable", "DROP TABLE CNFRTU_DB_VERS", 0},
        VersionCase{"NoGeneralParameters", "DELETE FROM Parametri_Generali", 0},
        VersionCase{"NoIdentification", "DELETE FROM ParametriGenerali_Identificazione", 0},
        VersionCase{"NoCommunications", "DELETE FROM Comunications", 0},
        VersionCase{"NoCellRow", "DELETE FROM ConfigHW_Cella", 0},
        VersionCase{"NoCards", "DELETE FROM Equipaggiamento", 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CRtuConfDb, LoadWithoutTheCommunicationsTableShowsTheDatabaseMessage)
{
    PlantFixture plant;
    plant.exec("DROP TABLE Comunications");
    CRtuConfDb db(plant.dir() / "bin");
    db.SetDatabasePath(plant.path());
    ASSERT_TRUE(db.OpenDatabase());
    platform::ui::MessageBoxHook hook;
    EXPECT_EQ(db.LoadPlant(), 0);
    ASSERT_EQ(hook.boxes().size(), 1u);
    EXPECT_EQ(hook.boxes()[0].icon, platform::ui::Icon::Warning);
    EXPECT_NE(hook.boxes()[0].text.toStdString().find("Comunications"), std::string::npos);
}

TEST(CRtuConfDb, OpenFailureShowsTheDatabaseMessage)
{
    PlantFixture plant;
    const std::string bogus = (plant.dir() / "bogus.mdb").string();
    std::ofstream(bogus) << "not a database";
    platform::ui::MessageBoxHook hook;
    CRtuConfDb db(plant.dir() / "bin");
    db.SetDatabasePath(bogus);
    EXPECT_FALSE(db.OpenDatabase());
    ASSERT_EQ(hook.boxes().size(), 1u);
    EXPECT_EQ(hook.boxes()[0].icon, platform::ui::Icon::Warning);
    EXPECT_EQ(db.LoadPlant(), 0);
    EXPECT_FALSE(db.Compile());
}

TEST(CRtuConfDb, CompileWithoutLoadChangesNothing)
{
    PlantFixture plant;
    CRtuConfDb db(plant.dir() / "bin");
    db.SetDatabasePath(plant.path());
    ASSERT_TRUE(db.OpenDatabase());
    EXPECT_FALSE(db.Compile());
    for (std::uint8_t b : db.generalBlock().bytes())
        ASSERT_EQ(b, 0);
}

TEST(CRtuConfDb, ReopeningStartsAnEmptyLog)
{
    PlantFixture plant;
    CRtuConfDb db(plant.dir() / "bin");
    db.SetDatabasePath(plant.path());
    ASSERT_TRUE(db.OpenDatabase());
    db.writeLog("first run\n");
    ASSERT_TRUE(db.OpenDatabase());
    std::ifstream log(db.logPath());
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_EQ(text.str(), "");
}

void makeDistributed(PlantFixture &plant, int cells)
{
    plant.exec("UPDATE Parametri_Generali SET NumCelle = ?, IndirizzoIP_Server = '10.0.0.1'",
               {cells});
    for (int c = 2; c <= cells; ++c) {
        plant.exec("INSERT INTO ConfigHW_Cella (IndiceCella, IndirizzoIPCella, TimeoutScambioCPU, "
                   "SincronismoGPS) VALUES (?, ?, ?, True)",
                   {c, "10.0.1." + std::to_string(c), 100 * c});
        plant.exec("INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, "
                   "idTipoScheda, PostoCarta) VALUES (?, ?, 1, 3, ?)",
                   {100 + c, c, c});
    }
}

TEST(CRtuConfDb, DistributedRtuWithThreeCells)
{
    PlantFixture plant;
    makeDistributed(plant, 3);
    auto db = compilePlant(plant, {}, 2);
    ASSERT_TRUE(db->CompileMessageList().empty()) << messagesOf(*db);
    const auto b = db->generalBlock().bytes();
    EXPECT_EQ(hexAt(b, 217, 4), "00 00 35 B6"); // 7168 + 3 x 2194 = 13750
    EXPECT_EQ(hexAt(b, 4405, 6), "01 03 0A 00 00 01");
    ASSERT_EQ(db->cellRecords().size(), 3u);
    // Cell 1: the template's CPU card only (no position); cells 2 and 3: one card each.
    EXPECT_EQ(hexAt(db->cellRecords()[0], 0, 12), "00 00 00 00 84 00 00 00 00 54 00 00");
    EXPECT_EQ(hexAt(db->cellRecords()[1], 0, 12), "0A 00 01 02 44 00 00 C8 00 54 03 09");
    EXPECT_EQ(hexAt(db->cellRecords()[2], 0, 12), "0A 00 01 03 44 00 01 2C 00 54 03 0A");
}

TEST(CRtuConfDb, CellIndexWithoutRowsIsRefusedAtLoad)
{
    PlantFixture plant;
    makeDistributed(plant, 2);
    CRtuConfDb db(plant.dir() / "bin");
    db.SetDatabasePath(plant.path());
    ASSERT_TRUE(db.OpenDatabase());
    db.setCellIndex(3);
    EXPECT_EQ(db.LoadPlant(), 0);
}

TEST(CRtuConfDb, CellIndexOutsideThePlantsCellsFailsWithAMessage)
{
    struct Case
    {
        const char *name;
        int cells, cellIndex;
    };
    for (const Case c : {Case{"distributed", 2, 3}, Case{"single", 1, 3}}) {
        SCOPED_TRACE(c.name);
        PlantFixture plant;
        makeDistributed(plant, 3); // rows for cells 1 to 3
        plant.exec("UPDATE Parametri_Generali SET NumCelle = ?", {c.cells});
        CRtuConfDb db(plant.dir() / "bin");
        db.SetDatabasePath(plant.path());
        ASSERT_TRUE(db.OpenDatabase());
        db.setCellIndex(c.cellIndex);
        ASSERT_EQ(db.LoadPlant(), 1);
        EXPECT_FALSE(db.Compile());
        // Nor has the plant a place for the card of cell 3 (and, with one cell, of cell 2).
        const auto &lines = db.CompileMessageList().lines();
        ASSERT_EQ(lines.size(), c.cells == 1 ? 3u : 2u);
        EXPECT_NE(lines.back().find("cell index 3 is not a cell of the plant"), std::string::npos);
        EXPECT_NE(lines[lines.size() - 2].find("card Id_scheda = 103 (subrack 1, slot 3): "
                                               "IndiceCella 3 is not a cell of the plant"),
                  std::string::npos);
        if (c.cells == 1) {
            EXPECT_NE(lines[0].find("card Id_scheda = 102 (subrack 1, slot 2): IndiceCella 2"),
                      std::string::npos);
        }
        EXPECT_TRUE(db.WriteImage(false).empty());
    }
}

// A point-table compiler for the tests: asks one question and writes one marker table entry.
class AskingPointTables : public ImageSection
{
public:
    explicit AskingPointTables(bool *answer, std::size_t *points)
        : m_answer(answer), m_points(points)
    {}
    bool Compile(CompileContext &ctx) override
    {
        *m_answer = ctx.askYesNo("Use the ending point?");
        *m_points = ctx.maps.IecAddrMap.size();
        return true;
    }
    std::uint32_t Count(std::size_t) const override { return 1; }
    void Write(CompileContext &, platform::ByteWriter &out) override
    {
        out.u8(1).u16be(0).u16be(0);
    }
    void Read(SectionReadContext &, platform::ByteReader &) override {}

private:
    bool *m_answer;
    std::size_t *m_points;
};

class AcceptingAddressTables : public ImageSection
{
public:
    bool Compile(CompileContext &) override { return true; }
    void Write(CompileContext &, platform::ByteWriter &) override {}
    void Read(SectionReadContext &, platform::ByteReader &) override {}
};

TEST(CRtuConfDb, SectionsPlugInAndAskThroughTheQuestionBox)
{
    PlantFixture plant;
    plant.exec("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR, AUTOM_INDX) "
               "VALUES (10, 0, 100, 1, 5)");
    bool answer = false;
    std::size_t points = 0;
    SectionFactories sections;
    sections.pointTables = [&] { return std::make_unique<AskingPointTables>(&answer, &points); };
    sections.addressTable = [] { return std::make_unique<AcceptingAddressTables>(); };
    sections.datasetTable = [] { return std::make_unique<AcceptingAddressTables>(); };

    platform::ui::MessageBoxHook hook(platform::ui::Answer::Yes);
    auto db = compilePlant(plant, sections);
    EXPECT_TRUE(db->CompileMessageList().empty()) << messagesOf(*db);
    ASSERT_EQ(hook.boxes().size(), 1u);
    EXPECT_EQ(hook.boxes()[0].text, "Use the ending point?");
    EXPECT_EQ(hook.boxes()[0].buttons, platform::ui::Buttons::YesNo);
    EXPECT_TRUE(answer);
    EXPECT_EQ(points, 1u);
    EXPECT_EQ(hexAt(db->generalBlock().bytes(), 221, 2), "00 01");
    EXPECT_EQ(hexAt(db->generalBlock().bytes(), 5473, 4), "00 00 00 01");

    // A second compile on the same load reads the maps afresh.
    plant.exec("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR, AUTOM_INDX) "
               "VALUES (11, 0, 101, 1, 6)");
    hook.setAnswer(platform::ui::Answer::No);
    ASSERT_TRUE(db->Compile());
    EXPECT_FALSE(answer);
    EXPECT_EQ(points, 2u);
    EXPECT_EQ(db->maps().pointNumberOf(11), 2);

    const std::vector<std::uint8_t> image = db->WriteImage(false);
    EXPECT_EQ(hexAt(image, 7395 + 2194, 7), "01 00 00 00 00 00 00"); // entry, then blob word
    EXPECT_TRUE(db->WriteImage(false).empty());                      // the compile is consumed
}

TEST(CRtuConfDb, CompilesWithTheProgramsSectionsAndAnEmptyDirectoryRefusesPoints)
{
    PlantFixture plant;
    plant.execAll({"INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, AUTOM_INDX) VALUES (10, 0, 5)",
                   "INSERT INTO BOOLEAN_EXPRESSIONS (INDX, EXPR_STR) VALUES (1, 'A')"});
    // Without stand-ins the program's own equation compiler reads the text.
    {
        auto db = compilePlant(plant);
        const std::string m = messagesOf(*db);
        EXPECT_NE(m.find("syntax error -- eq: 1"), std::string::npos) << m;
        EXPECT_EQ(m.find("this build cannot compile"), std::string::npos) << m;
    }
    // A point-table directory without compilers cannot carry the plant's points.
    SectionFactories s;
    s.pointTables = [] { return std::make_unique<CASDUU>(); };
    auto db = compilePlant(plant, s);
    const std::string m = messagesOf(*db);
    EXPECT_NE(m.find("IEC_ADDR_LIST, all rows: this build cannot compile the point tables"),
              std::string::npos)
        << m;
}

TEST(ImageHeader, LayoutOfTheHeaderVariant)
{
    struct Case
    {
        const char *name;
        CsvStamp stamp;
        std::string plant;
        std::string head; // expected bytes from 0
    };
    const Case cases[] = {
        {"NameAndPlant",
         {2024, 3, 15, 10, 20, 59, "CFG1"},
         "Centrale Nord",
         "78 E6 14 0A 0F 03 18 3B " + textHex("CFG1;CFG1;Centrale - VRNO;", 26, '\0')},
        {"Year2000Default",
         {2000, 1, 1, 0, 0, 0, "X"},
         "P",
         "00 00 00 00 01 01 00 3B " + textHex("X;X;P - VRNO;", 13, '\0')},
        {"LeadingBlankGivesNoPlantText",
         {2001, 12, 31, 23, 59, 1, "N"},
         " Lead",
         "E8 03 3B 17 1F 0C 01 3B " + textHex("N;N; - VRNO;", 12, '\0')},
        {"EmptyNameWritesNothingMore",
         {2024, 3, 15, 10, 20, 59, ""},
         "Plant",
         "78 E6 14 0A 0F 03 18 3B 00 00 00 00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CompileMessageList list;
        PlantProblems problems(list);
        std::vector<std::uint8_t> header;
        ASSERT_TRUE(ImageHeader::Build(c.stamp, c.plant, problems, header));
        ASSERT_EQ(header.size(), 256u);
        const std::size_t n = testing_image::fromHex(c.head).size();
        EXPECT_EQ(hexAt(header, 0, n), c.head);
        for (std::size_t i = n; i < 256; ++i)
            ASSERT_EQ(header[i], 0) << i;
    }
}

TEST(ImageHeader, TextsThatDoNotFitAreRefused)
{
    CompileMessageList list;
    PlantProblems problems(list);
    std::vector<std::uint8_t> header;
    EXPECT_TRUE(ImageHeader::Build({2024, 1, 1, 0, 0, 0, std::string(110, 'C')},
                                   std::string(18, 'P'), problems, header));
    EXPECT_FALSE(ImageHeader::Build({2024, 1, 1, 0, 0, 0, std::string(110, 'C')},
                                    std::string(19, 'P'), problems, header));
    EXPECT_EQ(list.lines().size(), 1u);
}

} // namespace
