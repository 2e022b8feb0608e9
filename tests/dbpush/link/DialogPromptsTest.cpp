// The session asking its questions through the program's own dialogs, answered as an engineer
// would when each dialog shows.
#include "LinkTestSupport.h"

#include "dbpush/link/CDialogConn.h"
#include "dbpush/link/CRASRtu.h"
#include "dbpush/link/DialogPrompts.h"
#include "platform/ras/ScriptedDialer.h"
#include "platform/settings/Settings.h"
#include "platform/ui/MessageBoxHook.h"
#include "support/ModalHelper.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace {

TEST(DialogPromptsTest, SettingsIdentificationAndAuthenticationDialogsDriveTheSession)
{
    QTemporaryDir dir;
    qputenv("VRNO_SETTINGS_DIR", dir.path().toUtf8());
    rtusim::RtuSimulator sim;
    const auto ep = linktest::listenOn(sim, QStringLiteral("127.0.0.70"));
    const QString package = dir.filePath(QStringLiteral("compressed.tgz"));
    linktest::writeFile(package, linktest::patternBytes(3000));

    platform::Settings profile(QStringLiteral("dbpush"));
    profile.setValue("COM/RAS", "NO");
    dbpush::DialogPrompts::PlantFacts facts;
    QHostAddress a(ep.address);
    facts.cpuAddresses[0] = a.toIPv4Address();
    dbpush::DialogPrompts prompts(facts, profile);
    dbpush::LinkSettings link;
    platform::ras::ScriptedDialer dialer;
    dbpush::CRASRtu ras(dialer);
    platform::ui::MessageBoxHook hook;
    // Each dialog of the session answered once it shows: the credentials typed, then Ok.
    auto answers = std::make_unique<support::DialogAnswers>();
    answers->on(QStringLiteral("CAuth"), [](QDialog &d) {
        d.findChild<QLineEdit *>("1042")->setText("admin");
        d.findChild<QLineEdit *>("1043")->setText("pw");
        d.findChild<QPushButton *>("1")->click();
    });
    answers->leave(QStringLiteral("CDialogConn"));
    answers->otherwise(support::DialogAnswers::click(QStringLiteral("1")));

    dbpush::CDialogConn::Environment env;
    env.link = &link;
    env.prompts = &prompts;
    env.dialUp = &ras;
    env.packagePath = package;
    env.port = ep.port;
    dbpush::CDialogConn dlg(nullptr, dbpush::CDialogConn::IdentifyThenDownload, env);
    QSignalSpy completed(&dlg, &dbpush::CDialogConn::downloadCompleted);
    dlg.show();
    const bool done = completed.wait(10000);
    const QStringList seen = answers->seen();
    answers.reset();
    ASSERT_TRUE(done);
    EXPECT_EQ(seen, (QStringList{"CConfCom", "CIdentification", "CAuth"}));
    EXPECT_EQ(sim.archive().size(), 3000);
    EXPECT_EQ(sim.lastAuthentication().left(7), QByteArray("admin\0\0", 7));
    EXPECT_EQ(sim.lastAuthentication().mid(10, 2), QByteArray("pw"));
    EXPECT_EQ(profile.value("COM/IPADDRA").toString(), ep.address);
    dlg.reject();
}

} // namespace
