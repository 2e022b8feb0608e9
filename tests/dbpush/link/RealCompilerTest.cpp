// The download through the real compile object: the template plant, bare and with a point,
// compiled, imaged, packed and sent to a simulated CPU.
#include "DownloadRig.h"
#include "LinkTestSupport.h"

#include "dbpush/assembler/CRtuConfDb.h"
#include "dbpush/link/CDbpushApp.h"
#include "dbpush/link/CDbpushDoc.h"
#include "dbpush/link/CDbpushView.h"
#include "dbpush/link/CDialogConn.h"
#include "dbpush/link/CMainFrame.h"
#include "dbpush/link/RtuConfDbCompiler.h"
#include "platform/db/Connection.h"
#include "platform/ras/ScriptedDialer.h"
#include "platform/settings/Settings.h"
#include "platform/ui/MessageBoxHook.h"
#include "support/BoxTexts.h"
#include "support/ModalHelper.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <string>
#include <vector>
#include "support/BuildPaths.h"
#include "support/Prerequisite.h"
#include "support/ReferenceCrc.h"

namespace {

struct PlantCase
{
    const char *name;
    std::vector<std::string> sql;
    int pointTables;
};

const PlantCase kPlants[] = {
    {"template", {}, 0},
    {"one single point on a local card",
     {"INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, PostoCarta, "
      "idTipoScheda) VALUES (10, 1, 0, 3, 3)",
      "INSERT INTO QueryTS_Semplice (IndiceSPI, WTT, Descrizione, TipoPunto, ID_scheda, "
      "Posizione, TSS_StatoRiposo, TSS_FiltroAntiR, CentroA) VALUES (100, 0, 'Interruttore', 0, "
      "10, 5, 0, 20, -1)",
      "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, TREAT, DATASET_ID, AUTOM_INDX) VALUES "
      "(100, 0, 1, 0, 0)"},
     1},
};

class RealCompilerTest : public testing::TestWithParam<PlantCase>
{
};

TEST_P(RealCompilerTest, PlantReachesTheCpuAsImageAndPlant)
{
    QTemporaryDir dir;
    qputenv("VRNO_SETTINGS_DIR", dir.filePath(QStringLiteral("settings")).toUtf8());
    const QString templ = QString::fromStdString(support::stageDir() + "/Template/rtu.mdb");
    if (!QFileInfo::exists(templ))
        SKIP_UNLESS_CI() << "template database not built";
    const QString plant = dir.filePath(QStringLiteral("ImpiantiRTU/plant.mdb"));
    ASSERT_NO_FATAL_FAILURE(linktest::makePlantTree(dir, plant, GetParam().sql));

    linktest::DownloadRig rig(dir.filePath(QStringLiteral("bin")), QStringLiteral("127.0.0.120"));
    rtusim::RtuSimulator &sim = rig.sim;
    platform::ui::MessageBoxHook hook;
    dbpush::CMainFrame frame(rig.app);
    ASSERT_TRUE(frame.doc().openDb(plant));
    frame.view().OnDownloadDb();
    const QStringList texts = support::boxTexts(hook);
    ASSERT_FALSE(texts.contains(QStringLiteral("Error building binary database")))
        << frame.view().toPlainText().toStdString();
    ASSERT_EQ(sim.completedDownloads(), 1) << texts.join(u'|').toStdString() << "\n"
                                           << frame.view().toPlainText().toStdString();

    // The image that was sent is the one beside the plant, with its trailer over the data.
    const QString received = dir.filePath(QStringLiteral("received.tgz"));
    linktest::writeFile(received, sim.archive());
    EXPECT_EQ(linktest::archiveMembers(received), (QStringList{"conf_0100", "zekb.mdb"}));
    const QByteArray image =
        linktest::readFile(dir.filePath(QStringLiteral("ImpiantiRTU/plant.bin")));
    ASSERT_GT(image.size(), 2);
    // Point-table count of the general block.
    ASSERT_GT(image.size(), 223);
    EXPECT_EQ((static_cast<std::uint8_t>(image[221]) << 8) | static_cast<std::uint8_t>(image[222]),
              GetParam().pointTables);
    const std::uint16_t crc =
        support::referenceCrc16(image.constData(), std::size_t(image.size() - 2));
    EXPECT_EQ(static_cast<std::uint8_t>(image[image.size() - 2]), crc & 0xFF);
    EXPECT_EQ(static_cast<std::uint8_t>(image[image.size() - 1]), crc >> 8);
    EXPECT_TRUE(texts.contains(QStringLiteral("Binary database CRC: %1").arg(crc, 0, 16)));
}

INSTANTIATE_TEST_SUITE_P(Plants, RealCompilerTest, testing::ValuesIn(kPlants),
                         [](const auto &info) { return std::to_string(info.index); });

// A plant with a redundant CPU, downloaded through the window with the program's own dialogs
// to a CPU that cannot run a backup CPU: the identification dialog says so and offers no OK.
TEST(RealCompilerRedundantCpu, IdentificationShowsMessage173AndDisablesOk)
{
    QTemporaryDir dir;
    qputenv("VRNO_SETTINGS_DIR", dir.filePath(QStringLiteral("settings")).toUtf8());
    const QString templ = QString::fromStdString(support::stageDir() + "/Template/rtu.mdb");
    if (!QFileInfo::exists(templ))
        SKIP_UNLESS_CI() << "template database not built";
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("bin"))));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("ImpiantiRTU/conf61850"))));
    const QString plant = dir.filePath(QStringLiteral("ImpiantiRTU/plant.mdb"));
    ASSERT_TRUE(QFile::copy(templ, plant));
    QFile::setPermissions(plant, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    rtusim::CpuConfig config;
    config.capabilities = 0x05; // no backup CPU
    rtusim::RtuSimulator sim(config);
    const auto ep = linktest::listenOn(sim, QStringLiteral("127.0.0.121"));
    {
        auto db = platform::db::Connection::open(plant.toStdString());
        db.execute("UPDATE ConfigHW_Cella SET CPU_ridondata = -1 WHERE IndiceCella = 1");
        db.execute("UPDATE COMUNICATIONS SET IP_ADDR_PORT_C1_ETH0 = ?", {ep.address.toStdString()});
    }

    dbpush::CRtuConfDb conf(dir.filePath(QStringLiteral("bin")).toStdString());
    dbpush::RtuConfDbCompiler compiler(conf);
    platform::Settings profile(QStringLiteral("dbpush"));
    profile.setValue("COM/RAS", "NO");
    platform::ras::ScriptedDialer dialer;
    dbpush::CDbpushApp app(compiler, profile, dialer);
    app.port = ep.port;
    platform::ui::MessageBoxHook hook;

    // Answers the program's dialogs: the settings as pre-filled, the identification read and
    // cancelled.
    QString message;
    bool okEnabled = true;
    bool identificationShown = false;
    support::DialogAnswers answers;
    answers.leave(QStringLiteral("CDialogConn"));
    answers.on(QStringLiteral("CIdentification"), [&](QDialog &d) {
        identificationShown = true;
        message = d.findChild<QLabel *>("1038")->text();
        okEnabled = d.findChild<QPushButton *>("1")->isEnabled();
        d.findChild<QPushButton *>("2")->click();
    });
    answers.otherwise(support::DialogAnswers::click(QStringLiteral("1")));
    dbpush::CMainFrame frame(app);
    ASSERT_TRUE(frame.doc().openDb(plant));
    frame.view().OnDownloadDb();

    ASSERT_TRUE(identificationShown) << frame.view().toPlainText().toStdString();
    EXPECT_EQ(message, "Error: Backup CPU not supported");
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(sim.completedDownloads(), 0);
    for (const rtusim::Exchange &e : sim.conversation())
        EXPECT_NE(e.code, 298);
}

// Plants the build must refuse, each for a reason of its own: through the window's Download the
// run stops with message 155, the reason is a whole line in the log view and in <plant>.log,
// and nothing reaches the CPU; Create binary gives the same reason.
struct RefusedPlant
{
    const char *name;
    std::vector<std::string> sql;
    const char *reason;
};

const RefusedPlant kRefused[] = {
    {"BRIX line without its parameter row",
     {"INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, PostoCarta, "
      "idTipoScheda) VALUES (50, 1, 0, 3, 5)",
      "INSERT INTO PROTOCOLS (ID, TYPE) VALUES (7, 4)",
      "INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan) VALUES (7, 50, 0)"},
     "the BRIX line has no parameter row"},
    {"board blob over 32763 bytes",
     {"INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, PostoCarta, "
      "idTipoScheda) VALUES (50, 1, 0, 1, 19)",
      "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1699) "
      "INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI, WTT) SELECT 100000 + i, 100000 + i, "
      "0 FROM n",
      "INSERT INTO PARMS_VOLPEN (ID_PROT, ID_PT) SELECT 50, ID FROM SINGLEPOINTINFORMATION "
      "WHERE ID >= 100000",
      "INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan) VALUES (50, 50, 0)"},
     "at most 32763 fit"},
    {"IEC 1107 polling cycle beyond its word",
     {"INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, PostoCarta, "
      "idTipoScheda) VALUES (70, 1, 0, 2, 34)",
      "INSERT INTO PROTOCOLS (ID, TYPE) VALUES (20, 18)",
      "INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan) VALUES (20, 70, 0)",
      "INSERT INTO PARMS_MODBUS (ID_PROT, POLL) VALUES (20, 1100)"},
     "PARMS_MODBUS, line 20: POLL 1100 gives the polling count 66000, which does not fit its "
     "16-bit field (POLL 0 to 1092)"},
    {"fault recorder without its parameter row",
     {"INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, PostoCarta, "
      "idTipoScheda) VALUES (40, 1, 1, 2, 38)"},
     "the fault recorder has no parameter row"},
    {"IEC 103 measurand slot naming no measured value",
     {"INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, PostoCarta, "
      "idTipoScheda) VALUES (30, 1, 0, 5, 35), (31, 1, 0, 6, 36)",
      "INSERT INTO ParametriScheda_GruppoElkanC (ID_SCHEDA) VALUES (30)",
      "INSERT INTO PROTOCOLS (ID, TYPE) VALUES (8, 17)",
      "INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, DATA, "
      "SER_TYPE) VALUES (8, 30, 0, 19200, 2, 1, 8, 0)",
      "INSERT INTO FRONTEND_103_MST (LINE_ID, LINK_ADDR, COMM_ADDR, RTU_INDX, SELECT_RESP, "
      "EXECUTE_RESP, TIME_SYNC_RESP, CONF_CLOCK_SYNC, COMTRADE_TRANSF_ACTIVE, COMTRADE_DESCR, "
      "TMO_FTRANSF, EOI) VALUES (8, 4, 4, 200, 1, 2, 1, -1, 0, 'Relay A', 30, 1)",
      "INSERT INTO ME_I_103 (ID_LINEA, SLAVE_ADDR, COMM_ADDR, FUN_TYPE, INFO_NUMBER, "
      "ASDU_TYPE, ID_PT_1, GI) VALUES (8, 4, 4, 160, 145, 1, 59, -1)"},
     "ID_PT_1 = 59 names no measured value"},
    {"card in no cell of the plant",
     {"INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, PostoCarta, "
      "idTipoScheda) VALUES (60, NULL, 0, 3, 3)"},
     "Equipaggiamento, card Id_scheda = 60 (subrack 0, slot 3): IndiceCella NULL is not a "
     "cell of the plant"},
    {"card in a cell a one-cell plant lacks",
     {"INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, PostoCarta, "
      "idTipoScheda) VALUES (61, 2, 0, 4, 3)",
      "INSERT INTO OCCUPAZIONEPOSIZIONEPUNTI (ID_SCHEDA, POSIZIONE) VALUES (61, 7)"},
     "Equipaggiamento, card Id_scheda = 61 (subrack 0, slot 4): IndiceCella 2 is not a "
     "cell of the plant"},
    {"calculated point with 17 contributors",
     {"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 17) "
      "INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, WTT, TIPOPUNTO) SELECT i, 0, 10 FROM n",
      "INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, WTT, TIPOPUNTO) VALUES (110, 0, 2)",
      "INSERT INTO DigitaleCalcolato (IndiceDigCalc, IndiceSPI, OperatoreBool, IndiceCella) "
      "SELECT 1, ID, 0, 1 FROM SINGLEPOINTINFORMATION WHERE INDICESPI = 110",
      "INSERT INTO Contribuenti_DigitaleCalcolato (IndiceDigCalc, ID_SPI) SELECT 1, ID FROM "
      "SINGLEPOINTINFORMATION WHERE INDICESPI <= 17",
      "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, TREAT, DATASET_ID, AUTOM_INDX) SELECT "
      "INDICESPI, 0, 1, 0, 0 FROM SINGLEPOINTINFORMATION"},
     "DigitaleCalcolato, IndiceSPI = 110: 17 contributors, a calculated point takes at most 16"},
    {"time zone beyond its byte",
     {"UPDATE Parametri_Generali SET Fuso_Orario = 200"},
     "Fuso_Orario 200.000000 does not fit the time zone field (hours -128 to 127)"},
    {"measured value whose filter is not a number",
     {"INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, PostoCarta, "
      "idTipoScheda) VALUES (10, 1, 0, 3, 3)",
      "INSERT INTO QueryTM_Analogica (IndiceMNV, WTT, Descrizione, TipoPunto, ID_scheda, "
      "Posizione, DescrUnitTecno, FondoScalaSupUnitTecno, FondoScalaInfUnitTecno, "
      "TMA_TipoFondoscala, TMAFds_Corrente, TMA_AllarmeAltoValore, TMA_PreAllarmeAltoValore, "
      "TMA_PreAllarmeBassoValore, TMA_AllarmeBassoValore, TMA_Isteresi, TMA_FiltroAll, "
      "TMA_Supervis0, TMA_DataReduction) VALUES (800, 0, 'Tensione', 0, 10, 20, 'kV', 100.0, "
      "0.0, 1, 8, -1.0, -1.0, -1.0, -1.0, 0.0, 1.0, 50.0, 100000.0)",
      "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, TREAT, DATASET_ID, AUTOM_INDX) VALUES "
      "(800, 0, 1, 0, 0)"},
     "IndiceMNV = 800: TMA_DataReduction 100000.000000 does not fit its field"},
};

class RefusedPlantTest : public testing::TestWithParam<RefusedPlant>
{
};

TEST_P(RefusedPlantTest, DownloadAndCreateBinaryRefuseItWithTheReason)
{
    QTemporaryDir dir;
    qputenv("VRNO_SETTINGS_DIR", dir.filePath(QStringLiteral("settings")).toUtf8());
    const QString templ = QString::fromStdString(support::stageDir() + "/Template/rtu.mdb");
    if (!QFileInfo::exists(templ))
        SKIP_UNLESS_CI() << "template database not built";
    const QString plant = dir.filePath(QStringLiteral("ImpiantiRTU/plant.mdb"));
    ASSERT_NO_FATAL_FAILURE(linktest::makePlantTree(dir, plant, GetParam().sql));

    linktest::DownloadRig rig(dir.filePath(QStringLiteral("bin")), QStringLiteral("127.0.0.124"));
    rtusim::RtuSimulator &sim = rig.sim;
    dbpush::CDbpushApp &app = rig.app;
    app.chooseFile = [&dir](QWidget *, dbpush::CDbpushApp::FileDialog, const QString &) {
        return dir.filePath(QStringLiteral("saved.tgz"));
    };
    platform::ui::MessageBoxHook hook;
    dbpush::CMainFrame frame(app);
    const std::string reason = GetParam().reason;
    const auto log = [&] {
        return linktest::readFile(dir.filePath(QStringLiteral("ImpiantiRTU/plant.log")))
            .toStdString();
    };
    for (const bool packageOnly : {false, true}) {
        SCOPED_TRACE(packageOnly ? "Create binary" : "Download");
        hook.clear();
        ASSERT_TRUE(frame.doc().openDb(plant));
        if (packageOnly)
            frame.view().OnCreateBinaryDb();
        else
            frame.view().OnDownloadDb();
        const QStringList texts = support::boxTexts(hook);
        EXPECT_EQ(texts.last(), "Error building binary database") << texts.join(u'|').toStdString();
        const std::string view = frame.view().toPlainText().toStdString();
        // Each reason ends its message, and each message is a line of its own.
        EXPECT_NE(view.find(reason + "\n"), std::string::npos) << view;
        const std::string written = log();
        EXPECT_NE(written.find(reason + "\n"), std::string::npos) << written;
        EXPECT_NE(written.find("Compilation Error\n"), std::string::npos) << written;
        EXPECT_EQ(written.find("Compilation Ok"), std::string::npos) << written;
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("ImpiantiRTU/plant.bin"))));
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("saved.tgz"))));
        EXPECT_EQ(app.GetDbState(), 0);
    }
    EXPECT_EQ(sim.connections(), 0);
}

INSTANTIATE_TEST_SUITE_P(Plants, RefusedPlantTest, testing::ValuesIn(kRefused),
                         [](const auto &info) { return std::to_string(info.index); });

// The first "&Open Db..." of a run, before any plant was open, starts in the plants folder
// beside the program's, not in whatever folder the program was started from.
TEST(RealCompilerOpenDb, TheFirstOpenStartsInThePlantsFolder)
{
    QTemporaryDir dir;
    qputenv("VRNO_SETTINGS_DIR", dir.filePath(QStringLiteral("settings")).toUtf8());
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("bin"))));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("ImpiantiRTU"))));
    dbpush::CRtuConfDb conf(dir.filePath(QStringLiteral("bin")).toStdString());
    dbpush::RtuConfDbCompiler compiler(conf);
    platform::Settings profile(QStringLiteral("dbpush"));
    platform::ras::ScriptedDialer dialer;
    dbpush::CDbpushApp app(compiler, profile, dialer);
    QStringList folders;
    app.chooseFile = [&folders](QWidget *, dbpush::CDbpushApp::FileDialog kind,
                                const QString &folder) {
        if (kind == dbpush::CDbpushApp::FileDialog::OpenDb)
            folders << QDir(folder).absolutePath();
        return QString(); // cancelled
    };
    platform::ui::MessageBoxHook hook;
    dbpush::CMainFrame frame(app);
    frame.doc().OnOpenDb();
    ASSERT_EQ(folders.size(), 1);
    EXPECT_EQ(folders[0], QDir(dir.filePath(QStringLiteral("ImpiantiRTU"))).absolutePath());
    EXPECT_TRUE(hook.boxes().empty());
    EXPECT_EQ(app.GetDbState(), 0);
}

} // namespace
