// The download through the real compile object: the template plant, bare and with a point,
// compiled, imaged, packed and sent to a simulated CPU.
#include "LinkTestSupport.h"

#include "dbpush/compiler/CRtuConfDb.h"
#include "dbpush/link/CDbpushApp.h"
#include "dbpush/link/CDbpushDoc.h"
#include "dbpush/link/CDbpushView.h"
#include "dbpush/link/CDialogConn.h"
#include "dbpush/link/CMainFrame.h"
#include "dbpush/link/RtuConfDbCompiler.h"
#include "dbpush/sections/PlantSections.h"
#include "platform/db/Connection.h"
#include "platform/ras/ScriptedDialer.h"
#include "platform/settings/Settings.h"
#include "platform/ui/MessageBoxHook.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <string>
#include <vector>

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
    const QString templ = QStringLiteral(VRNO_STAGE_DIR "/Template/rtu.mdb");
    if (!QFileInfo::exists(templ))
        GTEST_SKIP() << "template database not built";
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("bin"))));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("ImpiantiRTU/conf61850"))));
    const QString plant = dir.filePath(QStringLiteral("ImpiantiRTU/plant.mdb"));
    ASSERT_TRUE(QFile::copy(templ, plant));
    QFile::setPermissions(plant, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    {
        auto db = platform::db::Connection::open(plant.toStdString());
        for (const std::string &sql : GetParam().sql)
            db.execute(sql);
    }

    rtusim::RtuSimulator sim;
    const auto ep = linktest::listenOn(sim, QStringLiteral("127.0.0.120"));
    dbpush::CRtuConfDb conf(dir.filePath(QStringLiteral("bin")).toStdString(),
                            dbpush::PlantSections());
    dbpush::RtuConfDbCompiler compiler(conf);
    platform::Settings profile(QStringLiteral("dbpush"));
    platform::ras::ScriptedDialer dialer;
    linktest::ScriptedPrompts prompts;
    dbpush::LinkChoice c;
    c.slip = false;
    c.cpuA = true;
    c.addressA = ep.address;
    prompts.link = c;
    dbpush::CDbpushApp app(compiler, profile, dialer);
    app.prompts = &prompts;
    app.port = ep.port;
    app.connectionDialogHook = [](dbpush::CDialogConn &conn) {
        for (auto sig : {&dbpush::CDialogConn::downloadCompleted})
            QObject::connect(&conn, sig, &conn,
                             [&conn] { QTimer::singleShot(0, &conn, &QDialog::reject); });
        QObject::connect(&conn, &dbpush::CDialogConn::sessionFailed, &conn,
                         [&conn] { QTimer::singleShot(0, &conn, &QDialog::reject); });
    };
    platform::ui::MessageBoxHook hook;
    dbpush::CMainFrame frame(app);
    ASSERT_TRUE(frame.doc().openDb(plant));
    frame.view().OnDownloadDb();
    QStringList texts;
    for (const auto &b : hook.boxes())
        texts << b.text;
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
    std::uint16_t crc = 0;
    for (qsizetype i = 0; i < image.size() - 2; ++i) {
        crc ^= static_cast<std::uint8_t>(image[i]);
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001)
                            : static_cast<std::uint16_t>(crc >> 1);
    }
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
    const QString templ = QStringLiteral(VRNO_STAGE_DIR "/Template/rtu.mdb");
    if (!QFileInfo::exists(templ))
        GTEST_SKIP() << "template database not built";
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
        db.execute("UPDATE COMUNICATIONS SET IP_ADDR_PORT_C1_ETH0 = ?",
                   {ep.address.toStdString()});
    }

    dbpush::CRtuConfDb conf(dir.filePath(QStringLiteral("bin")).toStdString(),
                            dbpush::PlantSections());
    dbpush::RtuConfDbCompiler compiler(conf);
    platform::Settings profile(QStringLiteral("dbpush"));
    profile.setValue("COM/RAS", "NO");
    platform::ras::ScriptedDialer dialer;
    dbpush::CDbpushApp app(compiler, profile, dialer);
    app.port = ep.port;
    platform::ui::MessageBoxHook hook;

    // Answers the program's dialogs: the settings as pre-filled, the identification read and
    // cancelled.
    struct Driver : QObject
    {
        QString message;
        bool okEnabled = true;
        bool identificationShown = false;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            auto *dlg = qobject_cast<QDialog *>(o);
            if (e->type() != QEvent::Show || !dlg || dlg->objectName() == "CDialogConn")
                return false;
            QTimer::singleShot(0, dlg, [this, dlg] {
                if (dlg->objectName() == "CIdentification") {
                    identificationShown = true;
                    message = dlg->findChild<QLabel *>("1038")->text();
                    okEnabled = dlg->findChild<QPushButton *>("1")->isEnabled();
                    dlg->findChild<QPushButton *>("2")->click();
                    return;
                }
                dlg->findChild<QPushButton *>("1")->click();
            });
            return false;
        }
    } driver;
    qApp->installEventFilter(&driver);
    dbpush::CMainFrame frame(app);
    ASSERT_TRUE(frame.doc().openDb(plant));
    frame.view().OnDownloadDb();
    qApp->removeEventFilter(&driver);

    ASSERT_TRUE(driver.identificationShown) << frame.view().toPlainText().toStdString();
    EXPECT_EQ(driver.message, "Error: Backup CPU not supported");
    EXPECT_FALSE(driver.okEnabled);
    EXPECT_EQ(sim.completedDownloads(), 0);
    for (const rtusim::Exchange &e : sim.conversation())
        EXPECT_NE(e.code, 298);
}

} // namespace
