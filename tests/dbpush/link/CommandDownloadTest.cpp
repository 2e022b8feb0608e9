// The command tables through the window's "Do&wnload db" to a simulated CPU: the fixture plant
// of every command kind reaches the CPU; an ending point answered No in the question box stops
// the run with the compile message and sends nothing.
#include "DownloadRig.h"
#include "LinkTestSupport.h"

#include "dbpush/link/CDbpushDoc.h"
#include "dbpush/link/CDbpushView.h"
#include "dbpush/link/CMainFrame.h"
#include "dbpush/points/CommandPlant.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBoxHook.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <string>
#include "support/BuildPaths.h"

namespace {

struct PlantTree
{
    QTemporaryDir dir;
    QString plant;
    std::unique_ptr<platform::db::Connection> db;

    bool make()
    {
        qputenv("VRNO_SETTINGS_DIR", dir.filePath(QStringLiteral("settings")).toUtf8());
        const QString templ = QString::fromStdString(support::stageDir() + "/Template/rtu.mdb");
        plant = dir.filePath(QStringLiteral("ImpiantiRTU/plant.mdb"));
        if (!QDir().mkpath(dir.filePath(QStringLiteral("bin"))) ||
            !QDir().mkpath(dir.filePath(QStringLiteral("ImpiantiRTU/conf61850"))) ||
            !QFile::copy(templ, plant))
            return false;
        QFile::setPermissions(plant, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        db = std::make_unique<platform::db::Connection>(
            platform::db::Connection::open(plant.toStdString()));
        return true;
    }
    void exec(const std::string &sql) { db->execute(sql); }
};

TEST(CommandDownload, EveryCommandKindReachesTheCpu)
{
    PlantTree tree;
    ASSERT_TRUE(tree.make());
    command_test::addCommandPlant(tree);
    tree.db.reset();

    linktest::DownloadRig rig(tree.dir.filePath(QStringLiteral("bin")),
                              QStringLiteral("127.0.0.130"));
    platform::ui::MessageBoxHook hook;
    dbpush::CMainFrame frame(rig.app);
    ASSERT_TRUE(frame.doc().openDb(tree.plant));
    frame.view().OnDownloadDb();
    for (const auto &b : hook.boxes())
        EXPECT_NE(b.icon, platform::ui::Icon::Question) << b.text.toStdString();
    ASSERT_EQ(rig.sim.completedDownloads(), 1) << frame.view().toPlainText().toStdString();
    const QByteArray image =
        linktest::readFile(tree.dir.filePath(QStringLiteral("ImpiantiRTU/plant.bin")));
    ASSERT_GT(image.size(), 224);
    // Two monitor tables and nine command tables; the follow-up table beside the automation.
    EXPECT_EQ((static_cast<std::uint8_t>(image[221]) << 8) | static_cast<std::uint8_t>(image[222]),
              11);
    EXPECT_EQ((static_cast<std::uint8_t>(image[223]) << 8) | static_cast<std::uint8_t>(image[224]),
              1);
}

TEST(CommandDownload, EndingPointAnsweredNoStopsTheRun)
{
    PlantTree tree;
    ASSERT_TRUE(tree.make());
    tree.exec("INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, PostoCarta, "
              "idTipoScheda) VALUES (10, 1, 0, 3, 3)");
    tree.exec("INSERT INTO QueryTS_1contatto (IndiceSC, Descrizione, TipoPunto, Zona, AsduType, "
              "Trattamento, Trigger, AutomationIndex, Modalita, WTT, ShortPulse, LongPulse, "
              "Posizione, ID_scheda) VALUES (300, 'Apertura', 0, 0, 3, 0, 0, 812, 1, 0, 0.5, 1.0, "
              "4, 10)");
    tree.exec("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, TREAT, DATASET_ID, AUTOM_INDX) "
              "VALUES (300, 0, 4300, 1, 0, 0)");
    tree.db.reset();

    linktest::DownloadRig rig(tree.dir.filePath(QStringLiteral("bin")),
                              QStringLiteral("127.0.0.131"));
    QStringList questions;
    platform::ui::MessageBoxHook hook([&questions](const platform::ui::ShownBox &box) {
        if (box.icon != platform::ui::Icon::Question)
            return platform::ui::defaultAnswer(box.buttons);
        questions << box.text;
        return platform::ui::Answer::No;
    });
    dbpush::CMainFrame frame(rig.app);
    ASSERT_TRUE(frame.doc().openDb(tree.plant));
    frame.view().OnDownloadDb();
    EXPECT_EQ(questions, QStringList{QStringLiteral(
                             "Double Point WTT 812 not defined. Command ended by timeout?")});
    const std::string view = frame.view().toPlainText().toStdString();
    EXPECT_NE(view.find("Double Point 812 not defined for ending command."), std::string::npos)
        << view;
    const std::string log =
        linktest::readFile(tree.dir.filePath(QStringLiteral("ImpiantiRTU/plant.log")))
            .toStdString();
    EXPECT_NE(log.find("Compilation Error\n"), std::string::npos) << log;
    EXPECT_EQ(rig.sim.connections(), 0);
    EXPECT_FALSE(QFileInfo::exists(tree.dir.filePath(QStringLiteral("ImpiantiRTU/plant.bin"))));
}

} // namespace
