// The commands that make a new plant database, through the window over the real compile object:
// Read binary Db file on archives made by Create binary Db file and on archives from outside,
// and Convert XML with a converter standing in for the XML library.
#include "LinkTestSupport.h"
#include "RenameFault.h"

#include "dbpush/assembler/CRtuConfDb.h"
#include "dbpush/compiler/PointIndexRegistry.h"
#include "dbpush/points/PointKinds.h"
#include "dbpush/rebuild/ImageReadBack.h"
#include "dbpush/rebuild/PlantRebuild.h"
#include "dbpush/link/CDbpushApp.h"
#include "dbpush/link/CDbpushDoc.h"
#include "dbpush/link/CDbpushView.h"
#include "dbpush/link/CMainFrame.h"
#include "dbpush/link/RtuConfDbCompiler.h"
#include "image/Iec101BlobLayout.h"
// Qt's keyword macro would eat the record's member of that name.
#pragma push_macro("slots")
#undef slots
#include "image/Iec103BlobLayout.h"
#pragma pop_macro("slots")
#include "image/Iec1107BlobLayout.h"
#include "image/MarluxBlobLayout.h"
#include "image/ModbusBlobLayout.h"
#include "image/PexoltBlobLayout.h"
#include "image/VolpenBlobLayout.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/ras/ScriptedDialer.h"
#include "platform/settings/Settings.h"
#include "platform/ui/MessageBoxHook.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>
#include <tuple>
#include "support/BuildPaths.h"
#include "support/HexCompare.h"
#include "support/ListedBox.h"
#include "support/MemoryAllowance.h"
#include "support/ModalHelper.h"
#include "support/Prerequisite.h"
#include "support/RowTexts.h"
#include "support/WithoutIdent.h"
#include "treebridge/ShiftedIdsConfiguration.h"
#include "treebridge/Exports.h"

using dbpush::CDbpushApp;
using platform::ui::ShownBox;

namespace {

// The text sqlite3 dumps of a database: every table, row and definition.
QString dumpOf(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {path, QStringLiteral(".dump")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Packs the files of folder into archive with the system archiver, links kept as links.
void packFolder(const QString &folder, const QString &archive, const QStringList &members)
{
    QProcess p;
    p.setWorkingDirectory(folder);
    p.start(QStringLiteral("bsdtar"), QStringList{QStringLiteral("-czf"), archive} + members);
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
}

class ImportCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        qputenv("VRNO_SETTINGS_DIR", dir.filePath(QStringLiteral("settings")).toUtf8());
        const QString templ = QString::fromStdString(support::stageDir() + "/Template/rtu.mdb");
        if (!QFileInfo::exists(templ))
            SKIP_UNLESS_CI() << "template database not built";
        for (const char *sub : {"bin", "Template", "ImpiantiRTU/conf61850"})
            ASSERT_TRUE(QDir().mkpath(dir.filePath(QString::fromLatin1(sub))));
        ASSERT_TRUE(QFile::copy(templ, dir.filePath(QStringLiteral("Template/rtu.mdb"))));
        plant = path("ImpiantiRTU/plant.mdb");
        ASSERT_TRUE(QFile::copy(templ, plant));
        QFile::setPermissions(plant, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        {
            auto db = platform::db::Connection::open(plant.toStdString());
            db.execute("INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, "
                       "PostoCarta, idTipoScheda) VALUES (10, 1, 0, 3, 3)");
            db.execute("INSERT INTO QueryTS_Semplice (IndiceSPI, WTT, Descrizione, TipoPunto, "
                       "ID_scheda, Posizione, TSS_StatoRiposo, TSS_FiltroAntiR, CentroA) VALUES "
                       "(100, 0, 'Interruttore', 0, 10, 5, 0, 20, -1)");
            db.execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, TREAT, DATASET_ID, AUTOM_INDX) "
                       "VALUES (100, 0, 1, 0, 0)");
        }
        conf = std::make_unique<dbpush::CRtuConfDb>(path("bin").toStdString());
        compiler = std::make_unique<dbpush::RtuConfDbCompiler>(*conf);
        profile = std::make_unique<platform::Settings>(QStringLiteral("dbpush"));
        app = std::make_unique<CDbpushApp>(*compiler, *profile, dialer);
        app->archiverTimeoutMs = 30000;
        app->chooseFile = [this](QWidget *, CDbpushApp::FileDialog kind, const QString &initial) {
            offered[kind] = initial;
            return chosen.value(kind);
        };
        frame = std::make_unique<dbpush::CMainFrame>(*app);
    }

    QString path(const char *relative) const { return dir.filePath(QString::fromLatin1(relative)); }
    void trigger(const char *command)
    {
        QAction *a = frame->findChild<QAction *>(QString::fromLatin1(command));
        ASSERT_TRUE(a);
        ASSERT_TRUE(a->isEnabled());
        a->trigger();
    }
    // Convert XML of `xml` into the plant `mdb`, its two dialogs answered so. A document that
    // converts converts without its Ident element too.
    void convertXml(const QString &xml, const QString &mdb)
    {
        chosen[CDbpushApp::FileDialog::OpenXml] = xml;
        chosen[CDbpushApp::FileDialog::SaveMdb] = mdb;
        trigger("32779");
        if (!hook.boxes().empty() &&
            hook.boxes().back().text == "Import from XML successfully done!")
            expectConvertsWithoutIdent(xml, mdb);
    }
    // The document of `xml` without its Ident element, through Convert XML of a window of its
    // own (so this one keeps its state) in a folder of its own: it converts, into the plant
    // `converted` is but for the identification the element gave.
    void expectConvertsWithoutIdent(const QString &xml, const QString &converted)
    {
        const std::string text = linktest::readFile(xml).toStdString();
        const std::string stripped = support::withoutIdent(text);
        if (stripped == text)
            return;
        SCOPED_TRACE("without its Ident: " + xml.toStdString());
        QTemporaryDir folder(dir.filePath(QStringLiteral("noident-XXXXXX")));
        ASSERT_TRUE(folder.isValid());
        const QString twinXml = folder.filePath(QFileInfo(xml).fileName());
        const QString twinMdb = folder.filePath(QFileInfo(converted).fileName());
        linktest::writeFile(twinXml, QByteArray::fromStdString(stripped));
        dbpush::CRtuConfDb twinConf(path("bin").toStdString());
        dbpush::RtuConfDbCompiler twinCompiler(twinConf);
        CDbpushApp twinApp(twinCompiler, *profile, dialer);
        twinApp.archiverTimeoutMs = app->archiverTimeoutMs;
        twinApp.xmlToImage = app->xmlToImage;
        twinApp.csvNameOf = app->csvNameOf;
        twinApp.chooseFile = [&](QWidget *, CDbpushApp::FileDialog kind, const QString &) {
            return kind == CDbpushApp::FileDialog::OpenXml ? twinXml : twinMdb;
        };
        dbpush::CMainFrame twinFrame(twinApp);
        platform::ui::MessageBoxHook twinBoxes;
        QAction *a = twinFrame.findChild<QAction *>(QStringLiteral("32779"));
        ASSERT_TRUE(a);
        a->trigger();
        QStringList shown;
        for (const ShownBox &b : twinBoxes.boxes())
            shown << b.text;
        ASSERT_EQ(shown, QStringList{"Import from XML successfully done!"});
        // The identification row is the only one the element fills.
        const auto rows = [](const QString &plant, int &identification) {
            QStringList kept;
            identification = 0;
            for (const QString &line : dumpOf(plant).split(u'\n')) {
                if (line.startsWith(QLatin1String("INSERT INTO ParametriGenerali_Identificazione")))
                    ++identification;
                else
                    kept << line;
            }
            return kept;
        };
        int twinRows = 0, convertedRows = 0;
        EXPECT_EQ(rows(twinMdb, twinRows), rows(converted, convertedRows));
        EXPECT_EQ(convertedRows, 1);
        EXPECT_EQ(twinRows, 1);
    }
    QStringList boxTexts() const
    {
        QStringList t;
        for (const ShownBox &b : hook.boxes())
            t << b.text;
        return t;
    }
    // The plant's archive, made by the window's own Create binary Db file.
    QString createBinary()
    {
        const QString archive = path("ImpiantiRTU/saved.tgz");
        chosen[CDbpushApp::FileDialog::SaveTgz] = archive;
        EXPECT_TRUE(frame->doc().openDb(plant));
        trigger("32773");
        EXPECT_EQ(linktest::archiveMembers(archive), (QStringList{"conf_0100", "zekb.mdb"}))
            << boxTexts().join(u'|').toStdString() << "\n"
            << frame->view().toPlainText().toStdString();
        hook.clear();
        return archive;
    }
    // The image Create binary Db file leaves beside the plant `mdb`, read back; none (the test
    // has failed) where it does not read.
    std::optional<dbpush::ImageReadBack> builtImageOf(const QString &mdb)
    {
        hook.clear();
        plant = mdb;
        createBinary();
        const QFileInfo at(mdb);
        const QByteArray built =
            linktest::readFile(at.dir().filePath(at.completeBaseName() + QStringLiteral(".bin")));
        dbpush::PointIndexRegistry registry;
        dbpush::ImageReadResult read = dbpush::ReadImageBytes(
            std::vector<std::uint8_t>(built.begin(), built.end()), dbpush::PointKinds(), registry);
        EXPECT_TRUE(read) << read.failure.detail << "\n"
                          << frame->view().toPlainText().toStdString();
        return std::move(read.image);
    }
    // The points of `image` by the type code of their table.
    static std::map<int, int> pointsByType(const dbpush::ImageReadBack &image)
    {
        std::map<int, int> counts;
        for (const auto &table : image.pointTables)
            counts[table.typeCode] += int(table.count);
        return counts;
    }
    static int pointCount(const dbpush::ImageReadBack &image)
    {
        int n = 0;
        for (const auto &[code, count] : pointsByType(image))
            n += count;
        return n;
    }

    QTemporaryDir dir;
    QString plant;
    std::unique_ptr<dbpush::CRtuConfDb> conf;
    std::unique_ptr<dbpush::RtuConfDbCompiler> compiler;
    std::unique_ptr<platform::Settings> profile;
    platform::ras::ScriptedDialer dialer;
    std::unique_ptr<CDbpushApp> app;
    std::unique_ptr<dbpush::CMainFrame> frame;
    platform::ui::MessageBoxHook hook;
    QMap<CDbpushApp::FileDialog, QString> chosen, offered;
};

TEST_F(ImportCommandsTest, ReadBinaryRecoversThePlantOfCreateBinary)
{
    const QString archive = createBinary();
    const QString recovered = path("ImpiantiRTU/recovered.mdb");
    chosen[CDbpushApp::FileDialog::OpenTgz] = archive;
    chosen[CDbpushApp::FileDialog::SaveMdb] = recovered;
    trigger("32783");

    EXPECT_EQ(boxTexts(), QStringList{"Import from TGZ successfully done!"});
    EXPECT_EQ(hook.boxes().front().caption, "Quenlo VRNO/RTU Download:");
    EXPECT_EQ(frame->windowTitle(), "Quenlo VRNO/RTU read: " + recovered);
    EXPECT_EQ(offered.value(CDbpushApp::FileDialog::OpenTgz), QString::fromStdString(conf->plantsFolder()));
    // The plant comes back whole; the template's MAJ is already the 1 the command writes.
    const QString dump = dumpOf(recovered);
    EXPECT_TRUE(dump.contains("'Interruttore'"));
    EXPECT_EQ(dump, dumpOf(plant));
    EXPECT_EQ(QFileInfo(recovered).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions{});
    // Closed, with state 2: nothing to download until a plant is opened again.
    EXPECT_EQ(app->GetDbState(), 2);
    EXPECT_FALSE(compiler->isOpen());
    EXPECT_FALSE(frame->findChild<QAction *>(QStringLiteral("57605"))->isEnabled());
    EXPECT_EQ(compiler->databasePath(), recovered);
    // The extraction folder is gone with the command; the archive's copy stays.
    QDir package(path("ImpiantiRTU/conf61850"));
    EXPECT_EQ(package.entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"compressed.tgz"});
}

TEST_F(ImportCommandsTest, ReadBinarySetsTheVersionOfAnOlderPlantToOne)
{
    {
        auto db = platform::db::Connection::open(plant.toStdString());
        db.execute("UPDATE CNFRTU_DB_VERS SET MAJ = 0, MIN = 9");
    }
    const QString archive = createBinary();
    const QString recovered = path("ImpiantiRTU/recovered.mdb");
    chosen[CDbpushApp::FileDialog::OpenTgz] = archive;
    chosen[CDbpushApp::FileDialog::SaveMdb] = recovered;
    trigger("32783");
    auto db = platform::db::Connection::open(recovered.toStdString());
    EXPECT_EQ(db.scalar("SELECT MAJ FROM CNFRTU_DB_VERS").toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT MIN FROM CNFRTU_DB_VERS").toInt(), 9);
}

// Archives from outside that hold no plant database of this product: the command stops with
// its message, writes nothing under the chosen name and leaves the open plant as it was.
struct RefusedArchive
{
    const char *name;
    // Fills folder with the archive's members and gives their names.
    std::function<QStringList(const QString &folder, const QString &plant)> members;
    const char *message;
};

const RefusedArchive kRefused[] = {
    {"NoPlantDatabase",
     [](const QString &folder, const QString &) {
         linktest::writeFile(folder + "/conf_0100", "image");
         return QStringList{"conf_0100"};
     },
     // The command line ends with a blank, as the archiver's messages show it.
     "Error 1  while exec bsdtar -zxf \"compressed.tgz\" \"zekb.mdb\"  \n"},
    {"NotADatabase",
     [](const QString &folder, const QString &) {
         linktest::writeFile(folder + "/zekb.mdb", "not a database at all");
         return QStringList{"zekb.mdb"};
     },
     "Can't open mdb database"},
    {"DatabaseOfAnotherProduct",
     [](const QString &folder, const QString &plant) {
         QFile::copy(plant, folder + "/zekb.mdb");
         auto db = platform::db::Connection::open((folder + "/zekb.mdb").toStdString());
         db.execute("UPDATE CNFRTU_DB_VERS SET COD_PROD = '000.000.000'");
         return QStringList{"zekb.mdb"};
     },
     "Can't open mdb database"},
    {"LinkInsteadOfAFile",
     [](const QString &folder, const QString &plant) {
         QFile::link(plant, folder + "/zekb.mdb");
         return QStringList{"zekb.mdb"};
     },
     "Can't open mdb database"},
};

class RefusedArchiveTest : public ImportCommandsTest,
                           public ::testing::WithParamInterface<RefusedArchive>
{
};

TEST_P(RefusedArchiveTest, StopsWithItsMessageAndChangesNothing)
{
    const QString members = path("members");
    ASSERT_TRUE(QDir().mkpath(members));
    const QString archive = path("outside.tgz");
    ASSERT_NO_FATAL_FAILURE(packFolder(members, archive, GetParam().members(members, plant)));
    const QString before = dumpOf(plant);
    ASSERT_TRUE(frame->doc().openDb(plant));
    const QString recovered = path("ImpiantiRTU/recovered.mdb");
    chosen[CDbpushApp::FileDialog::OpenTgz] = archive;
    chosen[CDbpushApp::FileDialog::SaveMdb] = recovered;
    trigger("32783");

    EXPECT_EQ(boxTexts(), QStringList{QString::fromUtf8(GetParam().message)});
    EXPECT_FALSE(QFileInfo::exists(recovered));
    EXPECT_EQ(app->GetDbState(), 1);
    EXPECT_TRUE(compiler->isOpen());
    EXPECT_EQ(compiler->databasePath(), plant);
    EXPECT_EQ(dumpOf(plant), before);
    QDir package(path("ImpiantiRTU/conf61850"));
    EXPECT_EQ(package.entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"compressed.tgz"});
}

INSTANTIATE_TEST_SUITE_P(Archives, RefusedArchiveTest, ::testing::ValuesIn(kRefused),
                         [](const auto &info) { return std::string(info.param.name); });

// Archives that plantforge's archiver refuses: the plant's own archive damaged, and a 1 GiB
// member packed small. Each is refused before anything is unpacked, with the command's message
// and the reason in the view; nothing is left in the package folder.
struct HostileArchive
{
    const char *name;
    // Makes the archive from the plant's good one.
    std::function<void(QByteArray &archive, const QString &folder, const QString &plant)> make;
    const char *reason;
};

const HostileArchive kHostile[] = {
    {"OneBitFlippedInTheCompressedData",
     [](QByteArray &a, const QString &, const QString &) { a[a.size() / 2] ^= 4; }, "damaged"},
    {"DamagedGzipTrailer",
     [](QByteArray &a, const QString &, const QString &) { a[a.size() - 6] ^= 1; },
     "refused: the compressed data is damaged (incorrect data check)"},
    {"CutTrailer", [](QByteArray &a, const QString &, const QString &) { a.chop(4); },
     "refused: the archive ends early"},
    {"OneGibMemberPackedSmall",
     [](QByteArray &a, const QString &folder, const QString &plant) {
         const QString members = folder + "/big";
         ASSERT_TRUE(QDir().mkpath(members));
         ASSERT_TRUE(QFile::copy(plant, members + "/zekb.mdb"));
         QFile big(members + "/zekb.mdb");
         ASSERT_TRUE(big.resize(qint64(1) << 30));
         ASSERT_NO_FATAL_FAILURE(packFolder(members, folder + "/big.tgz", {"zekb.mdb"}));
         a = linktest::readFile(folder + "/big.tgz");
         ASSERT_LT(a.size(), 2 << 20);
     },
     "zekb.mdb' holds 1073741824 bytes, more than the limit of 536870912 bytes"},
};

class HostileArchiveTest : public ImportCommandsTest,
                           public ::testing::WithParamInterface<HostileArchive>
{
};

TEST_P(HostileArchiveTest, IsRefusedBeforeAnythingIsUnpacked)
{
    QByteArray bytes = linktest::readFile(createBinary());
    ASSERT_NO_FATAL_FAILURE(GetParam().make(bytes, dir.path(), plant));
    const QString archive = path("outside.tgz");
    linktest::writeFile(archive, bytes);
    const QString before = dumpOf(plant);
    ASSERT_TRUE(frame->doc().openDb(plant));
    const QString recovered = path("ImpiantiRTU/recovered.mdb");
    chosen[CDbpushApp::FileDialog::OpenTgz] = archive;
    chosen[CDbpushApp::FileDialog::SaveMdb] = recovered;
    trigger("32783");

    EXPECT_EQ(boxTexts(), QStringList{"Can't open mdb database"});
    const QString shown = frame->view().toPlainText();
    EXPECT_TRUE(shown.contains(QString::fromUtf8(GetParam().reason))) << shown.toStdString();
    EXPECT_FALSE(QFileInfo::exists(recovered));
    EXPECT_EQ(app->GetDbState(), 1);
    EXPECT_EQ(dumpOf(plant), before);
    QDir package(path("ImpiantiRTU/conf61850"));
    EXPECT_EQ(package.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList());
}

INSTANTIATE_TEST_SUITE_P(Archives, HostileArchiveTest, ::testing::ValuesIn(kHostile),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ImportCommandsTest, CancelledDialogsEndReadBinaryWithoutAWord)
{
    trigger("32783");
    chosen[CDbpushApp::FileDialog::OpenTgz] = path("any.tgz");
    trigger("32783");
    EXPECT_TRUE(hook.boxes().empty());
    EXPECT_EQ(app->GetDbState(), 0);
}

// A converter result below 1 is a failed conversion, 0 included; nothing is created.
class FailedConversionTest : public ImportCommandsTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(FailedConversionTest, ShowsTheConverterMessageAndMakesNoPlant)
{
    const QString xml = path("ImpiantiRTU/north.xml");
    linktest::writeFile(xml, "<conf/>");
    chosen[CDbpushApp::FileDialog::OpenXml] = xml;
    chosen[CDbpushApp::FileDialog::SaveMdb] = path("ImpiantiRTU/north.mdb");
    QString currentDuring;
    app->xmlToImage = [&](const QString &) {
        currentDuring = QDir::currentPath();
        linktest::writeFile(QStringLiteral("provaupl.bin"), "half");
        return GetParam();
    };
    trigger("32779");
    ASSERT_EQ(hook.boxes().size(), 1u);
    EXPECT_EQ(hook.boxes()[0].caption, "Error");
    EXPECT_EQ(hook.boxes()[0].text, "Errore nell'importazione da XML");
    EXPECT_EQ(hook.boxes()[0].icon, platform::ui::Icon::Error);
    EXPECT_EQ(QFileInfo(currentDuring).canonicalFilePath(), QFileInfo(path("ImpiantiRTU")).canonicalFilePath());
    EXPECT_FALSE(offered.contains(CDbpushApp::FileDialog::SaveMdb));
    EXPECT_FALSE(QFileInfo::exists(path("ImpiantiRTU/north.mdb")));
    EXPECT_FALSE(QFileInfo::exists(path("ImpiantiRTU/provaupl.bin")));
    EXPECT_EQ(app->GetDbState(), 0);
}

INSTANTIATE_TEST_SUITE_P(Results, FailedConversionTest, ::testing::Values(-1, 0, -7));

} // namespace

namespace {

// Convert XML with a converter that writes the given image as "provaupl.bin" in the current
// folder, as the XML library does.
class ConvertXmlTest : public ImportCommandsTest
{
protected:
    void convertTo(const QByteArray &image)
    {
        xml = path("ImpiantiRTU/north.xml");
        linktest::writeFile(xml, "<conf/>");
        chosen[CDbpushApp::FileDialog::OpenXml] = xml;
        chosen[CDbpushApp::FileDialog::SaveMdb] = path("ImpiantiRTU/north.mdb");
        app->csvNameOf = [](const QString &) { return QStringLiteral("nord's"); };
        app->xmlToImage = [image](const QString &) {
            linktest::writeFile(QStringLiteral("provaupl.bin"), image);
            return 1;
        };
        trigger("32779");
    }
    // The plant's image, as Create binary Db file leaves it beside the plant.
    QByteArray builtImage()
    {
        createBinary();
        return linktest::readFile(path("ImpiantiRTU/plant.bin"));
    }

    QString xml;
};

TEST_F(ConvertXmlTest, RebuildsTheConvertedImageIntoANewPlant)
{
    const QByteArray image = builtImage();
    ASSERT_GT(image.size(), 7395);
    convertTo(image);
    const QString north = path("ImpiantiRTU/north.mdb");
    EXPECT_EQ(boxTexts(), QStringList{"Import from XML successfully done!"});
    EXPECT_EQ(offered.value(CDbpushApp::FileDialog::SaveMdb), north);
    EXPECT_EQ(frame->windowTitle(), "Quenlo VRNO/RTU upload: " + north);
    EXPECT_EQ(app->GetDbState(), 2);
    EXPECT_FALSE(compiler->isOpen());
    EXPECT_FALSE(QFileInfo::exists(path("ImpiantiRTU/provaupl.bin")));
    EXPECT_EQ(linktest::readFile(path("ImpiantiRTU/north.bin")), image);
    auto db = platform::db::Connection::open(north.toStdString());
    EXPECT_EQ(db.scalar("SELECT Descrizione FROM QueryTS_Semplice").toText(), "Interruttore");
    EXPECT_EQ(db.scalar("SELECT CSV_Name FROM PARAMETRI_GENERALI").toText(), "nord's");
}

std::vector<std::string> rowsOf(platform::db::Connection &db, const std::string &sql)
{
    std::vector<std::string> out;
    auto q = db.prepare(sql);
    while (q.step()) {
        std::string line;
        for (int c = 0; c < q.columnCount(); ++c)
            line += (c ? "|" : "") + q.column(c).toText();
        out.push_back(line);
    }
    return out;
}

// A distributed RTU of three cells, the points on a card of cell 3 (slot 5, which cell 1
// leaves free). The image gives every point record cell 1, so the rebuild finds no card for
// them there: they come back on a card of no type, and the rebuild goes on.
TEST_F(ConvertXmlTest, PointsOnACardOfTheThirdCellComeBack)
{
    {
        auto db = platform::db::Connection::open(plant.toStdString());
        db.execute("UPDATE Parametri_Generali SET NumCelle = 3");
        for (int cell = 2; cell <= 3; ++cell) {
            db.execute("INSERT INTO ConfigHW_Cella (IndiceCella, IndirizzoIPCella) VALUES (?, ?)",
                       {cell, "10.0.0." + std::to_string(cell)});
            db.execute("INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, "
                       "PostoCarta, idTipoScheda) VALUES (?, ?, 0, 7, 1), (?, ?, 0, ?, 3)",
                       {20 + cell, cell, 30 + cell, cell, cell + 2});
        }
        for (int spi : {101, 102}) {
            db.execute("INSERT INTO QueryTS_Semplice (IndiceSPI, WTT, Descrizione, TipoPunto, "
                       "ID_scheda, Posizione, TSS_StatoRiposo, TSS_FiltroAntiR, CentroA) VALUES "
                       "(?, 0, ?, 0, 33, ?, 0, 20, -1)",
                       {spi, "Cella 3 punto " + std::to_string(spi), spi - 100});
            db.execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, TREAT, DATASET_ID, AUTOM_INDX) "
                       "VALUES (?, 0, 1, 0, 0)",
                       {spi});
        }
    }
    // The build asks which cell to compile: every cell record goes into the image anyway.
    support::DialogAnswers answers;
    answers.on(QStringLiteral("CDialogGetCella"), [](QDialog &d) { d.accept(); });
    const QByteArray image = builtImage();
    ASSERT_EQ(answers.seen(), QStringList{"CDialogGetCella"});
    ASSERT_GT(image.size(), 7395 + 3 * 2194);
    convertTo(image);
    ASSERT_EQ(boxTexts(), QStringList{"Import from XML successfully done!"})
        << frame->view().toPlainText().toStdString();

    auto original = platform::db::Connection::open(plant.toStdString());
    auto rebuilt = platform::db::Connection::open(path("ImpiantiRTU/north.mdb").toStdString());
    EXPECT_EQ(rowsOf(rebuilt, "SELECT IndiceCella FROM ConfigHW_Cella ORDER BY 1"),
              (std::vector<std::string>{"1", "2", "3"}));
    const char *cells = "SELECT IndiceCella, IndirizzoIPCella FROM ConfigHW_Cella WHERE "
                        "IndiceCella > 1 ORDER BY 1";
    EXPECT_EQ(rowsOf(rebuilt, cells), rowsOf(original, cells));
    const char *cards = "SELECT IndiceCella, IndiceSubtelaio, PostoCarta, idTipoScheda FROM "
                        "Equipaggiamento ORDER BY 1, 2, 3";
    EXPECT_EQ(rowsOf(rebuilt, cards), rowsOf(original, cards));
    // Every point, with its single-point detail row; the cell-3 points on no card.
    EXPECT_EQ(rowsOf(rebuilt, "SELECT P.Descrizione, O.ID_SCHEDA = 0, COALESCE(E.IndiceCella, "
                              "'-'), COALESCE(E.PostoCarta, '-'), O.POSIZIONE FROM "
                              "SINGLEPOINTINFORMATION P JOIN TS_SEMPLICE D ON D.INDICESPI = P.ID "
                              "JOIN OCCUPAZIONEPOSIZIONEPUNTI O ON O.ID_OCCUPAZIONE = "
                              "D.ID_OCCUPAZIONE LEFT JOIN Equipaggiamento E ON E.Id_scheda = "
                              "O.ID_SCHEDA ORDER BY P.INDICESPI"),
              (std::vector<std::string>{"Interruttore|0|1|3|5", "Cella 3 punto 101|1|-|-|1",
                                        "Cella 3 punto 102|1|-|-|2"}));
    const QByteArray log = linktest::readFile(path("ImpiantiRTU/north.log"));
    EXPECT_TRUE(log.contains("no card at position 5 of cell 1; kept on a card of no type"))
        << log.toStdString();
}

TEST_F(ConvertXmlTest, ImageOfAnotherVersionEndsWith169AndLeavesNoNewFile)
{
    QByteArray image = builtImage();
    ASSERT_GT(image.size(), 7395);
    image.replace(212, 5, "25.01");
    convertTo(image);
    ASSERT_EQ(hook.boxes().size(), 1u);
    EXPECT_EQ(hook.boxes()[0].text, "Error rebuilding database.\nthe image has the version text "
                                    "\"25.01\", not \"24.01\"");
    EXPECT_EQ(hook.boxes()[0].icon, platform::ui::Icon::Error);
    for (const char *file : {"north.mdb", "north.bin", "north.log", "provaupl.bin"})
        EXPECT_FALSE(QFileInfo::exists(path("ImpiantiRTU/") + QLatin1String(file))) << file;
    EXPECT_EQ(app->GetDbState(), 0);
}

// Resident memory of this process in kB: now, and at its peak since the last resetPeak.
long statusKb(const char *field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::strlen(field)));
    return -1;
}
void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// A plant named north already lies where Convert XML is to put the new one, with its image, its
// log and its archive; the plant open in the window is another.
class ConvertOverAPlantTest : public ConvertXmlTest
{
protected:
    void SetUp() override
    {
        ConvertXmlTest::SetUp();
        if (IsSkipped())
            return;
        image = builtImage();
        ASSERT_TRUE(QFile::copy(plant, path("ImpiantiRTU/north.mdb")));
        {
            auto db = platform::db::Connection::open(path("ImpiantiRTU/north.mdb").toStdString());
            db.execute("UPDATE QueryTS_Semplice SET Descrizione = 'Nord'");
        }
        for (const char *suffix : {"bin", "log", "tgz"})
            linktest::writeFile(path("ImpiantiRTU/north.") + QLatin1String(suffix),
                                QByteArray("old north ") + suffix);
        for (const QString &f : northFiles())
            before[f] = linktest::readFile(f);
        ASSERT_TRUE(frame->doc().openDb(plant));
        ASSERT_TRUE(compiler->isOpen());
        ASSERT_EQ(app->GetDbState(), 1);
        folderBefore = entries();
    }
    QStringList northFiles() const
    {
        QStringList files;
        for (const char *suffix : {"mdb", "bin", "log", "tgz"})
            files << path("ImpiantiRTU/north.") + QLatin1String(suffix);
        return files;
    }
    QStringList entries() const
    {
        return QDir(path("ImpiantiRTU"))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    // The folder as it was, with the XML file written since.
    QStringList folderWithXml() const
    {
        QStringList files = folderBefore + QStringList{"north.xml"};
        files.sort();
        return files;
    }

    // Triggers Convert XML; how much this process grew at its peak meanwhile, in kB.
    long convertMeasured()
    {
        const long residentKb = statusKb("VmRSS:");
        resetPeak();
        trigger("32779");
        const long peakKb = statusKb("VmHWM:");
        EXPECT_GT(residentKb, 0);
        return peakKb - residentKb;
    }
    // 64 MB, and what the address sanitizer keeps in quarantine.
    static constexpr long kMostKb = 64 * 1024 + support::kSanitizerQuarantineKiB;

    QByteArray image;
    std::map<QString, QByteArray> before;
    QStringList folderBefore;
};

// Conversions that fail after the template copy: the plant of the chosen name keeps every file
// byte for byte, nothing the import made is left beside it, and the command grows this process
// by less than kMostKb at any time.
struct FailedImport
{
    const char *name;
    std::function<void(QByteArray &image)> damage; // null: the converter writes no image
    const char *box;
};

const FailedImport kFailedImports[] = {
    {"ImageOfAnotherVersion", [](QByteArray &i) { i.replace(212, 5, "25.01"); },
     "Error rebuilding database.\nthe image has the version text \"25.01\", not \"24.01\""},
    {"CutImage", [](QByteArray &i) { i.truncate(7395 + 100); }, "Error reading binary fle"},
    {"NoImage", nullptr, "Error 5  while copy %1 on %2\n"},
};

void PrintTo(const FailedImport &f, std::ostream *os)
{
    *os << f.name;
}

class FailedImportTest : public ConvertOverAPlantTest,
                         public ::testing::WithParamInterface<FailedImport>
{
};

TEST_P(FailedImportTest, KeepsThePlantOfTheChosenName)
{
    QByteArray damaged = image;
    xml = path("ImpiantiRTU/north.xml");
    linktest::writeFile(xml, "<conf/>");
    chosen[CDbpushApp::FileDialog::OpenXml] = xml;
    chosen[CDbpushApp::FileDialog::SaveMdb] = path("ImpiantiRTU/north.mdb");
    app->csvNameOf = [](const QString &) { return QString(); };
    if (GetParam().damage) {
        GetParam().damage(damaged);
        app->xmlToImage = [damaged](const QString &) {
            linktest::writeFile(QStringLiteral("provaupl.bin"), damaged);
            return 1;
        };
    } else {
        app->xmlToImage = [](const QString &) { return 1; };
    }
    EXPECT_LT(convertMeasured(), kMostKb) << "kB more at the peak";
    QString box = QString::fromUtf8(GetParam().box);
    if (box.contains(u'%'))
        box = box.arg(path("ImpiantiRTU/provaupl.bin"), path("ImpiantiRTU/north.bin"));
    EXPECT_EQ(boxTexts(), QStringList{box});
    for (const QString &f : northFiles())
        EXPECT_EQ(linktest::readFile(f), before[f]) << f.toStdString();
    EXPECT_EQ(entries(), folderWithXml());
    EXPECT_FALSE(compiler->isOpen());
}

INSTANTIATE_TEST_SUITE_P(Imports, FailedImportTest, ::testing::ValuesIn(kFailedImports),
                         [](const auto &info) { return std::string(info.param.name); });

// Hostile XML documents through Convert XML and the XML library itself: each is refused with a
// message, the plant of the chosen name and the open plant stay as they were, and the command
// grows this process by less than kMostKb (64 MB) at any time.
struct HostileXml
{
    const char *name;
    std::function<void(const QString &path)> write;
    const char *reason; // part of the library's message
};

std::string repeated(const std::string &text, int n)
{
    std::string out;
    out.reserve(text.size() * std::size_t(n));
    for (int i = 0; i < n; ++i)
        out += text;
    return out;
}

void writeText(const QString &path, const std::string &text)
{
    linktest::writeFile(path, QByteArray::fromStdString(text));
}

const std::string kRtuStart = "<?xml version=\"1.0\"?>";
const std::string kRtuOpen =
    "<Rtu xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><Ident Plant=\"H\"/>";

const HostileXml kHostileXml[] = {
    // 95 kB: one 50 kB entity used 9000 times in descriptions, 450 MB of text.
    {"LargeEntityUsedManyTimes",
     [](const QString &p) {
         writeText(p, kRtuStart + "<!DOCTYPE Rtu [<!ENTITY e \"" + std::string(50000, 'x') +
                          "\">]>" + kRtuOpen +
                          repeated("<Point xsi:type=\"SinglePoint\" Wtt=\"false\" Descr=\"&e;&e;"
                                   "&e;&e;&e;&e;&e;&e;&e;\"/>",
                                   1000) +
                          "</Rtu>");
     },
     "characters to its text"},
    // The same 450 MB in one description: refused before the value is put together.
    {"LargeEntityInOneAttribute",
     [](const QString &p) {
         writeText(p, kRtuStart + "<!DOCTYPE Rtu [<!ENTITY e \"" + std::string(50000, 'x') +
                          "\">]>" + kRtuOpen + "<Point xsi:type=\"SinglePoint\" Wtt=\"false\" "
                          "Descr=\"" + repeated("&e;", 9000) + "\"/></Rtu>");
     },
     "characters to its text"},
    // 90 MB of text from a 10 kB entity, nine times in each of 1000 points' descriptions.
    {"EntityInManyAttributes",
     [](const QString &p) {
         writeText(p, kRtuStart + "<!DOCTYPE Rtu [<!ENTITY e \"" + std::string(10000, 'x') +
                          "\">]>" + kRtuOpen +
                          repeated("<Point xsi:type=\"SinglePoint\" Wtt=\"false\" Descr=\"" +
                                       repeated("&e;", 9) + "\"/>",
                                   1000) +
                          "</Rtu>");
     },
     "characters to its text"},
    // The same text as a default of an attribute every point takes.
    {"AttributeDefaultOnManyElements",
     [](const QString &p) {
         writeText(p, kRtuStart + "<!DOCTYPE Rtu [<!ATTLIST Point Descr CDATA \"" +
                          std::string(10000, 'x') + "\">]>" + kRtuOpen +
                          repeated("<Point xsi:type=\"SinglePoint\" Wtt=\"false\"/>", 1000) +
                          "</Rtu>");
     },
     "characters to its text"},
    // Entities of ten references each, nine deep: 10^9 references.
    {"NestedEntities",
     [](const QString &p) {
         std::string dtd = "<!DOCTYPE Rtu [<!ENTITY a0 \"xxxxxxxxxx\">";
         for (int i = 1; i < 10; ++i)
             dtd += "<!ENTITY a" + std::to_string(i) + " \"" +
                    repeated("&a" + std::to_string(i - 1) + ";", 10) + "\">";
         writeText(p, kRtuStart + dtd + "]>" + kRtuOpen +
                          "<Point xsi:type=\"SinglePoint\" Wtt=\"false\" Descr=\"&a9;\"/></Rtu>");
     },
     "entity expansions"},
    // A file past the size bound, refused before it is read (sparse: no disk is spent).
    {"FileOf300MB",
     [](const QString &p) {
         QFile f(p);
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         f.write("<Rtu>");
         ASSERT_TRUE(f.resize(qint64(300) << 20));
     },
     "larger than"},
};

void PrintTo(const HostileXml &h, std::ostream *os)
{
    *os << h.name;
}

class HostileXmlTest : public ConvertOverAPlantTest,
                       public ::testing::WithParamInterface<HostileXml>
{
};

TEST_P(HostileXmlTest, IsRefusedWithAMessageAndChangesNothing)
{
    const QString hostile = path("ImpiantiRTU/hostile.xml");
    ASSERT_NO_FATAL_FAILURE(GetParam().write(hostile));
    chosen[CDbpushApp::FileDialog::OpenXml] = hostile;
    chosen[CDbpushApp::FileDialog::SaveMdb] = path("ImpiantiRTU/north.mdb");
    const QStringList folder = entries();
    const QByteArray openPlant = linktest::readFile(plant);
    EXPECT_LT(convertMeasured(), kMostKb) << "kB more at the peak";

    const QStringList boxes = boxTexts();
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_EQ(boxes.last(), "Errore nell'importazione da XML");
    EXPECT_TRUE(boxes.join(u'\n').contains(QLatin1String(GetParam().reason)))
        << boxes.join(u'|').left(300).toStdString();
    for (const QString &f : northFiles())
        EXPECT_EQ(linktest::readFile(f), before[f]) << f.toStdString();
    EXPECT_EQ(linktest::readFile(plant), openPlant);
    EXPECT_TRUE(compiler->isOpen());
    EXPECT_EQ(app->GetDbState(), 1);
    // Only the library's log of the refused file is new beside it.
    QStringList expected = folder + QStringList{"hostile.log"};
    expected.sort();
    EXPECT_EQ(entries(), expected);
}

INSTANTIATE_TEST_SUITE_P(Documents, HostileXmlTest, ::testing::ValuesIn(kHostileXml),
                         [](const auto &info) { return std::string(info.param.name); });

// The template cannot be copied beside the chosen name (its folder is gone): the plant open in
// the window stays open, nothing is written.
TEST_F(ConvertOverAPlantTest, ATemplateThatCannotBeCopiedLeavesTheOpenPlantOpen)
{
    xml = path("ImpiantiRTU/north.xml");
    linktest::writeFile(xml, "<conf/>");
    chosen[CDbpushApp::FileDialog::OpenXml] = xml;
    const QString target = path("gone/north.mdb");
    chosen[CDbpushApp::FileDialog::SaveMdb] = target;
    app->xmlToImage = [this](const QString &) {
        linktest::writeFile(QStringLiteral("provaupl.bin"), image);
        return 1;
    };
    trigger("32779");
    ASSERT_EQ(hook.boxes().size(), 1u);
    EXPECT_TRUE(hook.boxes()[0].text.startsWith("Error ")) << hook.boxes()[0].text.toStdString();
    EXPECT_TRUE(hook.boxes()[0].text.endsWith(" while copy " + path("Template/rtu.mdb") + " on " +
                                              target + "\n"))
        << hook.boxes()[0].text.toStdString();
    EXPECT_TRUE(compiler->isOpen());
    EXPECT_EQ(compiler->databasePath(), plant);
    EXPECT_EQ(app->GetDbState(), 1);
    EXPECT_FALSE(QFileInfo::exists(path("gone")));
    EXPECT_EQ(entries(), folderWithXml());
}

// A rebuilt plant replaces the one of its name, with its image and its log; the old plant's
// archive goes.
TEST_F(ConvertOverAPlantTest, ARebuiltPlantReplacesTheOneOfItsName)
{
    convertTo(image);
    ASSERT_EQ(boxTexts(), QStringList{"Import from XML successfully done!"});
    const QString north = path("ImpiantiRTU/north.mdb");
    auto db = platform::db::Connection::open(north.toStdString());
    EXPECT_EQ(db.scalar("SELECT Descrizione FROM QueryTS_Semplice").toText(), "Interruttore");
    EXPECT_EQ(linktest::readFile(path("ImpiantiRTU/north.bin")), image);
    EXPECT_NE(linktest::readFile(path("ImpiantiRTU/north.log")), before[path("ImpiantiRTU/north.log")]);
    EXPECT_FALSE(QFileInfo::exists(path("ImpiantiRTU/north.tgz")));
    QStringList expected = folderWithXml();
    expected.removeAll("north.tgz");
    EXPECT_EQ(entries(), expected);
    EXPECT_EQ(compiler->databasePath(), north);
    EXPECT_EQ(app->GetDbState(), 2);
}

// Every file of the folder and its bytes (a folder in it as an empty text).
std::map<QString, QByteArray> filesOf(const QString &folder)
{
    std::map<QString, QByteArray> files;
    for (const QFileInfo &f :
         QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        files[f.fileName()] = f.isFile() ? linktest::readFile(f.filePath()) : QByteArray();
    return files;
}

// The image's only board blob: where its frame starts and its data (from the Volpen tag). The
// blob area is the 16-bit size word and that frame.
struct OnlyBlob
{
    int frame = -1;
    QByteArray data;
};

int be16At(const QByteArray &b, int at)
{
    return (std::uint8_t(b[at]) << 8) | std::uint8_t(b[at + 1]);
}

OnlyBlob onlyBlobOf(const QByteArray &image)
{
    const int tag = image.indexOf("VOLP");
    if (tag < 6 || image.indexOf("VOLP", tag + 1) >= 0)
        return {};
    const int frame = tag - 4;
    const int length = be16At(image, frame);
    if (be16At(image, frame - 2) != length + 4)
        return {};
    return {frame, image.mid(tag, length)};
}

// The image with its only blob's data replaced, frame sizes and byte sum to match.
QByteArray withBlob(const QByteArray &image, const OnlyBlob &blob, const QByteArray &data)
{
    QByteArray out = image.left(blob.frame - 2);
    const auto be16 = [&out](int v) {
        out += char(v >> 8);
        out += char(v & 0xFF);
    };
    int sum = 0;
    for (const char c : data)
        sum += std::uint8_t(c);
    be16(int(data.size()) + 4);
    be16(int(data.size()));
    be16(sum & 0xFFFF);
    out += data;
    out += image.mid(blob.frame + 4 + blob.data.size());
    return out;
}

QByteArray bytesOf(const std::vector<std::uint8_t> &v)
{
    return QByteArray(reinterpret_cast<const char *>(v.data()), qsizetype(v.size()));
}

// Board blobs that cannot be restored whole through Convert XML: a Volpen card in slot 4
// (image position 4) whose line takes the plant's single point 100 as its alarm. The import
// ends with 169 and the line that says what the plant would lack, and leaves every file of the
// folder as it was: the plant of the chosen name and the plant open in the window.
struct BoardFault
{
    const char *name;
    // The blob data the converter writes instead of the built one; null: the built one.
    std::function<QByteArray(const QByteArray &data)> blob;
    bool templateLosesTheCard; // the template's card rows drop the card of slot 4
    const char *notRestored;   // part of the box's second line; null: the import succeeds
};

const BoardFault kBoardFaults[] = {
    {"Intact", nullptr, false, nullptr},
    {"AlarmOfNoSinglePointWithoutTimeTag",
     [](const QByteArray &data) {
         image::VolpenBlobFields v = image::VolpenBlobLayout::Read(
             std::span(reinterpret_cast<const std::uint8_t *>(data.constData()) + 4,
                       std::size_t(data.size()) - 4),
             4);
         for (auto &p : v.points)
             p.point = 999;
         return bytesOf(image::VolpenBlobLayout::Write(v));
     },
     false, "alarm point 999 of Volpen line 0 of card "},
    {"DamagedBlob", [](const QByteArray &data) { return data.left(4 + 10); }, false,
     "the board blob at image position 4 is damaged and was not restored: "},
    {"MissingSecondCard",
     [](const QByteArray &) {
         image::Iec101BlobFields master;
         master.doubleCard = true;
         return bytesOf(image::Iec101BlobLayout::Write(master));
     },
     false, "no card in the slot after image position 4 for the second half of its board"},
    {"CardRowMissing", nullptr, true, "no card at image position 4 for its board blob"},
    {"RelayAlarmOfNoSinglePoint",
     [](const QByteArray &) {
         image::Iec103BlobFields relays;
         relays.lines.push_back({});
         image::IecRemoteRecordFields relay;
         relay.number = 1;
         relay.alarmPoint = 999;
         relays.relays.push_back(relay);
         return bytesOf(image::Iec103BlobLayout::Write(relays));
     },
     false, "address-alarm point 999 of relay 1 does not exist"},
    {"FrontendOfNoLineOfTheBlob",
     [](const QByteArray &) {
         image::Iec101BlobFields master;
         image::IecRemoteRecordFields remote;
         remote.line = 1;
         remote.number = 1;
         master.frontends.push_back(remote);
         return bytesOf(image::Iec101BlobLayout::Write(master));
     },
     false, "front-end 1 names line 1, which is no master line of the blob"},
    {"LinePointOfNoPlantPoint",
     [](const QByteArray &) {
         image::Iec101BlobFields master;
         image::IecPointSectionFields section;
         section.code = 0;
         image::IecPointRecordFields point;
         point.point = 999;
         section.records.push_back(point);
         master.sections.push_back(section);
         return bytesOf(image::Iec101BlobLayout::Write(master));
     },
     false, "point 999 of section 0 does not exist"},
    {"ModbusSlaveAlarmOfNoSinglePoint",
     [](const QByteArray &) {
         image::ModbusBlobFields modbus;
         modbus.lines.push_back({});
         image::ModbusBlobFields::Slave slave;
         slave.number = 1;
         slave.address = 5;
         slave.alarmPoint = 999;
         modbus.slaves.push_back(slave);
         return bytesOf(image::ModbusBlobLayout::Write(modbus));
     },
     false, "address-alarm point 999 of slave 1 does not exist"},
    // The Volpen card has no Ethernet parameter row for the addresses of a Modbus TCP line.
    {"ModbusTcpLineOfACardWithoutEthernetRow",
     [](const QByteArray &) {
         image::ModbusBlobFields modbus;
         modbus.ethernet = true;
         image::ModbusBlobFields::Line line;
         line.kind = image::ModbusLineRecordLayout::kTcpKind;
         modbus.lines.push_back(line);
         return bytesOf(image::ModbusBlobLayout::Write(modbus));
     },
     false, " has no ParametriScheda_GruppoFrennETH row"},
    // Points of the point sections that the plant lacks (it has single point 100 only).
    {"Iec103PointOfNoPlantPoint",
     [](const QByteArray &) {
         image::Iec103BlobFields relays;
         image::Iec103PointRecordFields point;
         point.point = 999;
         relays.sections.push_back({30, {point}});
         return bytesOf(image::Iec103BlobLayout::Write(relays));
     },
     false, "point 999 of TI_1_103 does not exist"},
    {"ModbusPointOfNoPlantPoint",
     [](const QByteArray &) {
         image::ModbusBlobFields modbus;
         image::ModbusBlobFields::PointSection section;
         section.kind = 0;
         image::ModbusBlobFields::Point point;
         point.point = 999;
         section.points.push_back(point);
         modbus.sections.push_back(section);
         return bytesOf(image::ModbusBlobLayout::Write(modbus));
     },
     false, "point 999 of Modbus section 0 does not exist"},
    {"PexoltPointOfNoPlantPoint",
     [](const QByteArray &) {
         image::PexoltBlobFields pexolt;
         image::PexoltBlobFields::Point point;
         point.point = 999;
         pexolt.sections.push_back({0, {point}});
         return bytesOf(image::PexoltBlobLayout::Write(pexolt));
     },
     false, "point 999 of section 0 does not exist"},
    {"MeterCounterOfNoIntegratedTotal",
     [](const QByteArray &) {
         image::Iec1107BlobFields meters;
         image::Iec1107BlobFields::Counter counter;
         counter.point = 999;
         meters.sections.push_back({19, {counter}});
         return bytesOf(image::Iec1107BlobLayout::Write(meters));
     },
     false, "counter point 999 does not exist"},
    {"SerialPointOfNoPlantPoint",
     [](const QByteArray &) {
         image::MarluxBlobFields marlux;
         image::MarluxBlobFields::Point point;
         point.number = 999;
         marlux.sections.push_back({0, {point}});
         return bytesOf(image::MarluxBlobLayout::Write(marlux));
     },
     false, "point 999 named by a "},
    {"DiagnosticPointOfNoSinglePoint",
     [](const QByteArray &) {
         image::MarluxBlobFields marlux;
         marlux.diag[0] = {1, 999, 0};
         return bytesOf(image::MarluxBlobLayout::Write(marlux));
     },
     false, "point 999 named by a DIGITALEDIAGNOSTICA record does not exist"},
    {"MeterAlarmOfNoSinglePoint",
     [](const QByteArray &) {
         image::Iec1107BlobFields meters;
         image::Iec1107BlobFields::Meter meter;
         meter.number = 1;
         meter.address = "17";
         meter.alarmPoint = 999;
         meters.meters.push_back(meter);
         return bytesOf(image::Iec1107BlobLayout::Write(meters));
     },
     false, "address-alarm point 999 of meter 17 does not exist"},
    {"PexoltSlaveAlarmOfNoSinglePoint",
     [](const QByteArray &) {
         image::PexoltBlobFields pexolt;
         image::PexoltBlobFields::Slave slave;
         slave.number = 1;
         slave.address = 5;
         slave.alarmPoint = 999;
         pexolt.slaves.push_back(slave);
         return bytesOf(image::PexoltBlobLayout::Write(pexolt));
     },
     false, "address-alarm point 999 of slave 1 does not exist"},
};

void PrintTo(const BoardFault &f, std::ostream *os)
{
    *os << f.name;
}

// Convert XML over the plant of kBoardFaults, of its image with the Volpen blob's data replaced
// by what `makeBlob` makes of it (null: the built image); `folder` holds the files of the plant
// folder as they were before.
class BoardBlobImportTest : public ConvertOverAPlantTest
{
protected:
    void convertWithBlob(const std::function<QByteArray(const QByteArray &data)> &makeBlob,
                         bool templateLosesTheCard)
    {
        {
            auto db = platform::db::Connection::open(plant.toStdString());
            db.execute("INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, "
                       "PostoCarta, idTipoScheda) VALUES (30, 1, 0, 4, 19)");
            db.execute("INSERT INTO PROTOCOLS (ID, TYPE) VALUES (60, 6)");
            db.execute("INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, "
                       "STOP, DATA, SER_TYPE) VALUES (60, 30, 0, 9600, 1, 0, 1, 1)");
            db.execute("INSERT INTO PARMS_VOLPEN (ID_PROT, ID_PT, VOLPEN_ADDR, SEND_SEQ_TOUT, "
                       "TMO_POLL, TMO_SEND) SELECT 60, ID, 7, 300, 1000, 2000 FROM "
                       "SINGLEPOINTINFORMATION WHERE INDICESPI = 100");
        }
        const QByteArray built = builtImage();
        const OnlyBlob blob = onlyBlobOf(built);
        ASSERT_GE(blob.frame, 0) << "one Volpen blob in the image";
        const QByteArray converted =
            makeBlob ? withBlob(built, blob, makeBlob(blob.data)) : built;
        if (templateLosesTheCard) {
            auto templ = platform::db::Connection::open(path("Template/rtu.mdb").toStdString());
            templ.execute("CREATE TRIGGER LoseCard AFTER INSERT ON Equipaggiamento WHEN "
                          "NEW.IndiceSubtelaio = 0 AND NEW.PostoCarta = 4 BEGIN DELETE FROM "
                          "Equipaggiamento WHERE Id_scheda = NEW.Id_scheda; END");
        }
        ASSERT_TRUE(frame->doc().openDb(plant));
        xml = path("ImpiantiRTU/north.xml");
        linktest::writeFile(xml, "<conf/>");
        folder = filesOf(path("ImpiantiRTU"));
        chosen[CDbpushApp::FileDialog::OpenXml] = xml;
        chosen[CDbpushApp::FileDialog::SaveMdb] = path("ImpiantiRTU/north.mdb");
        app->csvNameOf = [](const QString &) { return QString(); };
        app->xmlToImage = [converted](const QString &) {
            linktest::writeFile(QStringLiteral("provaupl.bin"), converted);
            return 1;
        };
        trigger("32779");
    }

    std::map<QString, QByteArray> folder;
};

class BoardFaultImportTest : public BoardBlobImportTest,
                             public ::testing::WithParamInterface<BoardFault>
{
};

TEST_P(BoardFaultImportTest, EndsWith169NamingWhatIsNotRestoredAndChangesNoFile)
{
    convertWithBlob(GetParam().blob, GetParam().templateLosesTheCard);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(hook.boxes().size(), 1u) << boxTexts().join(u'|').toStdString();
    EXPECT_FALSE(compiler->isOpen());
    if (!GetParam().notRestored) {
        EXPECT_EQ(hook.boxes()[0].text, "Import from XML successfully done!");
        auto db = platform::db::Connection::open(path("ImpiantiRTU/north.mdb").toStdString());
        EXPECT_EQ(rowsOf(db, "SELECT E.PostoCarta, E.idTipoScheda, S.Descrizione FROM "
                             "PARMS_VOLPEN "
                             "V JOIN PARMS_BIND_Elkan B ON B.ID_PROT = V.ID_PROT JOIN "
                             "Equipaggiamento E ON E.Id_scheda = B.ID_SK JOIN "
                             "SINGLEPOINTINFORMATION S ON S.ID = V.ID_PT"),
                  std::vector<std::string>{"4|19|Interruttore"});
        return;
    }
    const QStringList lines = hook.boxes()[0].text.split(u'\n');
    ASSERT_EQ(lines.size(), 2) << hook.boxes()[0].text.toStdString();
    EXPECT_EQ(lines[0], "Error rebuilding database.");
    EXPECT_TRUE(lines[1].contains(QLatin1String(GetParam().notRestored)))
        << lines[1].toStdString();
    EXPECT_EQ(hook.boxes()[0].icon, platform::ui::Icon::Error);
    EXPECT_EQ(filesOf(path("ImpiantiRTU")), folder);
}

INSTANTIATE_TEST_SUITE_P(Blobs, BoardFaultImportTest, ::testing::ValuesIn(kBoardFaults),
                         [](const auto &info) { return std::string(info.param.name); });

// A Modbus blob in the Volpen blob's place whose section names `count` points that the plant
// does not hold: the 169 box shows no more than ten of its lines, then how many more there are,
// and holds every line in its details; the box as shown fits the screen. A box of ten lines or
// fewer is as it always was, without details.
class ManyFaultLinesImportTest : public BoardBlobImportTest,
                                 public ::testing::WithParamInterface<support::ListedCount>
{
};

TEST_P(ManyFaultLinesImportTest, The169BoxShowsTheFirstLinesAndKeepsAllInItsDetails)
{
    const support::ListedCount c = GetParam();
    convertWithBlob(
        [count = c.count](const QByteArray &) {
            image::ModbusBlobFields modbus;
            image::ModbusBlobFields::PointSection section;
            section.kind = 0;
            for (int i = 0; i < count; ++i) {
                image::ModbusBlobFields::Point point;
                point.point = std::uint16_t(1000 + i);
                section.points.push_back(point);
            }
            modbus.sections.push_back(section);
            return bytesOf(image::ModbusBlobLayout::Write(modbus));
        },
        false);
    if (HasFatalFailure())
        return;
    QStringList faults;
    for (int i = 0; i < c.count; ++i)
        faults << QStringLiteral("point %1 of Modbus section 0 does not exist; its BRIX_M_SP row "
                                 "is left out")
                      .arg(1000 + i);
    ASSERT_EQ(hook.boxes().size(), 1u) << boxTexts().join(u'|').toStdString();
    const ShownBox &box = hook.boxes()[0];
    EXPECT_EQ(box.caption, "Quenlo VRNO/RTU Download:");
    EXPECT_EQ(box.icon, platform::ui::Icon::Error);
    support::expectListedBox(box, {QStringLiteral("Error rebuilding database.")}, faults, c.more);
    EXPECT_EQ(filesOf(path("ImpiantiRTU")), folder);
}

INSTANTIATE_TEST_SUITE_P(Counts, ManyFaultLinesImportTest,
                         ::testing::ValuesIn(support::listedCounts()), support::listedCountName);

// A continuous command whose feedback single point the plant lacks (the image names point 999
// instead of the plant's single point 100): the import ends with 169 and the line naming the
// command, and leaves every file of the folder as it was. The same image with its own feedback
// point imports.
TEST_F(ConvertOverAPlantTest, AContinuousCommandWithoutItsFeedbackPointEndsWith169)
{
    {
        auto db = platform::db::Connection::open(plant.toStdString());
        db.execute("INSERT INTO SINGLECOMMAND (INDICESC, Descrizione, TIPOPUNTO, Modalita, WTT, "
                   "Zona, AsduType, AutomationIndex, Trattamento, Trigger) VALUES (305, "
                   "'Continuo di prova', 0, 0, 0, 0, -1, 0, 0, 0)");
        db.execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, TREAT, DATASET_ID, AUTOM_INDX) "
                   "VALUES (305, 0, 1, 0, 0)");
        db.execute("INSERT INTO OCCUPAZIONEPOSIZIONEPUNTI (ID_SCHEDA, POSIZIONE, SEZIONEMISTA) "
                   "VALUES (10, 8, 0)");
        db.execute("INSERT INTO TELECOMANDOSINGOLOCONTINUO (INDICESC, Id_Occupazione, INDICESP) "
                   "VALUES ((SELECT ID FROM SINGLECOMMAND WHERE INDICESC = 305), (SELECT "
                   "MAX(ID_OCCUPAZIONE) FROM OCCUPAZIONEPOSIZIONEPUNTI), (SELECT ID FROM "
                   "SINGLEPOINTINFORMATION WHERE INDICESPI = 100))");
    }
    const QByteArray built = builtImage();
    // The record's description lies at its offset 5, the feedback point's number at 47.
    const int description = built.indexOf("Continuo di prova");
    ASSERT_GT(description, 5);
    ASSERT_LT(built.indexOf("Continuo di prova", description + 1), 0);
    const int feedback = description - 5 + 47;
    ASSERT_EQ(be16At(built, feedback + 2), 1) << "the running number of single point 100";
    ASSERT_TRUE(frame->doc().openDb(plant));
    const std::map<QString, QByteArray> folder = filesOf(path("ImpiantiRTU"));

    QByteArray lacking = built;
    lacking[feedback + 2] = char(999 >> 8);
    lacking[feedback + 3] = char(999 & 0xFF);
    convertTo(lacking);
    ASSERT_EQ(hook.boxes().size(), 1u) << boxTexts().join(u'|').toStdString();
    const QStringList lines = hook.boxes()[0].text.split(u'\n');
    ASSERT_EQ(lines.size(), 2) << hook.boxes()[0].text.toStdString();
    EXPECT_EQ(lines[0], "Error rebuilding database.");
    EXPECT_TRUE(lines[1].endsWith(": no feedback single point 999; its output link is not "
                                  "restored"))
        << lines[1].toStdString();
    EXPECT_EQ(hook.boxes()[0].icon, platform::ui::Icon::Error);
    std::map<QString, QByteArray> withXml = folder;
    withXml[QStringLiteral("north.xml")] = "<conf/>";
    EXPECT_EQ(filesOf(path("ImpiantiRTU")), withXml);

    hook.clear();
    convertTo(built);
    EXPECT_EQ(boxTexts(), QStringList{"Import from XML successfully done!"});
}

// Rebuilds that stop without a board or a point the plant would lack: the 169 box names the
// reason on lines of its own, since the staged plant's log goes with the staged plant; a
// store's own notice is still shown before it. No file of the import is left. An image
// changed to stop the rebuild imports unchanged.
struct StoppedRebuild
{
    const char *name;
    std::function<void(platform::db::Connection &plant)> addToPlant; // null: the plant as is
    std::function<bool(QByteArray &image)> damage; // false: no place to damage; null: none
    const char *templateSql;                       // run on the template; null: none
    QStringList boxesBefore;                       // the notices shown before the 169
    QStringList reasons;                           // the box's lines after its first
};

void setBe32(QByteArray &b, int at, std::uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        b[at + k] = char((v >> (24 - 8 * k)) & 0xFF);
}

std::uint32_t be32At(const QByteArray &b, int at)
{
    return std::uint32_t(be16At(b, at)) << 16 | std::uint32_t(be16At(b, at + 2));
}

const StoppedRebuild kStoppedRebuilds[] = {
    // An SRR logic on single point 100 (automation index 1, which is also each of its nine
    // objects and its multicast's), whose record names point 999 as its own instead. The
    // record: the point's description (37 bytes), nine points (45), a zero, then its own point
    // as type 1 and the running number of point 100 (1).
    {"LogicWithoutItsOutputSinglePoint",
     [](platform::db::Connection &db) {
         db.execute("UPDATE IEC_ADDR_LIST SET AUTOM_INDX = 1 WHERE ID_PT = 100");
         db.execute("INSERT INTO LOGICHE_SRR (ID_PT, DS1_SC_4_OBJ, DS2_SC_4_OBJ, DS1_SC_8_OBJ, "
                    "DS2_SC_8_OBJ, DS1_SC_12_OBJ, DS2_SC_12_OBJ, DISC_POLI_OBJ, "
                    "CMD_ALTRE_PROT_OBJ, BLK_TELESCATTO_OBJ, TMR_MAINT, TMR_RICADUTA) SELECT ID, "
                    "1, 1, 1, 1, 1, 1, 1, 1, 1, 5, 5 FROM SINGLEPOINTINFORMATION WHERE "
                    "INDICESPI = 100");
         db.execute("INSERT INTO MULTICAST (ID, AUTOM_INDEX, CA, IOA, DESCR) VALUES (1, 1, 7, "
                    "3001, 'mc')");
     },
     [](QByteArray &i) {
         for (int at = i.lastIndexOf("Interruttore"); at >= 0;
              at = i.lastIndexOf("Interruttore", at - 1)) {
             if (at + 88 <= i.size() && i[at + 83] == 1 && be32At(i, at + 84) == 1) {
                 setBe32(i, at + 84, 999);
                 return true;
             }
         }
         return false;
     },
     nullptr, {}, {"The rebuild stopped: SRR logic: no single point with index 999"}},
    // One equation, counted twice by the general block (BE32 at 5995): the program refuses the
    // second.
    {"EquationProgramRefused",
     [](platform::db::Connection &db) {
         db.execute("INSERT INTO QueryTS_Semplice (IndiceSPI, WTT, Descrizione, TipoPunto, "
                    "ID_scheda, Posizione, TSS_StatoRiposo, TSS_FiltroAntiR, CentroA) VALUES "
                    "(101, 0, 'Esito', 0, 10, 6, 0, 20, -1)");
         db.execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, TREAT, DATASET_ID, AUTOM_INDX) "
                    "VALUES (101, 0, 1, 0, 4)");
         db.execute("UPDATE IEC_ADDR_LIST SET AUTOM_INDX = 3 WHERE ID_PT = 100");
         db.execute("INSERT INTO BOOLEAN_EXPRESSIONS (INDX, EXPR_STR) VALUES (1, '4 := ~(3) ;')");
     },
     [](QByteArray &i) {
         if (be32At(i, 5995) != 1)
             return false;
         setBe32(i, 5995, 2);
         return true;
     },
     nullptr, {},
     {"The rebuild stopped: offset 0, equation program: equation 2 of 2 cannot be read back "
      "from the image's equation program"}},
    // The database refuses one of the rebuild's own statements.
    {"DatabaseErrorDuringTheRebuild", nullptr, nullptr,
     "CREATE TRIGGER Refuse BEFORE UPDATE OF INITSPONT ON PARAMETRI_GENERALI BEGIN SELECT "
     "RAISE(ABORT, 'no INITSPONT here'); END",
     {},
     {"The rebuild stopped: no INITSPONT here [UPDATE PARAMETRI_GENERALI SET INITSPONT = ?]"}},
    // A store refuses its row: its own notice says why, and the 169 says it again, and where
    // the rebuild stopped.
    {"AStoreRefusesItsRow", nullptr, nullptr,
     "CREATE TRIGGER Refuse BEFORE INSERT ON ParametriGenerali_Identificazione BEGIN SELECT "
     "RAISE(ABORT, 'no identification here'); END",
     {"no identification here"},
     {"no identification here", "The rebuild stopped at: identification"}},
    // A store whose table cannot take rows: its notice ends in a line break, which the 169's
    // line leaves out.
    {"AStoreCannotTakeRows", nullptr, nullptr,
     "ALTER TABLE Comunications RENAME TO Comunications_old; CREATE VIEW Comunications AS "
     "SELECT * FROM Comunications_old",
     {"Can't UPDATE record of communications paramater\n"},
     {"Can't UPDATE record of communications paramater",
      "The rebuild stopped at: communications"}},
};

void PrintTo(const StoppedRebuild &s, std::ostream *os)
{
    *os << s.name;
}

class StoppedRebuildTest : public ConvertXmlTest,
                           public ::testing::WithParamInterface<StoppedRebuild>
{
};

TEST_P(StoppedRebuildTest, The169BoxNamesWhy)
{
    if (GetParam().addToPlant) {
        auto db = platform::db::Connection::open(plant.toStdString());
        GetParam().addToPlant(db);
    }
    const QByteArray built = builtImage();
    ASSERT_GT(built.size(), 7395);
    QByteArray converted = built;
    if (GetParam().damage) {
        ASSERT_TRUE(GetParam().damage(converted));
    }
    if (GetParam().templateSql) {
        auto templ = platform::db::Connection::open(path("Template/rtu.mdb").toStdString());
        templ.executeScript(GetParam().templateSql);
    }
    convertTo(converted);
    QStringList boxes = boxTexts();
    ASSERT_FALSE(boxes.isEmpty());
    const QStringList lines = boxes.takeLast().split(u'\n');
    EXPECT_EQ(boxes, GetParam().boxesBefore);
    EXPECT_EQ(lines, QStringList{"Error rebuilding database."} + GetParam().reasons);
    EXPECT_EQ(hook.boxes().back().icon, platform::ui::Icon::Error);
    for (const char *file : {"north.mdb", "north.bin", "north.log", "provaupl.bin"})
        EXPECT_FALSE(QFileInfo::exists(path("ImpiantiRTU/") + QLatin1String(file))) << file;
    if (GetParam().damage) {
        hook.clear();
        convertTo(built);
        EXPECT_EQ(boxTexts(), QStringList{"Import from XML successfully done!"});
    }
}

INSTANTIATE_TEST_SUITE_P(Rebuilds, StoppedRebuildTest, ::testing::ValuesIn(kStoppedRebuilds),
                         [](const auto &info) { return std::string(info.param.name); });

// The plant, its image and its log replace the old ones together or not at all: a folder in the
// way of the image (the second move) or of the log (the third) leaves the old plant's files as
// they were, none of the new ones beside them, and no success reported; also where there was no
// old plant, only the folder in the way.
struct FolderInTheWay
{
    const char *name;
    const char *suffix; // of the file name the folder takes
    bool oldPlant;
};

const FolderInTheWay kFoldersInTheWay[] = {
    {"OfTheImage", "bin", true},
    {"OfTheLog", "log", true},
    {"OfTheLogWithoutAnOldPlant", "log", false},
};

void PrintTo(const FolderInTheWay &f, std::ostream *os)
{
    *os << f.name;
}

class FolderInTheWayTest : public ConvertOverAPlantTest,
                           public ::testing::WithParamInterface<FolderInTheWay>
{
};

TEST_P(FolderInTheWayTest, LeavesTheOldFilesAsTheyWere)
{
    const QString inTheWay = path("ImpiantiRTU/north.") + QLatin1String(GetParam().suffix);
    for (const QString &f : northFiles()) {
        if (f == inTheWay || !GetParam().oldPlant) {
            ASSERT_TRUE(QFile::remove(f));
        }
    }
    ASSERT_TRUE(QDir().mkpath(inTheWay));
    linktest::writeFile(inTheWay + QStringLiteral("/kept.txt"), "kept");
    xml = path("ImpiantiRTU/north.xml");
    linktest::writeFile(xml, "<conf/>");
    const std::map<QString, QByteArray> folder = filesOf(path("ImpiantiRTU"));
    convertTo(image);
    ASSERT_EQ(hook.boxes().size(), 1u) << boxTexts().join(u'|').toStdString();
    const QString text = hook.boxes()[0].text;
    EXPECT_TRUE(text.startsWith("Error ")) << text.toStdString();
    EXPECT_TRUE(text.contains(" while copy ") && text.endsWith(" on " + inTheWay + "\n"))
        << text.toStdString();
    EXPECT_EQ(filesOf(path("ImpiantiRTU")), folder);
    EXPECT_EQ(linktest::readFile(inTheWay + QStringLiteral("/kept.txt")), "kept");
    EXPECT_FALSE(compiler->isOpen());
    EXPECT_NE(compiler->databasePath(), path("ImpiantiRTU/north.mdb"));
}

INSTANTIATE_TEST_SUITE_P(Moves, FolderInTheWayTest, ::testing::ValuesIn(kFoldersInTheWay),
                         [](const auto &info) { return std::string(info.param.name); });

// A folder in the way stops a move, and an old file cannot be put back either: between the
// moves another program has put a folder holding a file where the new one went. The old file
// is then the only copy of the old plant's: it stays where the box says, byte for byte, and
// every old file that could be put back is in its place again.
struct NotPutBack
{
    const char *name;
    const char *inTheWay;            // the suffix of the move a folder stops
    std::vector<const char *> stuck; // the suffixes whose old files cannot be put back
};

const NotPutBack kNotPutBack[] = {
    {"ThePlantBeforeTheImage", "bin", {"mdb"}},
    {"TheImageBeforeTheLog", "log", {"bin"}},
    {"ThePlantAndTheImageBeforeTheLog", "log", {"mdb", "bin"}},
};

void PrintTo(const NotPutBack &n, std::ostream *os)
{
    *os << n.name;
}

class NotPutBackTest : public ConvertOverAPlantTest,
                       public ::testing::WithParamInterface<NotPutBack>
{
};

TEST_P(NotPutBackTest, KeepsTheOldFileWhereTheBoxSays)
{
    const QString north = path("ImpiantiRTU/north.");
    const QString inTheWay = north + QLatin1String(GetParam().inTheWay);
    ASSERT_TRUE(QFile::remove(inTheWay));
    ASSERT_TRUE(QDir().mkpath(inTheWay));
    linktest::writeFile(inTheWay + QStringLiteral("/kept.txt"), "kept");
    // The first rename onto the name is the move, the second the putting back.
    std::vector<std::unique_ptr<linktest::BeforeRename>> hooks;
    for (const char *suffix : GetParam().stuck) {
        const QString to = north + QLatin1String(suffix);
        hooks.push_back(std::make_unique<linktest::BeforeRename>(to.toStdString(), 2, [to] {
            QFile::remove(to);
            QDir().mkpath(to);
            linktest::writeFile(to + QStringLiteral("/other.txt"), "other");
        }));
    }
    convertTo(image);
    for (const auto &h : hooks)
        EXPECT_EQ(h->seen(), 2);
    ASSERT_EQ(hook.boxes().size(), 1u) << boxTexts().join(u'|').toStdString();
    const QString text = hook.boxes()[0].text;
    EXPECT_TRUE(text.startsWith("Error ") && text.contains(" on " + inTheWay + "\n"))
        << text.toStdString();
    for (const char *suffix : {"mdb", "bin", "log"}) {
        SCOPED_TRACE(suffix);
        const QString to = north + QLatin1String(suffix);
        if (to == inTheWay)
            continue;
        const bool stuck =
            std::any_of(GetParam().stuck.begin(), GetParam().stuck.end(),
                        [suffix](const char *s) { return std::strcmp(s, suffix) == 0; });
        if (!stuck) {
            EXPECT_EQ(linktest::readFile(to), before[to]);
            continue;
        }
        // The box names the old file twice: as the one that was not put back, and where it is.
        const QRegularExpression notBack(QStringLiteral("while copy (.+) on ") +
                                         QRegularExpression::escape(to) + u'\n');
        const QRegularExpressionMatch copy = notBack.match(text);
        ASSERT_TRUE(copy.hasMatch()) << text.toStdString();
        const QString kept = copy.captured(1);
        EXPECT_TRUE(text.contains("The old " + to + " is kept as " + kept + "\n"))
            << text.toStdString();
        EXPECT_EQ(linktest::readFile(kept), before[to]) << kept.toStdString();
        EXPECT_EQ(linktest::readFile(to + QStringLiteral("/other.txt")), "other");
    }
    EXPECT_EQ(linktest::readFile(north + QStringLiteral("tgz")), before[north + "tgz"]);
    EXPECT_EQ(linktest::readFile(inTheWay + QStringLiteral("/kept.txt")), "kept");
    EXPECT_FALSE(compiler->isOpen());
    EXPECT_NE(compiler->databasePath(), path("ImpiantiRTU/north.mdb"));
}

INSTANTIATE_TEST_SUITE_P(Moves, NotPutBackTest, ::testing::ValuesIn(kNotPutBack),
                         [](const auto &info) { return std::string(info.param.name); });

// No old plant: the new plant is moved onto its name, then a folder stops its image, and the
// new plant cannot be taken away again (another program has put it in a folder of that name).
// The box names each file and where it is: the image that was not moved, the new plant that
// was not removed, and that it is left under the chosen name.
TEST_F(ConvertOverAPlantTest, ANewPlantThatCannotBeRemovedIsNamedWhereItIs)
{
    for (const QString &f : northFiles())
        ASSERT_TRUE(QFile::remove(f));
    const QString mdb = path("ImpiantiRTU/north.mdb"), bin = path("ImpiantiRTU/north.bin");
    ASSERT_TRUE(QDir().mkpath(bin));
    linktest::writeFile(bin + QStringLiteral("/kept.txt"), "kept");
    linktest::BeforeRename moved(bin.toStdString(), 1, [mdb, this] {
        const QString aside = path("ImpiantiRTU/aside.mdb");
        ASSERT_TRUE(QFile::rename(mdb, aside));
        ASSERT_TRUE(QDir().mkpath(mdb));
        ASSERT_TRUE(QFile::rename(aside, mdb + QStringLiteral("/new.mdb")));
    });
    convertTo(image);
    EXPECT_EQ(moved.seen(), 1);
    ASSERT_EQ(hook.boxes().size(), 1u) << boxTexts().join(u'|').toStdString();
    const QString text = hook.boxes()[0].text;
    const QStringList lines = text.split(u'\n');
    ASSERT_EQ(lines.size(), 4) << text.toStdString();
    const QRegularExpression notMoved(QStringLiteral("^Error \\d+  while copy (.+) on ") +
                                      QRegularExpression::escape(bin) + u'$');
    const QRegularExpressionMatch copy = notMoved.match(lines[0]);
    ASSERT_TRUE(copy.hasMatch()) << text.toStdString();
    EXPECT_TRUE(copy.captured(1).endsWith(QStringLiteral("/north.bin"))) << text.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Error \\d+  while remove ") +
                                   QRegularExpression::escape(mdb) + u'$')
                    .match(lines[1])
                    .hasMatch())
        << text.toStdString();
    EXPECT_EQ(lines[2], "The new " + mdb + " is left under that name");
    EXPECT_EQ(lines[3], QString());
    EXPECT_TRUE(QFileInfo::exists(mdb + QStringLiteral("/new.mdb")));
    EXPECT_EQ(linktest::readFile(bin + QStringLiteral("/kept.txt")), "kept");
    EXPECT_FALSE(compiler->isOpen());
}

// Convert XML of north.xml through the XML library itself, beside the plant north with its
// image, log and archive: the library writes its log as north.log, which is also the old
// plant's. A conversion the library refuses and a rebuild that fails (the template refuses the
// general parameters) leave the old plant's files byte for byte and nothing new but the XML;
// an import that succeeds leaves the new plant's log, and no copy of the old one.
struct LibraryImport
{
    const char *name;
    const char *xml;
    bool templateRefuses;
    const char *lastBox;
};

const LibraryImport kLibraryImports[] = {
    {"Refused", "<conf/>", false, "Errore nell'importazione da XML"},
    {"RebuildFails",
     "<?xml version=\"1.0\"?><Rtu xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
     "<Ident Plant=\"Nord\"/><Point xsi:type=\"SinglePoint\" Wtt=\"false\"><Automation/></Point></Rtu>",
     true, "Error rebuilding database."},
    {"Imports",
     "<?xml version=\"1.0\"?><Rtu xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
     "<Ident Plant=\"Nord\"/><Point xsi:type=\"SinglePoint\" Wtt=\"false\"><Automation/></Point></Rtu>",
     false, "Import from XML successfully done!"},
};

void PrintTo(const LibraryImport &l, std::ostream *os)
{
    *os << l.name;
}

class LibraryImportTest : public ConvertOverAPlantTest,
                          public ::testing::WithParamInterface<LibraryImport>
{
};

TEST_P(LibraryImportTest, KeepsTheOldPlantsLogUnlessTheImportSucceeds)
{
    if (GetParam().templateRefuses) {
        auto templ = platform::db::Connection::open(path("Template/rtu.mdb").toStdString());
        templ.execute("CREATE TRIGGER Refuse BEFORE UPDATE ON PARAMETRI_GENERALI BEGIN SELECT "
                      "RAISE(ABORT, 'refused'); END");
    }
    xml = path("ImpiantiRTU/north.xml");
    linktest::writeFile(xml, GetParam().xml);
    chosen[CDbpushApp::FileDialog::OpenXml] = xml;
    chosen[CDbpushApp::FileDialog::SaveMdb] = path("ImpiantiRTU/north.mdb");
    const std::map<QString, QByteArray> folder = filesOf(path("ImpiantiRTU"));
    trigger("32779");
    ASSERT_FALSE(hook.boxes().empty());
    EXPECT_EQ(boxTexts().last().split(u'\n').first(), GetParam().lastBox)
        << boxTexts().join(u'|').toStdString();
    const QString log = path("ImpiantiRTU/north.log");
    if (QLatin1String(GetParam().lastBox) != QLatin1String("Import from XML successfully done!")) {
        EXPECT_EQ(filesOf(path("ImpiantiRTU")), folder);
        return;
    }
    EXPECT_NE(linktest::readFile(log), before[log]);
    QStringList expected = folderWithXml();
    expected.removeAll("north.tgz");
    EXPECT_EQ(entries(), expected);
    expectConvertsWithoutIdent(xml, path("ImpiantiRTU/north.mdb"));
}

INSTANTIATE_TEST_SUITE_P(Conversions, LibraryImportTest, ::testing::ValuesIn(kLibraryImports),
                         [](const auto &info) { return std::string(info.param.name); });

// The image of the XML library: its older variant, a 3015-byte first block with the version
// "08.04", one cell record, the point tables (none), the board blobs (none), a four-column
// address table (no rows), datasets and program (none) and the file-transfer tail.
QByteArray olderImage()
{
    QByteArray b(3015, '\0');
    b.replace(8, 10, "MATR000001");
    b.replace(212, 5, "08.04");
    QByteArray cell(2194, '\0');
    cell[9] = 84; // BE16 card positions
    b += cell;
    b += QByteArray(2, '\0');      // no board blobs
    b += QByteArray(5 + 42, '\0'); // file-transfer keys and records
    b += QByteArray(2, '\0');      // CRC trailer, not read
    return b;
}

TEST_F(ConvertXmlTest, OlderImageOfTheXmlLibraryIsRebuilt)
{
    convertTo(olderImage());
    EXPECT_EQ(boxTexts(), QStringList{"Import from XML successfully done!"})
        << frame->view().toPlainText().toStdString();
    auto db = platform::db::Connection::open(path("ImpiantiRTU/north.mdb").toStdString());
    EXPECT_EQ(db.scalar("SELECT MatricolaApp FROM ParametriGenerali_Identificazione").toText(),
              "MATR000001");
}

// An older image with points of several kinds: a single point on the template plant's card,
// a time-tagged double point and a measured value of a LAN peer, a step position and a single
// command of the automation, and with lanCommand a double command of a LAN peer; every point is reported to
// centre A. The cell record and the
// datasets are those of the plant's own image, read back.
QByteArray olderImageWithPoints(const QByteArray &current, bool lanCommand = false)
{
    using Bytes = std::vector<std::uint8_t>;
    dbpush::PointIndexRegistry registry;
    const auto read = dbpush::ReadImageBytes(
        Bytes(current.begin(), current.end()), dbpush::PointKinds(), registry);
    EXPECT_TRUE(read) << read.failure.detail;
    if (!read)
        return {};
    const dbpush::ImageReadBack &plant = *read.image;
    // Card position and channel of the plant's single point.
    const Bytes card(plant.pointTables.at(0).recordAt(0).begin() + 43,
                     plant.pointTables.at(0).recordAt(0).begin() + 47);

    platform::ByteWriter t;
    const auto head = [&t](std::uint32_t index, bool group, const char *text, std::uint8_t origin) {
        t.u32be(index);
        if (group)
            t.u8(0);
        t.u8(1).fixedText(text, 36).u8(origin);
    };
    const Bytes noDatasets(15, 0), noEquations(20, 0xFF), towardsA = {0x08, 0x08, 0x00};
    const Bytes lan = {10, 1, 2, 3, 0, 0, 0x02, 0x01};
    t.u8(1).u16be(91).u16be(1);
    head(1, true, "Interruttore nord", 1);
    t.bytes(card).bytes(Bytes{0, 2, 0, 0, 0}).bytes(towardsA).u8(0).bytes(noDatasets).bytes(noEquations);
    t.u8(8).u16be(90).u16be(1);
    head(2, true, "Sezionatore LAN", 24);
    t.bytes(lan).u8(0).bytes(towardsA).bytes(noDatasets).bytes(noEquations);
    t.u8(3).u16be(125).u16be(1);
    head(3, true, "Tensione LAN", 24);
    t.bytes(lan).zeros(16).fixedText("kV", 6).f32be(100.0f).f32be(0.0f).u8(3).u8(1);
    t.bytes(towardsA).u8(0x20).bytes(noDatasets).zeros(3).bytes(noEquations);
    t.u8(4).u16be(92).u16be(1);
    head(4, true, "Gradino automazione", 30);
    t.zeros(11).bytes(towardsA).bytes(noDatasets).bytes(noEquations);
    t.u8(13).u16be(86).u16be(1);
    head(5, false, "Apri automazione", 30);
    t.zeros(10).u8(0x08).zeros(2).u32be(0).zeros(6).u8(1).bytes(noEquations);
    // The plant's commands have no LAN source: this one has no place in the plant.
    if (lanCommand) {
        t.u8(14).u16be(91).u16be(1);
        head(6, false, "Sezionatore remoto", 24);
        t.bytes(lan).u8(0).u8(0x08).zeros(2).u32be(0).zeros(12).u8(1).bytes(noEquations);
    }
    const std::uint32_t rows = lanCommand ? 6 : 5;

    Bytes block(3015, 0);
    std::copy_n("MATR000002", 10, block.begin() + 8);
    std::copy_n("08.04", 5, block.begin() + 212);
    block[222] = static_cast<std::uint8_t>(rows); // BE16 point tables
    platform::ByteWriter w;
    w.bytes(block).bytes(plant.cells.at(0)).bytes(t.data()).u16be(0);
    // Address table: centre A 1/1001..1005, centres B and C and the automation none.
    for (std::uint32_t i = 1; i <= rows; ++i)
        w.u16be(1).u32be(1000 + i);
    w.zeros(3 * 6 * rows);
    w.bytes(plant.datasets).zeros(5 + 42 + 2);
    Bytes file = w.take();
    // Rows, datasets and the equation program in the first block.
    const auto be32 = [&file](std::size_t at, std::uint32_t v) {
        for (int k = 0; k < 4; ++k)
            file[at + std::size_t(k)] = std::uint8_t(v >> (24 - 8 * k));
    };
    be32(2629, rows);
    be32(2686, std::uint32_t(plant.datasets.size()));
    return QByteArray(reinterpret_cast<const char *>(file.data()), qsizetype(file.size()));
}

// The plant has no table for a LAN peer's command: the rebuild names it in the 169 and makes
// no plant (its address row would name no point row).
TEST_F(ConvertXmlTest, OlderImageWithALanCommandEndsWith169NamingIt)
{
    convertTo(olderImageWithPoints(builtImage(), true));
    ASSERT_EQ(hook.boxes().size(), 1u);
    EXPECT_EQ(hook.boxes().front().text.section(u'\n', 0, 0), "Error rebuilding database.");
    EXPECT_EQ(hook.boxes().front().details,
              "point 6 \"Sezionatore remoto\" (DOUBLECOMMAND): a command of a LAN peer: the plant "
              "has no table for a LAN peer's commands; it is not restored");
    EXPECT_FALSE(QFileInfo::exists(path("ImpiantiRTU/north.mdb")));
}

TEST_F(ConvertXmlTest, OlderImageWithPointsGivesAPlantThatCompilesAgain)
{
    convertTo(olderImageWithPoints(builtImage(), false));
    ASSERT_EQ(boxTexts(), QStringList{"Import from XML successfully done!"})
        << frame->view().toPlainText().toStdString();
    const QString north = path("ImpiantiRTU/north.mdb");
    {
        auto db = platform::db::Connection::open(north.toStdString());
        EXPECT_EQ(db.scalar("SELECT Descrizione FROM SINGLEPOINTINFORMATION WHERE INDICESPI = 1 "
                            "AND WTT = 0").toText(),
                  "Interruttore nord");
        EXPECT_EQ(db.scalar("SELECT Descrizione FROM DOUBLEPOINTINFORMATION WHERE INDICEDPI = 2 "
                            "AND WTT <> 0").toText(),
                  "Sezionatore LAN");
        EXPECT_EQ(db.scalar("SELECT DescrUnitTecno FROM MEASUREDNORMALIZEDVALUE WHERE "
                            "INDICEMNV = 3").toText(),
                  "kV");
        EXPECT_EQ(db.scalar("SELECT Descrizione FROM STEPPOSITIONINFORMATION WHERE "
                            "INDICESTPI = 4").toText(),
                  "Gradino automazione");
        EXPECT_EQ(db.scalar("SELECT Descrizione FROM SINGLECOMMAND WHERE IndiceSC = 5").toText(),
                  "Apri automazione");
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM DOUBLECOMMAND").toInt(), 0);
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE CENTRO = 0 AND TREAT > 0 "
                            "AND ID_PT BETWEEN 1 AND 5").toInt(),
                  5);
        EXPECT_EQ(db.scalar("SELECT IEC_ADDR FROM IEC_ADDR_LIST WHERE ID_PT = 3 AND CENTRO = 0")
                      .toInt(),
                  1003);
    }
    // The new plant goes through the program's own build, its points in the image.
    const auto image = builtImageOf(north);
    ASSERT_TRUE(image);
    EXPECT_EQ(pointsByType(*image), (std::map<int, int>{{1, 1}, {8, 1}, {3, 1}, {4, 1}, {13, 1}}));
}

TEST_F(ConvertXmlTest, ACutOlderImageWithPointsEndsWith153AndLeavesNoNewFile)
{
    QByteArray image = olderImageWithPoints(builtImage());
    ASSERT_GT(image.size(), 3015 + 2194 + 100);
    image.truncate(3015 + 2194 + 100); // inside the first single point
    convertTo(image);
    ASSERT_EQ(hook.boxes().size(), 1u);
    EXPECT_EQ(hook.boxes()[0].text, "Error reading binary fle");
    for (const char *file : {"north.mdb", "north.bin", "north.log", "provaupl.bin"})
        EXPECT_FALSE(QFileInfo::exists(path("ImpiantiRTU/") + QLatin1String(file))) << file;
}

} // namespace

namespace {

TEST_F(ConvertXmlTest, WithoutATemplateNothingIsCreated)
{
    ASSERT_TRUE(QFile::remove(path("Template/rtu.mdb")));
    const QByteArray image = builtImage();
    convertTo(image);
    ASSERT_EQ(hook.boxes().size(), 1u);
    EXPECT_EQ(hook.boxes()[0].caption, "Error");
    EXPECT_EQ(hook.boxes()[0].text, "Can't open template database");
    EXPECT_FALSE(QFileInfo::exists(path("ImpiantiRTU/north.mdb")));
    EXPECT_FALSE(QFileInfo::exists(path("ImpiantiRTU/provaupl.bin")));
}

// The program's own converter, the XML library, is called by default.
TEST_F(ImportCommandsTest, ConvertXmlCallsTheXmlLibrary)
{
    const QString xml = path("ImpiantiRTU/north.xml");
    linktest::writeFile(xml, "<conf/>");
    chosen[CDbpushApp::FileDialog::OpenXml] = xml;
    trigger("32779");
    // The library's own box for a root without elements comes first.
    EXPECT_EQ(boxTexts(), (QStringList{QString::fromUtf8("Non è stato trovato nessun elemento\n "
                                                          "Binario non compilato"),
                                       "Errore nell'importazione da XML"}));
    EXPECT_FALSE(QFileInfo::exists(path("ImpiantiRTU/north.mdb")));
}

} // namespace

namespace {

// Convert XML through the XML library itself, as the program runs it.
TEST_F(ImportCommandsTest, ConvertXmlRebuildsAPlantFromTheLibrarysImage)
{
    const QString xml = path("ImpiantiRTU/south.xml");
    linktest::writeFile(
        xml, "<?xml version=\"1.0\"?><Rtu xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
             "<Ident Plant=\"Sud\"/><CSVParms><CSVName Name=\"sud\"/></CSVParms>"
             "<Authentication><USER1 UserName=\"capo\" Password=\"turno1\" Level=\"Privileged\"/>"
             "</Authentication>"
             "<Card xsi:type=\"CardHaspel\" CardID=\"10\" Slot=\"2\"/>"
             "<Point xsi:type=\"SinglePoint\" Wtt=\"false\"><Automation/></Point></Rtu>");
    const QString south = path("ImpiantiRTU/south.mdb");
    convertXml(xml, south);
    EXPECT_EQ(boxTexts(), QStringList{"Import from XML successfully done!"});
    EXPECT_FALSE(QFileInfo::exists(path("ImpiantiRTU/provaupl.bin")));
    ASSERT_TRUE(QFileInfo::exists(south));
    auto db = platform::db::Connection::open(south.toStdString());
    EXPECT_EQ(db.scalar("SELECT Impianto FROM ParametriGenerali_Identificazione").toText(), "Sud");
    EXPECT_EQ(db.scalar("SELECT CSV_Name FROM PARAMETRI_GENERALI").toText(), "sud");
    EXPECT_EQ(db.scalar("SELECT User1 || '/' || Pwd_User1 FROM PARAMETRI_GENERALI").toText(),
              "capo/turno1");
    EXPECT_EQ(db.scalar("SELECT idTipoScheda FROM Equipaggiamento WHERE IndiceSubtelaio = 0 "
                        "AND PostoCarta = 2").toText(),
              "3");
}

// The smallest configuration, one point and no Ident: the image has its product and version
// texts all the same, and Convert XML makes the plant of it.
TEST_F(ImportCommandsTest, ConvertXmlTakesADocumentWithoutIdent)
{
    const QString xml = path("ImpiantiRTU/bare.xml");
    linktest::writeFile(
        xml, "<?xml version=\"1.0\"?><Rtu xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
             "<Point xsi:type=\"SinglePoint\" Wtt=\"false\" ID=\"7\" Descr=\"Sezionatore\">"
             "<Automation/></Point></Rtu>");
    const QString bare = path("ImpiantiRTU/bare.mdb");
    convertXml(xml, bare);
    ASSERT_EQ(boxTexts(), QStringList{"Import from XML successfully done!"})
        << boxTexts().join(u'|').toStdString();
    auto db = platform::db::Connection::open(bare.toStdString());
    EXPECT_EQ(rowsOf(db, "SELECT Descrizione FROM SINGLEPOINTINFORMATION"),
              std::vector<std::string>{"Sezionatore"});
    EXPECT_EQ(rowsOf(db, "SELECT Impianto, MatricolaApp FROM ParametriGenerali_Identificazione"),
              std::vector<std::string>{"|"});
}

// A configuration written by hand, its IDs not its point indexes: Convert XML through the XML
// library makes the plant whole, every reference between its points pointing at the same point.
TEST_F(ImportCommandsTest, ConvertXmlKeepsReferencesByIdsThatAreNotPointIndexes)
{
    const QString xml = path("ImpiantiRTU/shifted.xml");
    linktest::writeFile(xml, QByteArray::fromStdString(treebridge_test::ShiftedIdsConfiguration()));
    const QString shifted = path("ImpiantiRTU/shifted.mdb");
    convertXml(xml, shifted);
    ASSERT_EQ(boxTexts(), QStringList{"Import from XML successfully done!"})
        << frame->view().toPlainText().toStdString();
    auto db = platform::db::Connection::open(shifted.toStdString());
    for (const treebridge_test::RebuiltReference &r : treebridge_test::ShiftedIdsReferences())
        EXPECT_EQ(support::rowTexts(db, r.sql), r.rows) << r.what;
}

} // namespace

namespace {

// Single points of automation indexes 3, 4, 5, 12 and 13, a double point of 6, and two boolean
// expressions over them, written as the plant gives them back: Convert XML through the XML
// library keeps both, in order, and the plant's build compiles them again.
TEST_F(ImportCommandsTest, ConvertXmlKeepsTheBooleanExpressions)
{
    const char *expressions[] = {"12 := ((3 * 4) * ~(5)) ;", "13 := (3 ^ 6) ;"};
    std::string points;
    for (int autom : {3, 4, 5, 12, 13})
        points += "<Point xsi:type=\"SinglePoint\" Wtt=\"false\" AutomIndex=\"" +
                  std::to_string(autom) + "\"><Automation/></Point>";
    points += "<Point xsi:type=\"DoublePoint\" Wtt=\"false\" AutomIndex=\"6\"><Automation/>"
              "</Point>";
    std::string body = "<BooleanExpressions>";
    for (const char *e : expressions)
        body += std::string("<Expression Expression=\"") + e + "\"/>";
    body += "</BooleanExpressions>";
    const QString xml = path("ImpiantiRTU/logic.xml");
    linktest::writeFile(
        xml, QByteArray::fromStdString(
                 "<?xml version=\"1.0\"?><Rtu "
                 "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><Ident Plant=\"L\"/>" +
                 points + body + "</Rtu>"));
    const QString logic = path("ImpiantiRTU/logic.mdb");
    convertXml(xml, logic);
    ASSERT_EQ(boxTexts(), QStringList{"Import from XML successfully done!"})
        << linktest::readFile(path("ImpiantiRTU/logic.log")).toStdString();
    {
        auto db = platform::db::Connection::open(logic.toStdString());
        EXPECT_EQ(rowsOf(db, "SELECT INDX, EXPR_STR FROM BOOLEAN_EXPRESSIONS ORDER BY INDX"),
                  (std::vector<std::string>{std::string("1|") + expressions[0],
                                            std::string("2|") + expressions[1]}));
    }
    // The program's own build compiles them again.
    const auto image = builtImageOf(logic);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->equationCount, 2u);
}

} // namespace

namespace {

// The XML library writes its logs into the current folder: Convert XML runs both of its calls
// in the XML file's folder, so nothing lands in the folder the program was started from, and a
// failed conversion's log lies beside the XML.
TEST_F(ImportCommandsTest, ConvertXmlLeavesNothingInTheFolderItWasStartedFrom)
{
    struct Case
    {
        const char *name;
        const char *xml;
        bool converts;
    };
    const Case cases[] = {
        {"a plant", "<?xml version=\"1.0\"?><Rtu xmlns:xsi=\"http://www.w3.org/2001/"
                    "XMLSchema-instance\"><Ident Plant=\"Est\"/><CSVParms><CSVName "
                    "Name=\"est\"/></CSVParms><Point xsi:type=\"SinglePoint\" Wtt=\"false\"><Automation/></Point></Rtu>",
         true},
        {"no element", "<conf/>", false},
    };
    const QString started = path("started");
    ASSERT_TRUE(QDir().mkpath(started));
    const QString previous = QDir::currentPath();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        hook.clear();
        const QString xml = path("ImpiantiRTU/east.xml");
        linktest::writeFile(xml, c.xml);
        QFile::remove(path("ImpiantiRTU/east.log"));
        chosen[CDbpushApp::FileDialog::OpenXml] = xml;
        chosen[CDbpushApp::FileDialog::SaveMdb] = path("ImpiantiRTU/eastplant.mdb");
        ASSERT_TRUE(QDir::setCurrent(started));
        trigger("32779");
        EXPECT_EQ(QDir::currentPath(), QFileInfo(started).canonicalFilePath());
        QDir::setCurrent(previous);
        EXPECT_EQ(boxTexts().last(), c.converts ? "Import from XML successfully done!"
                                                : "Errore nell'importazione da XML");
        EXPECT_EQ(QDir(started).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
        EXPECT_EQ(QFileInfo::exists(path("ImpiantiRTU/east.log")), !c.converts);
        if (c.converts)
            expectConvertsWithoutIdent(xml, path("ImpiantiRTU/eastplant.mdb"));
    }
}

} // namespace

namespace {

// A measured value on the remote of an IEC 101 master line (Elkan card) and of an IEC 104
// master line (Frenn card), with and without time tag, normalized and scaled, through Convert
// XML and the XML library: the import succeeds and the measure keeps its line point row. The
// library writes a scaled measure in the line's measure section of its time tag, as a
// normalized one.
struct MasterLineMeasure
{
    const char *name;
    const char *card;
    const char *wtt;
    int lineType;
    bool scaled = false;
};

const MasterLineMeasure kMasterLineMeasures[] = {
    {"Iec101", "101", "false", 3},
    {"Iec101TimeTagged", "101", "true", 3},
    {"Iec104", "104", "false", 15},
    {"Iec104TimeTagged", "104", "true", 15},
    {"Iec101Scaled", "101", "false", 3, true},
    {"Iec101ScaledTimeTagged", "101", "true", 3, true},
    {"Iec104Scaled", "104", "false", 15, true},
    {"Iec104ScaledTimeTagged", "104", "true", 15, true},
};

void PrintTo(const MasterLineMeasure &m, std::ostream *os)
{
    *os << m.name;
}

class MasterLineMeasureImportTest : public ImportCommandsTest,
                                    public ::testing::WithParamInterface<MasterLineMeasure>
{
};

TEST_P(MasterLineMeasureImportTest, ConvertsWithItsLinePointRow)
{
    const bool iec104 = std::string_view(GetParam().card) == "104";
    const std::string card =
        iec104 ? "<Card xsi:type=\"CardFrennEth\" CardID=\"4\" Subrack=\"0\" Slot=\"4\">"
                 "<skElkan:LineConfiguration><skElkan:Protocol LineID=\"9\" "
                 "xsi:type=\"skElkan:IEC870_5_104_MASTER\" Port=\"ETH\">"
                 "<skElkan:Protocol104 LocalIP=\"10.1.2.3\"/><skElkan:Remotes>"
                 "<skElkan:Remote IPAddress=\"10.1.2.9\" CommAddr=\"17\"/></skElkan:Remotes>"
                 "</skElkan:Protocol></skElkan:LineConfiguration></Card>"
               : "<Card xsi:type=\"CardElkan_101\" CardID=\"4\" Subrack=\"0\" Slot=\"4\">"
                 "<skElkan:LineConfiguration><skElkan:Protocol LineID=\"9\" "
                 "xsi:type=\"skElkan:IEC870_5_101_MASTER\"><skElkan:Remotes>"
                 "<skElkan:Remote LinkAddress=\"7\" CommAddr=\"17\"/></skElkan:Remotes>"
                 "</skElkan:Protocol></skElkan:LineConfiguration></Card>";
    const std::string remote =
        iec104 ? "IPAddress=\"10.1.2.9\" CommAddr=\"17\"" : "LinkAddress=\"7\" CommAddr=\"17\"";
    const QString xml = path("ImpiantiRTU/measure.xml");
    linktest::writeFile(
        xml, QByteArray::fromStdString(
                 "<?xml version=\"1.0\"?><Rtu xmlns:xsi=\"http://www.w3.org/2001/"
                 "XMLSchema-instance\" xmlns:skElkan=\"urn:vrno:rtu-configuration:skElkan\">"
                 "<Ident Plant=\"M\"/>" +
                 card + "<Point xsi:type=\"MeasureValue\" Wtt=\"" + GetParam().wtt +
                 "\" ID=\"40\"" + (GetParam().scaled ? " Scaled=\"true\"" : "") +
                 "><Serial CardID=\"4\" LineID=\"9\" " + remote +
                 " PointIndex_1=\"700\"/></Point></Rtu>"));
    const QString measure = path("ImpiantiRTU/measure.mdb");
    convertXml(xml, measure);
    ASSERT_EQ(boxTexts(), QStringList{"Import from XML successfully done!"})
        << boxTexts().join(u'|').toStdString();
    auto db = platform::db::Connection::open(measure.toStdString());
    const std::string wtt = std::string_view(GetParam().wtt) == "true" ? "1" : "0";
    EXPECT_EQ(rowsOf(db, "SELECT P.TYPE, M.TREND <> 0, M.COMM_ADDR, M.POINT_ADDR, "
                         "V.WTT <> 0, V.IEC_Measure_Type FROM BRIX_M_ME M JOIN PROTOCOLS P ON "
                         "P.ID = M.ID_LINEA JOIN MEASUREDNORMALIZEDVALUE V ON V.ID = M.ID_PT"),
              std::vector<std::string>{std::to_string(GetParam().lineType) + "|0|17|700|" + wtt +
                                       (GetParam().scaled ? "|1" : "|0")});
}

INSTANTIATE_TEST_SUITE_P(Lines, MasterLineMeasureImportTest,
                         ::testing::ValuesIn(kMasterLineMeasures),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

namespace {

// A configuration with a point of every kind the XML names (each Point type with each Wtt), the
// measured values normalized and scaled: from the automation each kind the plant holds from it;
// every kind an IEC 101 master line carries also from the remote of such a line and of a Frenn
// card's IEC 104 master line; every kind the XML library's IEC 103 card takes also from a relay on
// its line; every monitor kind also from an IEC 104 peer on the local network; the single and
// double points also from the inputs of a local card. `points` receives how many Point elements it
// holds, `serial` how many sit on the IEC 101 and 104 lines, `relay` how many rows the IEC 103
// line's points give, `lan` how many come from the peer.
std::string everyKindConfiguration(int &points, int &serial, int &relay, int &lan)
{
    struct Kind
    {
        const char *type;
        const char *wtt;
        bool onLine;        // an IEC 101 master line carries it
        bool local;         // a local input of the Haspel card
        bool on103 = false; // the XML library's IEC 103 card takes it from a relay
    };
    // The kinds the XML conversion reads into point tables, in its order.
    static const Kind kKinds[] = {
        {"SinglePoint", "false", true, true},
        {"SinglePoint", "true", true, true, true},
        {"DoublePoint", "false", true, true},
        {"DoublePoint", "true", true, true},
        {"MeasureValue", "false", true, false, true},
        {"MeasureValue", "true", true, false},
        {"Bitstring", "false", true, false},
        {"Bitstring", "true", true, false},
        {"StepPosition", "false", true, false},
        {"StepPosition", "true", true, false},
        {"IntegratedTotal", "false", true, false},
        {"IntegratedTotal", "true", true, false},
        {"ProtectionEquipment", "false", false, false, true},
        // No source the plant holds gives a time-tagged floating measure: none is written.
        {"MeasureFloat", "true", false, false},
        {"MeasureFloat", "false", false, false, true},
        {"SingleCommand", "false", true, false},
        {"DoubleCommand", "false", true, false},
        {"SetPointCommand", "false", true, false},
        {"SetPointCommandScaled", "false", false, false},
        // No source the plant holds gives a floating set point: none is written.
        {"SetPointCommandFloat", "false", false, false},
        {"BitstringCommand", "false", true, false},
        {"StepCommand", "false", true, false},
        {"StepCommand", "true", false, false},
        {"SingleCommand", "true", false, false},
        {"DoubleCommand", "true", false, false},
        {"BitstringCommand", "true", false, false},
    };
    std::string body;
    int id = 100, pin = 0;
    points = serial = relay = lan = 0;
    const auto point = [&](const Kind &k, const std::string &inside, const char *extra = "") {
        ++id, ++points;
        body += std::string("<Point xsi:type=\"") + k.type + "\" Wtt=\"" + k.wtt + "\" ID=\"" +
                std::to_string(id) + "\" Descr=\"P" + std::to_string(id) + "\"" + extra +
                "><Treatment Center=\"A\" IECIndex=\"" + std::to_string(id) +
                "\" CommonAddress=\"1\"/>" + inside + "</Point>";
    };
    for (const Kind &k : kKinds) {
        const bool measure = std::string_view(k.type) == "MeasureValue";
        for (const char *scaled : measure ? std::vector<const char *>{" Scaled=\"false\"",
                                                                      " Scaled=\"true\""}
                                          : std::vector<const char *>{""}) {
            // A protection event or a floating measure is held only from a relay's line: the
            // plant has no table for one the automation gives. Nor does it keep a floating set
            // point from any source.
            if (std::string_view(k.type) != "ProtectionEquipment" &&
                std::string_view(k.type) != "MeasureFloat" &&
                std::string_view(k.type) != "SetPointCommandFloat")
                point(k, "<Automation/>", scaled);
            // A monitor kind from an IEC 104 peer on the local network.
            if (std::string_view(k.type).find("Command") == std::string_view::npos &&
                std::string_view(k.type) != "ProtectionEquipment" &&
                std::string_view(k.type) != "MeasureFloat") {
                point(k,
                      "<Remote RemoteIPAddress=\"10.1.2.3\" RemotePointID=\"" +
                          std::to_string(5000 + id + 1) + "\"/>",
                      scaled);
                ++lan;
            }
            if (k.on103) {
                point(k,
                      "<Serial CardID=\"5\" LineID=\"21\" LinkAddress=\"5\" CommAddr=\"9\" "
                      "FunctionType=\"160\" InformationNumber=\"" +
                          std::to_string(id + 1 - 100) + "\"/>",
                      scaled);
                // A measured value is in both measure sections of the card.
                relay += measure ? 2 : 1;
            }
            if (k.onLine) {
                point(k,
                      "<Serial CardID=\"4\" LineID=\"9\" LinkAddress=\"7\" CommAddr=\"17\" "
                      "PointIndex_1=\"" +
                          std::to_string(1000 + id + 1) + "\"/>",
                      scaled);
                // And from the remote of the Frenn card's IEC 104 master line.
                point(k,
                      "<Serial CardID=\"6\" LineID=\"31\" IPAddress=\"10.1.2.9\" "
                      "CommAddr=\"18\" PointIndex_1=\"" +
                          std::to_string(1000 + id + 1) + "\"/>",
                      scaled);
                serial += 2;
            }
        }
        if (k.local) {
            const auto pinName = [](int n) { return std::string(1, char('A' + n % 26)); };
            point(k, "<Local CardID=\"2\" Conn=\"A\" Pin=\"" + pinName(pin) + pinName(pin) +
                         "\"/>");
            ++pin;
        }
    }
    return "<?xml version=\"1.0\"?><Rtu xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xmlns:skElkan=\"urn:vrno:rtu-configuration:skElkan\"><Ident Plant=\"Ogni\"/>"
           "<Card xsi:type=\"CardHaspel\" CardID=\"2\" Subrack=\"0\" Slot=\"2\"/>"
           "<Card xsi:type=\"CardElkan_101\" CardID=\"4\" Subrack=\"0\" Slot=\"4\">"
           "<skElkan:LineConfiguration><skElkan:Protocol LineID=\"9\" "
           "xsi:type=\"skElkan:IEC870_5_101_MASTER\"><skElkan:Remotes>"
           "<skElkan:Remote LinkAddress=\"7\" CommAddr=\"17\"/></skElkan:Remotes>"
           "</skElkan:Protocol></skElkan:LineConfiguration></Card>"
           "<Card xsi:type=\"CardFrennEth\" CardID=\"6\" Subrack=\"0\" Slot=\"6\">"
           "<skElkan:LineConfiguration><skElkan:Protocol LineID=\"31\" "
           "xsi:type=\"skElkan:IEC870_5_104_MASTER\" Port=\"ETH\">"
           "<skElkan:Protocol104 LocalIP=\"10.1.2.3\"/><skElkan:Remotes>"
           "<skElkan:Remote IPAddress=\"10.1.2.9\" CommAddr=\"18\"/></skElkan:Remotes>"
           "</skElkan:Protocol></skElkan:LineConfiguration></Card>"
           "<Card xsi:type=\"CardElkan_103\" CardID=\"5\" Subrack=\"0\" Slot=\"5\">"
           "<skElkan:LineConfiguration><skElkan:Protocol LineID=\"21\" "
           "xsi:type=\"skElkan:IEC870_5_103_MASTER\" Baud=\"19200\" Parity=\"Odd\" "
           "StopBits=\"1\" Port=\"B\" ComInterface=\"RS232\"><skElkan:Remotes>"
           "<skElkan:Remote LinkAddress=\"5\" CommAddr=\"9\"/></skElkan:Remotes>"
           "</skElkan:Protocol></skElkan:LineConfiguration></Card>" +
           body + "</Rtu>";
}

// How many points the plant holds towards centre A, how many sit on the IEC 101 and 104 lines,
// on the IEC 103 line and on the local network.
std::tuple<int, int, int, int> pointsOf(const QString &plantPath)
{
    auto db = platform::db::Connection::open(plantPath.toStdString());
    const auto sum = [&db](std::initializer_list<const char *> tables) {
        int n = 0;
        for (const char *table : tables)
            n += int(db.scalar(std::string("SELECT COUNT(*) FROM ") + table).toInt());
        return n;
    };
    return {int(db.scalar("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE CENTRO = 0 AND TREAT <> 0")
                    .toInt()),
            sum({"BRIX_M_SP", "BRIX_M_DP", "BRIX_M_ME", "BRIX_M_BO", "BRIX_M_ST", "BRIX_M_IT",
                 "BRIX_C_SC", "BRIX_C_DC", "BRIX_C_RC", "BRIX_C_SE", "BRIX_C_BO"}),
            sum({"TI_1_103", "EPE_103", "ME_I_103", "ME_II_103", "ME_NC_103", "GC_1_103",
                 "BO_103"}),
            sum({"LAN_M_SP", "LAN_M_DP", "LAN_M_ME", "LAN_M_BO", "LAN_M_ST", "LAN_M_IT"})};
}

// The configuration through Convert XML whole; then the XML that Bin2Xml writes of the image
// the conversion makes of it, through Convert XML again.
TEST_F(ImportCommandsTest, ConvertXmlTakesAPointOfEveryKindAndTheXmlOfItsImage)
{
    int points = 0, serial = 0, relay = 0, lan = 0;
    const QString xml = path("ImpiantiRTU/ogni.xml");
    linktest::writeFile(
        xml, QByteArray::fromStdString(everyKindConfiguration(points, serial, relay, lan)));
    const QString first = path("ImpiantiRTU/ogni.mdb");
    convertXml(xml, first);
    ASSERT_EQ(boxTexts(), QStringList{"Import from XML successfully done!"})
        << boxTexts().join(u'|').toStdString();
    EXPECT_EQ(pointsOf(first), std::make_tuple(points, serial, relay, lan));

    // The older image of the XML library, and the XML it writes of that image.
    QTemporaryDir older;
    ASSERT_TRUE(older.isValid());
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(older.path()));
    const int converted = Xml2Bin(xml.toLocal8Bit().constData());
    const int written = converted == 1 ? Bin2Xml("provaupl.bin") : 0;
    QDir::setCurrent(previous);
    ASSERT_EQ(converted, 1);
    ASSERT_EQ(written, 1);
    // The XML of an image names the card of a blob by its tag only for the IEC 101 and Frenn
    // cards: Bin2Xml says that the IEC 103 card goes without its line and the relay's points
    // without their rows.
    EXPECT_TRUE(boxTexts().contains(
        "These cards are written without their lines and points: the XML of an image holds "
        "them only for the IEC 101 and Frenn cards.\nCardID 4 (subrack 0, slot 5), blob I103"))
        << boxTexts().join(u'|').toStdString();
    const QString again = path("ImpiantiRTU/ogni2.xml");
    ASSERT_TRUE(QFile::copy(older.filePath(QStringLiteral("provaupl.xml")), again));

    hook.clear();
    const QString second = path("ImpiantiRTU/ogni2.mdb");
    convertXml(again, second);
    // The XML of an image names the card of a blob by its tag only for the IEC 101 and Frenn
    // cards: the IEC 103 card comes back without its type and lines, so the relay's points are on
    // no line, and the 169 names each of them.
    ASSERT_EQ(hook.boxes().size(), 1u) << boxTexts().join(u'|').toStdString();
    const QStringList lost = hook.boxes().front().details.split(u'\n', Qt::SkipEmptyParts);
    // The relay's single point, its two measured values, its event and its floating measure.
    EXPECT_EQ(lost.size(), 5) << hook.boxes().front().details.toStdString();
    for (const QString &line : lost)
        EXPECT_TRUE(line.endsWith("on a line of a communication card, but the image lists it on "
                                  "none of the card's lines; it is not restored"))
            << line.toStdString();
    EXPECT_FALSE(QFileInfo::exists(second));
}

// A measured value a relay on the IEC 103 line gives (no time tag): Convert XML restores its
// measurands rows naming it, and the plant builds with the point in the image.
TEST_F(ImportCommandsTest, ConvertXmlKeepsTheRelaysMeasuredValueAndThePlantBuilds)
{
    const QString xml = path("ImpiantiRTU/relay.xml");
    linktest::writeFile(
        xml,
        "<?xml version=\"1.0\"?><Rtu xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:skElkan=\"urn:vrno:rtu-configuration:skElkan\"><Ident Plant=\"Rele\"/>"
        "<Card xsi:type=\"CardElkan_103\" CardID=\"5\" Subrack=\"0\" Slot=\"5\">"
        "<skElkan:LineConfiguration><skElkan:Protocol LineID=\"21\" "
        "xsi:type=\"skElkan:IEC870_5_103_MASTER\" Baud=\"19200\" Parity=\"Odd\" "
        "StopBits=\"1\" Port=\"B\" ComInterface=\"RS232\"><skElkan:Remotes>"
        "<skElkan:Remote LinkAddress=\"5\" CommAddr=\"9\"/></skElkan:Remotes>"
        "</skElkan:Protocol></skElkan:LineConfiguration></Card>"
        "<Point xsi:type=\"MeasureValue\" Wtt=\"false\" ID=\"700\" Descr=\"Corrente\">"
        "<Treatment Center=\"A\" IECIndex=\"4700\" CommonAddress=\"1\"/>"
        "<Serial CardID=\"5\" LineID=\"21\" LinkAddress=\"5\" CommAddr=\"9\" "
        "FunctionType=\"160\" InformationNumber=\"24\"/></Point></Rtu>");
    const QString converted = path("ImpiantiRTU/relay.mdb");
    convertXml(xml, converted);
    ASSERT_EQ(boxTexts(), QStringList{"Import from XML successfully done!"})
        << boxTexts().join(u'|').toStdString();
    {
        auto db = platform::db::Connection::open(converted.toStdString());
        const long long index = db.scalar("SELECT INDICEMNV FROM MEASUREDNORMALIZEDVALUE").toInt();
        ASSERT_NE(index, 0);
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM ME_I_103 WHERE ID_PT_1 = ? AND INFO_NUMBER = 24",
                            {index})
                      .toInt(),
                  1);
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM ME_II_103 WHERE ID_PT_1 = ? AND INFO_NUMBER = 24",
                            {index})
                      .toInt(),
                  1);
    }
    const auto image = builtImageOf(converted);
    ASSERT_TRUE(image);
    EXPECT_EQ(pointsByType(*image)[3], 1);
}

// The plant Convert XML makes of that configuration builds through the program's own build,
// every point in the image.
TEST_F(ImportCommandsTest, ThePlantOfAPointOfEveryKindCompilesAgain)
{
    int points = 0, serial = 0, relay = 0, lan = 0;
    const QString xml = path("ImpiantiRTU/ogni.xml");
    linktest::writeFile(
        xml, QByteArray::fromStdString(everyKindConfiguration(points, serial, relay, lan)));
    const QString first = path("ImpiantiRTU/ogni.mdb");
    convertXml(xml, first);
    ASSERT_EQ(boxTexts(), QStringList{"Import from XML successfully done!"});
    const auto image = builtImageOf(first);
    ASSERT_TRUE(image);
    EXPECT_EQ(pointCount(*image), points);
}

} // namespace


#include "EverySourceConfiguration.h"

namespace {

// The points of the hand-written configuration the plant has no table for, by description:
// the protection events and floating measures not from a relay, every floating measure with
// time tag, every command of a LAN peer, every floating set point, and the relay's double
// command, which the XML library lists on no line of its card.
const std::set<std::string> kNamedInTheBox = {
    "EPE automation", "EPE lan",     "EPE iec101",  "MFV automation", "MFV lan",  "MFV iec101",
    "MFVt automation", "MFVt lan",   "MFVt iec101", "MFVt relay",     "SC lan",   "SCt lan",
    "DC lan",          "DCt lan",    "SPC lan",     "SPCs lan",       "SPCf lan", "BO lan",
    "BOt lan",         "RSC lan",    "RSCt lan",    "DC relay",       "SPCf automation",
    "SPCf iec101",     "SPCf card"};

// The ID attribute of the configuration's Point element of that description.
std::string idOfDescription(const std::string &xml, const std::string &description)
{
    const std::size_t descr = xml.find("Descr=\"" + description + "\"");
    const std::size_t id = xml.rfind(" ID=\"", descr);
    if (descr == std::string::npos || id == std::string::npos)
        return {};
    const std::size_t from = id + 5;
    return xml.substr(from, xml.find('"', from) - from);
}

// The point tables of the plant and their index columns.
const std::pair<const char *, const char *> kPointTables[] = {
    {"SINGLEPOINTINFORMATION", "INDICESPI"}, {"DOUBLEPOINTINFORMATION", "INDICEDPI"},
    {"MEASUREDNORMALIZEDVALUE", "INDICEMNV"}, {"BITSTRING32BIT", "INDICEBITS"},
    {"STEPPOSITIONINFORMATION", "INDICESTPI"}, {"INTEGRATEDTOTALS", "INDICEIT"},
    {"EventofProtectionEquip", "INDICEEPE"}, {"MeasuredFloatingValue", "INDICEMFV"},
    {"SINGLECOMMAND", "IndiceSC"}, {"DOUBLECOMMAND", "IndiceDC"},
    {"SETPOINTCOMMAND", "IndiceSPC"}, {"BITSTRING32BIT_OUTPUT", "IndiceBITOUT"},
    {"REGULATINGSTEPCOMMAND", "INDICERSC"}};

// The configuration without the points the box names.
std::string withoutNamedPoints(const std::string &xml)
{
    std::string out;
    std::size_t at = 0;
    while (at < xml.size()) {
        std::size_t end = xml.find('\n', at);
        end = end == std::string::npos ? xml.size() : end + 1;
        const std::string line = xml.substr(at, end - at);
        bool named = false;
        for (const std::string &d : kNamedInTheBox)
            named = named || line.find("Descr=\"" + d + "\"") != std::string::npos;
        if (!named)
            out += line;
        at = end;
    }
    return out;
}

int pointElements(const std::string &xml)
{
    int n = 0;
    for (std::size_t at = xml.find("<Point "); at != std::string::npos;
         at = xml.find("<Point ", at + 1))
        ++n;
    return n;
}

// Every point of the configuration is a row of its table with its source rows, or Convert
// XML ends with 169 naming it and why, and makes no plant. Without the named points the
// configuration converts: every point is back, no address row names no point row, and the
// download build compiles every point.
TEST_F(ImportCommandsTest, ConvertXmlTakesEveryPointOrNamesItIn169)
{
    const std::string all = linktest::EverySourceConfiguration();
    const QString xml = path("ImpiantiRTU/fonti.xml");
    linktest::writeFile(xml, QByteArray::fromStdString(all));
    const QString refused = path("ImpiantiRTU/fonti.mdb");
    convertXml(xml, refused);
    ASSERT_EQ(hook.boxes().size(), 1u) << boxTexts().join(u'|').toStdString();
    const ShownBox &box = hook.boxes().front();
    EXPECT_EQ(box.text.section(u'\n', 0, 0), "Error rebuilding database.");
    std::set<std::string> named;
    const QStringList lines = box.details.split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        // Each point by the ID the document gives it, not by its number in the image.
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^point ID=\"(\\d+)\" \"([^\"]+)\" \\(\\w+\\): (.+); "
                                              "it is not restored$"))
                .match(line);
        ASSERT_TRUE(m.hasMatch()) << line.toStdString();
        named.insert(m.captured(2).toStdString());
        EXPECT_EQ(m.captured(1).toStdString(), idOfDescription(all, m.captured(2).toStdString()))
            << line.toStdString();
    }
    EXPECT_EQ(named, kNamedInTheBox);
    EXPECT_EQ(lines.size(), int(kNamedInTheBox.size()));
    EXPECT_TRUE(box.details.contains(
        "\"SCt lan\" (SINGLECOMMAND): a command of a LAN peer: the plant has no table for a LAN "
        "peer's commands"));
    EXPECT_TRUE(box.details.contains(
        "\"EPE automation\" (EventofProtectionEquip): a protection event of the automation: the "
        "plant takes these from a relay on an IEC 103 line only"));
    EXPECT_FALSE(QFileInfo::exists(refused));

    hook.clear();
    const std::string placed = withoutNamedPoints(all);
    const int points = pointElements(placed);
    ASSERT_EQ(points, pointElements(all) - int(kNamedInTheBox.size()));
    linktest::writeFile(xml, QByteArray::fromStdString(placed));
    convertXml(xml, refused);
    ASSERT_EQ(boxTexts(), QStringList{"Import from XML successfully done!"})
        << boxTexts().join(u'|').toStdString() << hook.boxes().front().details.toStdString();
    {
        auto db = platform::db::Connection::open(refused.toStdString());
        std::string keys;
        int rows = 0;
        for (const auto &[table, key] : kPointTables) {
            keys += std::string(keys.empty() ? "" : " UNION ALL ") + "SELECT " + key + " FROM " +
                    table;
            rows += int(db.scalar(std::string("SELECT COUNT(*) FROM ") + table).toInt());
        }
        EXPECT_EQ(rows, points);
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE ID_PT NOT IN (" + keys + ")")
                      .toInt(),
                  0);
        // Each source's rows: the two lines' points, the peer's monitor points, the relay's.
        EXPECT_EQ(rowsOf(db, "SELECT COUNT(*) FROM (SELECT ID_PT FROM BRIX_M_SP UNION ALL SELECT "
                             "ID_PT FROM BRIX_M_DP UNION ALL SELECT ID_PT FROM BRIX_M_ME UNION ALL "
                             "SELECT ID_PT FROM BRIX_M_BO UNION ALL SELECT ID_PT FROM BRIX_M_ST "
                             "UNION ALL SELECT ID_PT FROM BRIX_M_IT UNION ALL SELECT ID_PT FROM "
                             "BRIX_C_SC UNION ALL SELECT ID_PT FROM BRIX_C_DC UNION ALL SELECT "
                             "ID_PT FROM BRIX_C_RC UNION ALL SELECT ID_PT FROM BRIX_C_SE UNION "
                             "ALL SELECT ID_PT FROM BRIX_C_BO)"),
                  std::vector<std::string>{"34"}); // 22 on the IEC 101 line, 12 on the 104 line
        EXPECT_EQ(rowsOf(db, "SELECT COUNT(*) FROM (SELECT ID_PT FROM LAN_M_SP UNION ALL SELECT "
                             "ID_PT FROM LAN_M_DP UNION ALL SELECT ID_PT FROM LAN_M_ME UNION ALL "
                             "SELECT ID_PT FROM LAN_M_BO UNION ALL SELECT ID_PT FROM LAN_M_ST "
                             "UNION ALL SELECT ID_PT FROM LAN_M_IT)"),
                  std::vector<std::string>{"12"});
        EXPECT_EQ(rowsOf(db, "SELECT (SELECT COUNT(*) FROM TI_1_103) || '|' || (SELECT COUNT(*) "
                             "FROM EPE_103) || '|' || (SELECT COUNT(*) FROM ME_I_103) || '|' || "
                             "(SELECT COUNT(*) FROM ME_NC_103)"),
                  std::vector<std::string>{"1|1|1|1"});
        // A scaled set point of the line stays scaled.
        EXPECT_EQ(rowsOf(db, "SELECT S.Descrizione, S.IEC_Type FROM SETPOINTCOMMAND S JOIN "
                             "BRIX_C_SE B ON B.ID_PT = S.ID ORDER BY S.Descrizione"),
                  (std::vector<std::string>{"SPC iec101|0", "SPCs iec101|1"}));
    }
    const auto image = builtImageOf(refused);
    ASSERT_TRUE(image);
    EXPECT_EQ(pointCount(*image), points);
}

} // namespace

namespace {

// A point of every kind without a source element (no Local, Analog, Digital, Serial, Remote or
// Automation), reported to centre A, after two points of the automation: its image record
// names no source the plant keeps, so Convert XML ends with 169 naming it by its ID and why,
// with and without Ident, and makes no plant. Before, eight kinds vanished leaving their
// address rows, and the others came back on no card, which the build left out.
struct Sourceless
{
    const char *type, *wtt, *table;
};

const Sourceless kSourceless[] = {
    {"SinglePoint", "false", "SINGLEPOINTINFORMATION"},
    {"SinglePoint", "true", "SINGLEPOINTINFORMATION"},
    {"DoublePoint", "false", "DOUBLEPOINTINFORMATION"},
    {"DoublePoint", "true", "DOUBLEPOINTINFORMATION"},
    {"MeasureValue", "false", "MEASUREDNORMALIZEDVALUE"},
    {"MeasureValue", "true", "MEASUREDNORMALIZEDVALUE"},
    {"Bitstring", "false", "BITSTRING32BIT"},
    {"Bitstring", "true", "BITSTRING32BIT"},
    {"StepPosition", "false", "STEPPOSITIONINFORMATION"},
    {"StepPosition", "true", "STEPPOSITIONINFORMATION"},
    {"IntegratedTotal", "false", "INTEGRATEDTOTALS"},
    {"IntegratedTotal", "true", "INTEGRATEDTOTALS"},
    {"ProtectionEquipment", "false", "EventofProtectionEquip"},
    {"MeasureFloat", "true", "MeasuredFloatingValue"},
    {"MeasureFloat", "false", "MeasuredFloatingValue"},
    {"SingleCommand", "false", "SINGLECOMMAND"},
    {"SingleCommand", "true", "SINGLECOMMAND"},
    {"DoubleCommand", "false", "DOUBLECOMMAND"},
    {"DoubleCommand", "true", "DOUBLECOMMAND"},
    {"StepCommand", "false", "REGULATINGSTEPCOMMAND"},
    {"StepCommand", "true", "REGULATINGSTEPCOMMAND"},
    {"SetPointCommand", "false", "SETPOINTCOMMAND"},
    {"SetPointCommandScaled", "false", "SETPOINTCOMMAND"},
    {"SetPointCommandFloat", "false", "SETPOINTCOMMAND"},
    {"BitstringCommand", "false", "BITSTRING32BIT_OUTPUT"},
    {"BitstringCommand", "true", "BITSTRING32BIT_OUTPUT"},
    // Without Wtt: the plain table, and no source code at all.
    {"SinglePoint", nullptr, "SINGLEPOINTINFORMATION"},
    {"SingleCommand", nullptr, "SINGLECOMMAND"},
};

TEST_F(ImportCommandsTest, ConvertXmlNamesAPointWithoutSourceByItsIdAndMakesNoPlant)
{
    for (const Sourceless &k : kSourceless) {
        const std::string document =
            std::string("<?xml version=\"1.0\"?><Rtu "
                        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
                        "<Ident Plant=\"Senza\"/>"
                        "<Point xsi:type=\"SinglePoint\" Wtt=\"false\" ID=\"1\" Descr=\"Prima\">"
                        "<Treatment Center=\"A\" IECIndex=\"1\" CommonAddress=\"1\"/><Automation/>"
                        "</Point>"
                        "<Point xsi:type=\"SinglePoint\" Wtt=\"false\" ID=\"2\" Descr=\"Seconda\">"
                        "<Treatment Center=\"A\" IECIndex=\"2\" CommonAddress=\"1\"/><Automation/>"
                        "</Point>"
                        "<Point xsi:type=\"") +
            k.type + "\"" + (k.wtt ? std::string(" Wtt=\"") + k.wtt + "\"" : std::string()) +
            " ID=\"24\" Descr=\"Senza fonte\"><Treatment Center=\"A\" IECIndex=\"24\" "
            "CommonAddress=\"1\"/></Point></Rtu>";
        for (const std::string &xmlText : {document, support::withoutIdent(document)}) {
            SCOPED_TRACE(std::string(k.type) + " Wtt " + (k.wtt ? k.wtt : "absent") +
                         (xmlText == document ? "" : " without Ident"));
            hook.clear();
            const QString xml = path("ImpiantiRTU/senza.xml");
            const QString mdb = path("ImpiantiRTU/senza.mdb");
            linktest::writeFile(xml, QByteArray::fromStdString(xmlText));
            QFile::remove(mdb);
            convertXml(xml, mdb);
            ASSERT_EQ(hook.boxes().size(), 1u) << boxTexts().join(u'|').toStdString();
            EXPECT_EQ(hook.boxes()[0].text.section(u'\n', 0, 0), "Error rebuilding database.");
            EXPECT_EQ(hook.boxes()[0].details.trimmed().toStdString(),
                      std::string("point ID=\"24\" \"Senza fonte\" (") + k.table +
                          "): it has no source element: the image names no card, line, peer or "
                          "automation for it, and the plant keeps no point without one; it is "
                          "not restored");
            EXPECT_FALSE(QFileInfo::exists(mdb));
        }
    }
}

// Where a card sits at position 0 (main rack, slot 0), the image reads a single point without a
// source element as that card's first input, as it reads one wired there: it comes back on that
// card and the build holds it.
TEST_F(ImportCommandsTest, ConvertXmlPutsAPointWithoutSourceOnTheCardAtPositionZero)
{
    const QString xml = path("ImpiantiRTU/zero.xml");
    linktest::writeFile(
        xml, "<?xml version=\"1.0\"?><Rtu xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
             "<Ident Plant=\"Zero\"/><Card xsi:type=\"CardHaspel\" CardID=\"4\" Subrack=\"0\" "
             "Slot=\"0\"/>"
             "<Point xsi:type=\"SinglePoint\" Wtt=\"false\" ID=\"24\" Descr=\"Senza fonte\">"
             "<Treatment Center=\"A\" IECIndex=\"24\" CommonAddress=\"1\"/></Point></Rtu>");
    const QString mdb = path("ImpiantiRTU/zero.mdb");
    convertXml(xml, mdb);
    ASSERT_EQ(boxTexts(), QStringList{"Import from XML successfully done!"})
        << boxTexts().join(u'|').toStdString() << hook.boxes().front().details.toStdString();
    {
        auto db = platform::db::Connection::open(mdb.toStdString());
        EXPECT_EQ(rowsOf(db, "SELECT Q.Descrizione, E.IndiceSubtelaio, E.PostoCarta, "
                             "E.idTipoScheda FROM QueryTS_Semplice Q JOIN Equipaggiamento E ON "
                             "E.Id_scheda = Q.ID_scheda"),
                  std::vector<std::string>{"Senza fonte|0|0|3"});
    }
    const auto image = builtImageOf(mdb);
    ASSERT_TRUE(image);
    EXPECT_EQ(pointCount(*image), 1);
}

// An identification message is a point of its serial card only: beside it, the one point of the
// document comes back, and every address row names that point.
TEST_F(ImportCommandsTest, ConvertXmlWritesNoAddressRowForAnIdentificationMessage)
{
    const QString xml = path("ImpiantiRTU/ident.xml");
    linktest::writeFile(
        xml, "<?xml version=\"1.0\"?><Rtu xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
             "<Ident Plant=\"Messaggi\"/>"
             "<Point xsi:type=\"IdentificationMessage\" ID=\"3\"/>"
             "<Point xsi:type=\"SinglePoint\" Wtt=\"false\" ID=\"7\" Descr=\"Sezionatore\">"
             "<Treatment Center=\"A\" IECIndex=\"7\" CommonAddress=\"1\"/><Automation/></Point>"
             "</Rtu>");
    const QString mdb = path("ImpiantiRTU/ident.mdb");
    convertXml(xml, mdb);
    ASSERT_EQ(boxTexts(), QStringList{"Import from XML successfully done!"})
        << boxTexts().join(u'|').toStdString();
    auto db = platform::db::Connection::open(mdb.toStdString());
    EXPECT_EQ(rowsOf(db, "SELECT DISTINCT ID_PT FROM IEC_ADDR_LIST"),
              rowsOf(db, "SELECT INDICESPI FROM SINGLEPOINTINFORMATION"));
    EXPECT_EQ(rowsOf(db, "SELECT COUNT(*) FROM SINGLEPOINTINFORMATION"),
              std::vector<std::string>{"1"});
}

// A measured value of a relay under information number 144 to 147: the XML library puts it in
// the record's first slot. Convert XML keeps it there, the record's variant the one whose slots
// hold it, and the download build takes the plant.
TEST_F(ImportCommandsTest, ConvertXmlKeepsTheRelaysSlotOfEveryMeasurandsINumber)
{
    for (int info : {144, 145, 146, 147}) {
        SCOPED_TRACE(info);
        hook.clear();
        const QString xml = path("ImpiantiRTU/misure.xml");
        linktest::writeFile(
            xml, QByteArray::fromStdString(
                     R"(<?xml version="1.0"?>
<Rtu xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:skElkan="urn:vrno:skElkan">
<Ident Plant="Misure"/>
<Card xsi:type="CardElkan_103" CardID="8" Subrack="0" Slot="3">
  <skElkan:LineConfiguration>
    <skElkan:Protocol LineID="9" xsi:type="skElkan:IEC870_5_103_MASTER" Baud="9600" Port="A">
      <skElkan:Remotes><skElkan:Remote LinkAddress="2" CommAddr="4"/></skElkan:Remotes>
    </skElkan:Protocol>
  </skElkan:LineConfiguration>
</Card>
<Point xsi:type="MeasureValue" Wtt="false" ID="30" Descr="Corrente L1">
  <Treatment Center="A" IECIndex="700" CommonAddress="1"/>
  <Serial CardID="8" LineID="9" LinkAddress="2" CommAddr="4" FunctionType="160" InformationNumber=")" +
                     std::to_string(info) + R"("/>
</Point>
</Rtu>)"));
        const QString converted = path("ImpiantiRTU/misure.mdb");
        QFile::remove(converted);
        convertXml(xml, converted);
        ASSERT_EQ(boxTexts(), QStringList{"Import from XML successfully done!"})
            << hook.boxes().front().details.toStdString();
        {
            auto db = platform::db::Connection::open(converted.toStdString());
            EXPECT_EQ(rowsOf(db, "SELECT M.INFO_NUMBER, M.ASDU_TYPE, V.Descrizione, "
                                 "COALESCE(M.ID_PT_2, 0) + COALESCE(M.ID_PT_5, 0) + "
                                 "COALESCE(M.ID_PT_6, 0) FROM ME_I_103 M JOIN "
                                 "MEASUREDNORMALIZEDVALUE V ON V.INDICEMNV = M.ID_PT_1"),
                      std::vector<std::string>{std::to_string(info) + "|0|Corrente L1|0"});
        }
        const auto image = builtImageOf(converted);
        ASSERT_TRUE(image);
        EXPECT_EQ(pointsByType(*image)[3], 1);
    }
}

// Two IEC 101 master lines on a serial card and centre A declared without a protocol; centres
// B and C not declared at all: the plant gets no slave line (the XML's centres have no
// protocol, the older image's centres D-H do not exist), and the download build takes it.
TEST_F(ImportCommandsTest, ACentreWithoutProtocolGetsNoLineAndThePlantBuilds)
{
    const QString xml = path("ImpiantiRTU/linee.xml");
    linktest::writeFile(xml, R"(<?xml version="1.0"?>
<Rtu xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:skElkan="urn:vrno:skElkan">
<Ident Plant="Due linee"/>
<Center Center="A"/>
<Card xsi:type="CardElkan_101" CardID="4" Subrack="0" Slot="4">
  <skElkan:LineConfiguration>
    <skElkan:Protocol LineID="1" xsi:type="skElkan:IEC870_5_101_MASTER" Baud="9600" Port="A">
      <skElkan:IEC10XParms LinkAddrLen="1" CommAddrLen="2" ObjAddrLen="2"/>
      <skElkan:Remotes><skElkan:Remote LinkAddress="3" CommAddr="5"/></skElkan:Remotes>
    </skElkan:Protocol>
    <skElkan:Protocol LineID="2" xsi:type="skElkan:IEC870_5_101_MASTER" Baud="9600" Port="B">
      <skElkan:IEC10XParms LinkAddrLen="1" CommAddrLen="2" ObjAddrLen="2"/>
      <skElkan:Remotes><skElkan:Remote LinkAddress="4" CommAddr="6"/></skElkan:Remotes>
    </skElkan:Protocol>
  </skElkan:LineConfiguration>
</Card>
<Point xsi:type="SinglePoint" Wtt="false" ID="1" Descr="Uno"><Treatment Center="A" IECIndex="1" CommonAddress="5"/><Serial CardID="4" LineID="1" LinkAddress="3" CommAddr="5" PointIndex_1="10"/></Point>
<Point xsi:type="SinglePoint" Wtt="false" ID="2" Descr="Due"><Treatment Center="A" IECIndex="2" CommonAddress="6"/><Serial CardID="4" LineID="2" LinkAddress="4" CommAddr="6" PointIndex_1="20"/></Point>
</Rtu>)");
    const QString converted = path("ImpiantiRTU/linee.mdb");
    convertXml(xml, converted);
    ASSERT_EQ(boxTexts(), QStringList{"Import from XML successfully done!"});
    {
        auto db = platform::db::Connection::open(converted.toStdString());
        EXPECT_EQ(rowsOf(db, "SELECT COUNT(*) FROM PARMS_BIND_CENT"), std::vector<std::string>{"0"});
        EXPECT_EQ(rowsOf(db, "SELECT TYPE, COUNT(*) FROM PROTOCOLS GROUP BY TYPE"),
                  std::vector<std::string>{"3|2"}); // the two master lines
    }
    hook.clear();
    plant = converted;
    createBinary();
    EXPECT_FALSE(frame->view().toPlainText().contains("Duplicated common address"));
    EXPECT_TRUE(QFileInfo::exists(path("ImpiantiRTU/linee.bin")));
}

// An equation mixing Or and And converts; the download build then refuses it by name.
TEST_F(ImportCommandsTest, AnEquationMixingOrAndAndConvertsAndTheBuildRefusesIt)
{
    std::string points;
    for (int autom : {11, 12, 13, 14})
        points += "<Point xsi:type=\"SinglePoint\" Wtt=\"false\" AutomIndex=\"" +
                  std::to_string(autom) + "\"><Automation/></Point>";
    const QString xml = path("ImpiantiRTU/misto.xml");
    linktest::writeFile(
        xml, QByteArray::fromStdString(
                 "<?xml version=\"1.0\"?><Rtu xmlns:xsi=\"http://www.w3.org/2001/"
                 "XMLSchema-instance\"><Ident Plant=\"Misto\"/>" +
                 points +
                 "<BooleanExpressions><Expression Expression=\"12 := ((11 + 13) * ~(14)) ;\"/>"
                 "</BooleanExpressions></Rtu>"));
    const QString converted = path("ImpiantiRTU/misto.mdb");
    convertXml(xml, converted);
    ASSERT_EQ(boxTexts(), QStringList{"Import from XML successfully done!"});
    hook.clear();
    chosen[CDbpushApp::FileDialog::SaveTgz] = path("ImpiantiRTU/misto.tgz");
    ASSERT_TRUE(frame->doc().openDb(converted));
    trigger("32773");
    EXPECT_TRUE(frame->view().toPlainText().contains(
        "'Or' and 'And' operator must not be present in same expression"))
        << frame->view().toPlainText().toStdString();
    EXPECT_FALSE(QFileInfo::exists(path("ImpiantiRTU/misto.tgz")));
}

// Centre lines on ports other than their centre's and IEC 101 master lines with a remote behind
// a router, written from the XML's description.
const char *kRoutedLinesXml = R"(<?xml version="1.0"?>
<Rtu xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:skElkan="urn:vrno:skElkan">
<Ident Plant="Linee instradate"/>
<Center Center="A">
  <Prot101 Port="B" Procedure="Unbalanced" DataLinkLen="1" DataLinkAddr="7" ObjAddrLen="2" CommAddrASDU="100" CommAddrLen="1" LineType="Leased" Baud="9600" Parity="Even" StopBits="1" NumDataBit="8" NumOfRetry="3" TimeOut="10"/>
</Center>
<Center Center="B">
  <Prot104onGPRS IPAddress1="10.1.1.9" CommAddr="12" CommAddrLen="2" ObjAddrLen="3">
    <PPPParms Port="A" Baud="19200" Parity="None" StopBits="1" NumDataBit="8"/>
  </Prot104onGPRS>
</Center>
<Card xsi:type="CardElkan_101" CardID="4" Subrack="0" Slot="4">
  <skElkan:LineConfiguration>
    <skElkan:Protocol LineID="1" xsi:type="skElkan:IEC870_5_101_MASTER" Baud="9600" Port="A">
      <skElkan:IEC10XParms LinkAddrLen="1" CommAddrLen="2" ObjAddrLen="2"/>
      <skElkan:Remotes>
        <skElkan:Remote LinkAddress="3" CommAddr="5"/>
        <skElkan:Remote LinkAddress="4" CommAddr="6" Routing="Proxy"/>
      </skElkan:Remotes>
    </skElkan:Protocol>
    <skElkan:Protocol LineID="2" xsi:type="skElkan:IEC870_5_101_MASTER" Baud="9600" Port="B">
      <skElkan:IEC10XParms LinkAddrLen="1" CommAddrLen="2" ObjAddrLen="2"/>
      <skElkan:Remotes><skElkan:Remote LinkAddress="5" CommAddr="21"/></skElkan:Remotes>
    </skElkan:Protocol>
  </skElkan:LineConfiguration>
</Card>
<Point xsi:type="SinglePoint" Wtt="false" ID="1" Descr="Uno"><Treatment Center="A" IECIndex="1" CommonAddress="100"/><Serial CardID="4" LineID="1" LinkAddress="3" CommAddr="5" PointIndex_1="10"/></Point>
<Point xsi:type="SinglePoint" Wtt="false" ID="2" Descr="Due"><Treatment Center="B" IECIndex="2" CommonAddress="12"/><Serial CardID="4" LineID="2" LinkAddress="5" CommAddr="21" PointIndex_1="20"/></Point>
<Point xsi:type="DoublePoint" Wtt="true" ID="3" Descr="Tre"><Treatment Center="A" IECIndex="3" CommonAddress="100"/><Serial CardID="4" LineID="1" LinkAddress="3" CommAddr="5" PointIndex_1="30"/></Point>
</Rtu>)";

// Two leased IEC 101 slave lines, each on the other centre's port, with common addresses of one
// and of two octets.
const char *kLeasedLinesXml = R"(<?xml version="1.0"?>
<Rtu xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<Ident Plant="Due linee dedicate"/>
<Center Center="A">
  <Prot101 Port="B" Procedure="Balanced" DataLinkLen="1" DataLinkAddr="7" ObjAddrLen="2" CommAddrASDU="200" CommAddrLen="1" LineType="Leased" Baud="9600" Parity="Even" StopBits="1" NumDataBit="8"/>
</Center>
<Center Center="B">
  <Prot101 Port="A" Procedure="Unbalanced" DataLinkLen="2" DataLinkAddr="8" ObjAddrLen="3" CommAddrASDU="300" CommAddrLen="2" LineType="Leased" Preamble="true" Baud="1200" Parity="Odd" StopBits="1" NumDataBit="8"/>
</Center>
<Point xsi:type="SinglePoint" Wtt="false" ID="1" Descr="Uno" AutomIndex="1"><Treatment Center="A" IECIndex="1" CommonAddress="200"/><Automation/></Point>
<Point xsi:type="SinglePoint" Wtt="false" ID="2" Descr="Due" AutomIndex="2"><Treatment Center="B" IECIndex="2" CommonAddress="300"/><Automation/></Point>
</Rtu>)";

struct ConvertedLines
{
    const char *name;
    const char *xml;
    int points;
    // What the converted plant holds: its centre lines (CENTR_BIND, TYPE, PORT, COM_ADDR_LEN
    // or - for a GPRS line), its remotes (LINK_ADDR, COMM_ADDR, ROUTER) and its routes (the
    // router's LINK_ADDR, COMM_ADDR).
    std::vector<std::string> lines, remotes, routes;
};

const ConvertedLines kConvertedLines[] = {
    {"routed", kRoutedLinesXml, 3, {"0|1|1|2", "1|16|0|-"}, {"3|5|0", "4|6|-1", "5|21|0"},
     {"4|6"}},
    {"leased", kLeasedLinesXml, 2, {"0|1|1|2", "1|1|0|2"}, {}, {}},
};

const char *kCentreLinesSql =
    "SELECT B.CENTR_BIND, P.TYPE, L.PORT, L.COM_ADDR_LEN FROM PARMS_101 L JOIN PROTOCOLS P ON "
    "P.ID = L.ID_PROT JOIN PARMS_BIND_CENT B ON B.ID_PROT = P.ID UNION ALL SELECT B.CENTR_BIND, "
    "P.TYPE, L.PORT, '-' FROM PARMS_104_GPRS L JOIN PROTOCOLS P ON P.ID = L.ID_PROT JOIN "
    "PARMS_BIND_CENT B ON B.ID_PROT = P.ID ORDER BY 1";
const char *kRemotesSql =
    "SELECT LINK_ADDR, COMM_ADDR, ROUTER FROM FRONTEND_101_MST ORDER BY LINK_ADDR";
const char *kRoutesSql = "SELECT F.LINK_ADDR, R.COMM_ADDR FROM ROUTING_Elkan_Frenn_ETH R JOIN "
                         "FRONTEND_101_MST F ON F.ID = R.FRONTEND_ID ORDER BY 1, 2";
// The lines without the centre they are bound to: an image dbpush builds keeps these lines by
// their port.
const char *kPortLinesSql =
    "SELECT P.TYPE, L.PORT, L.COM_ADDR_LEN FROM PARMS_101 L JOIN PROTOCOLS P ON P.ID = L.ID_PROT "
    "UNION ALL SELECT P.TYPE, L.PORT, '-' FROM PARMS_104_GPRS L JOIN PROTOCOLS P ON P.ID = "
    "L.ID_PROT ORDER BY 1, 2";

void PrintTo(const ConvertedLines &c, std::ostream *os)
{
    *os << c.name;
}

class ConvertedLinesTest : public ImportCommandsTest,
                           public ::testing::WithParamInterface<ConvertedLines>
{
};

// Three rounds: Convert XML, build, rebuild, build, rebuild, build. The converted plant keeps
// each line's port, gets the common address length the form proposes and no route its XML does
// not give; every build takes the plant with every point, every round keeps the lines, remotes
// and routes, and the second image is the third.
TEST_P(ConvertedLinesTest, BuildsAndKeepsItsLinesRemotesAndRoutesOverThreeRounds)
{
    const ConvertedLines &c = GetParam();
    const QString xml = path("ImpiantiRTU/linee.xml");
    linktest::writeFile(xml, c.xml);
    QString current = path("ImpiantiRTU/linee.mdb");
    convertXml(xml, current);
    ASSERT_EQ(boxTexts(), QStringList{"Import from XML successfully done!"});
    {
        auto db = platform::db::Connection::open(current.toStdString());
        EXPECT_EQ(rowsOf(db, kCentreLinesSql), c.lines);
        EXPECT_EQ(rowsOf(db, kRemotesSql), c.remotes);
        EXPECT_EQ(rowsOf(db, kRoutesSql), c.routes);
    }
    std::vector<QByteArray> images;
    std::vector<std::string> portLines;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const auto read = builtImageOf(current);
        ASSERT_TRUE(read) << frame->view().toPlainText().toStdString();
        EXPECT_EQ(pointCount(*read), c.points);
        const QFileInfo at(current);
        const QString bin = at.dir().filePath(at.completeBaseName() + QStringLiteral(".bin"));
        images.push_back(linktest::readFile(bin));
        {
            auto db = platform::db::Connection::open(current.toStdString());
            EXPECT_EQ(rowsOf(db, kRemotesSql), c.remotes);
            EXPECT_EQ(rowsOf(db, kRoutesSql), c.routes);
            if (round == 0)
                portLines = rowsOf(db, kPortLinesSql);
            EXPECT_EQ(rowsOf(db, kPortLinesSql), portLines);
        }
        if (round == 2)
            break;
        // Same name, a folder of its own: the image carries the plant's name.
        const QString folder = path("round") + QString::number(round + 1);
        ASSERT_TRUE(QDir().mkpath(folder));
        current = QDir(folder).filePath(QStringLiteral("linee.mdb"));
        ASSERT_TRUE(QFile::copy(path("Template/rtu.mdb"), current));
        QFile::setPermissions(current, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        auto db = platform::db::Connection::open(current.toStdString());
        std::string log;
        ASSERT_EQ(dbpush::RebuildPlantFromImage(db, bin.toStdString(), {},
                                                [&log](const std::string &l) { log += l + '\n'; }),
                  0)
            << log;
    }
    EXPECT_TRUE(images[1] == images[2]) << support::differingRuns(images[1], images[2]);
}

INSTANTIATE_TEST_SUITE_P(Documents, ConvertedLinesTest, ::testing::ValuesIn(kConvertedLines),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
