// linkwatch as the user runs it: the connection dialog and its profile, the main dialog's rack
// buttons, rack, card and CPU windows against the simulated RTU, and the ends of the link.
#include "MonitorTestSupport.h"

#include "linkwatch/ui/CCardStatusDlg.h"
#include "linkwatch/ui/CCommSetupDlg.h"
#include "linkwatch/ui/CCpuDlg.h"
#include "linkwatch/ui/CLinkwatchDlg.h"
#include "linkwatch/ui/CRackDlg.h"
#include "linkwatch/ui/CSerialCardDlg.h"
#include "platform/ras/ScriptedDialer.h"
#include "platform/settings/Settings.h"
#include "platform/ui/MessageBoxHook.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include "support/BuildPaths.h"

using namespace linkwatch;
using monitortest::waitFor;

namespace {

// Each test gets a profile folder of its own.
class LinkwatchWindows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_profileDir.isValid());
        qputenv("VRNO_SETTINGS_DIR", m_profileDir.path().toUtf8());
    }

    QString profileValue(const QString &key)
    {
        return platform::Settings(QStringLiteral("linkwatch")).value(key).toString();
    }

    // Runs the action on the connection dialog once it is up, typing as a user would.
    static void onSetupDialog(std::function<void(CCommSetupDlg *)> action)
    {
        auto *timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [timer, action] {
            auto *dialog = qobject_cast<CCommSetupDlg *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            timer->stop();
            timer->deleteLater();
            action(dialog);
        });
        timer->start();
    }

    static void chooseEthernet(CCommSetupDlg *d, const QString &address)
    {
        d->findChild<QRadioButton *>(QStringLiteral("1002"))->click();
        auto *edit = d->findChild<QLineEdit *>(QStringLiteral("1000"));
        edit->clear();
        QTest::keyClicks(edit, address);
        d->findChild<QPushButton *>(QStringLiteral("1"))->click();
    }

    // Every address the program could reach, the built-in ones included, is the test's own.
    static LinkwatchConfig loopbackConfig(const QString &address, quint16 port = 6670)
    {
        LinkwatchConfig config;
        config.slipPeer = address;
        config.defaultAddress = address;
        config.port = port;
        return config;
    }

    static QString outputDir()
    {
        const QString dir = QString::fromStdString(support::binaryDir() + "/test-output/linkwatch");
        QDir().mkpath(dir);
        return dir;
    }

    QTemporaryDir m_profileDir;
};

rtusim::MonitorConfig demoRtu()
{
    rtusim::MonitorConfig c;
    c.slotStatus[0] = {3, 3, 0x0003};             // Haspel
    c.slotStatus[1] = {6, 6, 0x0003};             // Rostig
    c.slotStatus[2] = {5, 5, 0x0403};             // Elkan master
    c.slotStatus[3] = {11, 11, 0x0203};           // Sallem with an A/D fault
    c.slotStatus[4] = {3, 4, 0x0003};             // Haspel configured, Firket equipped
    c.slotStatus[5] = {22, 22, 0x0003};           // Frenn+ETH
    c.slotStatus[6] = {8, 0, 0x0000};             // Velmar configured, not equipped
    c.slotStatus[7] = {21, 21, 0x0003};           // rack 1: Yorvel
    c.slotStatus[8] = {10, 10, 0x000B};           // rack 1: Dunsel without configuration
    c.cpuA = 0x60;
    c.cpuB = 0x40 | 0x04;                         // CPU B with a RAM alarm
    c.power = 0x20 | 0x10 | 0x08;                 // supply 2 present but not sound
    // Haspel card 0: points 0..15 configured, 0, 3 and 9 closed.
    QByteArray haspel = monitortest::cardData(50);
    haspel[34] = 0x09;
    haspel[35] = 0x02;
    haspel[42] = static_cast<char>(0xFF);
    haspel[43] = static_cast<char>(0xFF);
    c.cardData[0] = haspel;
    // Rostig card 1: channels 0 and 1 configured, -200 and 1234.
    QByteArray rostig = monitortest::cardData(103);
    rostig[34] = 0x38;
    rostig[35] = static_cast<char>(0xFF);
    rostig[36] = static_cast<char>(0xD2);
    rostig[37] = 0x04;
    rostig[98] = 0x03;
    rostig[102] = 0x01;
    c.cardData[1] = rostig;
    QByteArray elkan(116, '\0');
    elkan[34] = 'I';
    elkan.replace(35, 6, "ELK-4L");
    elkan.replace(51, 5, "3.2.1");
    c.cardData[2] = elkan;
    c.cpuDetail['A'] = QByteArray("17/12/2026 03:00:00");
    return c;
}

TEST_F(LinkwatchWindows, RemembersTheLinkChoiceAndRefusesAnIncompleteAddress)
{
    rtusim::MonitorSimulator sim(demoRtu());
    const auto at = monitortest::listenOn(sim, QStringLiteral("127.0.0.182"));
    platform::ui::MessageBoxHook boxes;
    const LinkwatchConfig config = loopbackConfig(at.address, at.port);

    {
        platform::ras::ScriptedDialer dialer;
        // First start: SLIP offered with the address control inactive; refuse an address
        // with an empty field, then connect over Ethernet.
        CLinkwatchDlg dialog(dialer, config);
        bool sawSlip = false, addressDisabled = false;
        onSetupDialog([&](CCommSetupDlg *d) {
            sawSlip = d->findChild<QRadioButton *>(QStringLiteral("1001"))->isChecked();
            addressDisabled = !d->findChild<QLineEdit *>(QStringLiteral("1000"))->isEnabled();
            chooseEthernet(d, QStringLiteral("127.0..182"));
            EXPECT_TRUE(d->isVisible()) << "an incomplete address keeps the dialog open";
            EXPECT_TRUE(profileValue(QStringLiteral("COM/RAS")).isEmpty());
            chooseEthernet(d, QStringLiteral("127.0.0.182"));
        });
        EXPECT_TRUE(dialog.OnInitDialog());
        EXPECT_TRUE(sawSlip);
        EXPECT_TRUE(addressDisabled);
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Invalid IP Address"));
        EXPECT_EQ(boxes.boxes()[0].icon, platform::ui::Icon::Error);
        EXPECT_EQ(profileValue(QStringLiteral("COM/RAS")), QStringLiteral("NO"));
        EXPECT_EQ(profileValue(QStringLiteral("COM/IPADDR")), QStringLiteral("127.0.0.182"));
        EXPECT_TRUE(dialer.calls().isEmpty()) << "Ethernet dials nothing";
        ASSERT_TRUE(waitFor([&] { return sim.statusRequests() >= 1; }));
        dialog.findChild<QPushButton *>(QStringLiteral("1"))->click();
        EXPECT_EQ(dialog.LinkState(), CLinkwatchDlg::kLinkDown);
    }
    {
        // Second start: Ethernet and the address offered again; choose SLIP this time.
        platform::ras::ScriptedDialer dialer;
        CLinkwatchDlg dialog(dialer, config);
        QString offered;
        onSetupDialog([&](CCommSetupDlg *d) {
            EXPECT_TRUE(d->findChild<QRadioButton *>(QStringLiteral("1002"))->isChecked());
            offered = d->findChild<QLineEdit *>(QStringLiteral("1000"))->text();
            d->findChild<QRadioButton *>(QStringLiteral("1001"))->click();
            EXPECT_FALSE(d->findChild<QLineEdit *>(QStringLiteral("1000"))->isEnabled());
            d->findChild<QPushButton *>(QStringLiteral("1"))->click();
        });
        EXPECT_TRUE(dialog.OnInitDialog());
        EXPECT_EQ(offered, QStringLiteral("127.0.0.182"));
        EXPECT_EQ(dialog.PeerAddress(), QStringLiteral("127.0.0.182"));
        EXPECT_EQ(dialer.calls(), QStringList{QStringLiteral("dial SLIP RTU")});
        EXPECT_EQ(profileValue(QStringLiteral("COM/RAS")), QStringLiteral("YES"));
        EXPECT_EQ(profileValue(QStringLiteral("COM/IPADDR")), QString());
        dialog.findChild<QPushButton *>(QStringLiteral("1"))->click();
    }
    {
        // After SLIP, Ethernet offers an empty address, not the built-in one.
        platform::ras::ScriptedDialer dialer;
        CLinkwatchDlg dialog(dialer, config);
        QString offered = QStringLiteral("unset");
        onSetupDialog([&](CCommSetupDlg *d) {
            d->findChild<QRadioButton *>(QStringLiteral("1002"))->click();
            offered = d->findChild<QLineEdit *>(QStringLiteral("1000"))->text();
            chooseEthernet(d, QStringLiteral("127.0.0.182"));
        });
        EXPECT_TRUE(dialog.OnInitDialog());
        EXPECT_EQ(offered, QString());
        dialog.findChild<QPushButton *>(QStringLiteral("1"))->click();
    }
}

TEST_F(LinkwatchWindows, AFailedConnectionShowsBothMessagesAndLeavesTheRacksDisabled)
{
    // Nothing listens on this address.
    platform::ras::ScriptedDialer dialer;
    platform::ui::MessageBoxHook boxes;
    CLinkwatchDlg dialog(dialer, loopbackConfig(QStringLiteral("127.0.0.183")));
    onSetupDialog([&](CCommSetupDlg *d) { chooseEthernet(d, QStringLiteral("127.0.0.183")); });
    EXPECT_FALSE(dialog.OnInitDialog());
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_TRUE(boxes.boxes()[0].text.startsWith(QStringLiteral("Connect error: ")));
    EXPECT_EQ(boxes.boxes()[1].text, QStringLiteral("CONNECTION FAILED"));
    EXPECT_TRUE(dialog.isVisible());
    for (int rack = 0; rack < 16; ++rack)
        EXPECT_FALSE(dialog.RackButton(rack)->isEnabled()) << rack;
}

TEST_F(LinkwatchWindows, ShowsRacksCardsAndCpusAsTheRtuReportsThem)
{
    rtusim::MonitorSimulator sim(demoRtu());
    const auto at = monitortest::listenOn(sim, QStringLiteral("127.0.0.184"));
    platform::ras::ScriptedDialer dialer;
    platform::ui::MessageBoxHook boxes;
    CLinkwatchDlg dialog(dialer, loopbackConfig(at.address, at.port));
    // A clock that moves on ten seconds at every look: every periodic card is due at once.
    dialog.Session().setClock([t = qint64(0)]() mutable { return t += 10; });
    onSetupDialog([&](CCommSetupDlg *d) { chooseEthernet(d, at.address); });
    ASSERT_TRUE(dialog.OnInitDialog());
    ASSERT_TRUE(waitFor([&] { return sim.statusRequests() >= 2; }));

    // Rack buttons: base rack faulty (CPU B alarm), rack 1 mismatch-free but with an
    // unconfigured card (shown Ok), racks 2..15 absent and disabled.
    EXPECT_EQ(dialog.ShownRackState(0), UnitState::Fault);
    EXPECT_EQ(dialog.RackButton(0)->property("picture").toInt(), 150);
    EXPECT_EQ(dialog.ShownRackState(1), UnitState::Ok);
    EXPECT_EQ(dialog.RackButton(1)->property("picture").toInt(), 132);
    EXPECT_TRUE(dialog.RackButton(1)->isEnabled());
    EXPECT_FALSE(dialog.RackButton(2)->isEnabled());
    dialog.grab().save(QDir(outputDir()).filePath(QStringLiteral("main-dialog.png")));

    // The base rack window.
    dialog.RackButton(0)->click();
    ASSERT_EQ(dialog.RackWindows().size(), 2u);
    CRackDlg *base = dialog.RackWindows()[1];
    ASSERT_NE(base, nullptr) << "the higher free place takes the first window";
    EXPECT_EQ(base->windowTitle(), QStringLiteral("Base Rack"));
    ASSERT_TRUE(waitFor([&] { return base->ShownPicture(1001) != 0; }));
    struct Shown
    {
        int control;
        int picture;
    };
    const Shown shown[] = {{1001, 162}, {1003, 162}, {1004, 181}, {1005, 185}, {1006, 168},
                           {1007, 193}, {1008, 169}, {1010, 164}, {1011, 171}, {1009, 163},
                           {1012, 165}, {1013, 167}};
    for (const Shown &s : shown)
        EXPECT_EQ(base->ShownPicture(s.control), s.picture) << s.control;
    EXPECT_EQ(base->findChild<QLabel *>(QStringLiteral("1312"))->text(), QStringLiteral("Elkan Master"));
    EXPECT_EQ(base->findChild<QLabel *>(QStringLiteral("1318"))->text(), QStringLiteral("Master"));
    EXPECT_EQ(base->findChild<QLabel *>(QStringLiteral("1319"))->text(), QStringLiteral("Slave"));
    EXPECT_FALSE(base->findChild<QLabel *>(QStringLiteral("1028"))->isVisible());
    base->grab().save(QDir(outputDir()).filePath(QStringLiteral("rack-base.png")));

    // Extension rack 1.
    dialog.RackButton(1)->click();
    CRackDlg *ext = dialog.RackWindows()[0];
    ASSERT_NE(ext, nullptr);
    EXPECT_EQ(ext->windowTitle(), QStringLiteral("Extension 1 Rack"));
    ASSERT_TRUE(waitFor([&] { return ext->ShownPicture(1001) != 0; }));
    EXPECT_EQ(ext->ShownPicture(1001), 162);
    EXPECT_EQ(ext->ShownPicture(1003), 169) << "a card without configuration shows as faulty";
    EXPECT_EQ(ext->ShownPicture(1004), 0);
    ext->grab().save(QDir(outputDir()).filePath(QStringLiteral("rack-extension-1.png")));
    // A third rack window is not opened.
    dialog.RackButton(0)->click();
    EXPECT_EQ(std::count(dialog.RackWindows().begin(), dialog.RackWindows().end(), nullptr), 0);

    // Clicks on the base rack: a mismatch, a card not equipped, an unconfigured card.
    boxes.clear();
    QTest::mouseClick(ext->Control(1003), Qt::LeftButton);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Card 9\nNo Configuration"));
    QTest::mouseClick(base->Control(1008), Qt::LeftButton);
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.boxes()[1].text, QStringLiteral("Card 7\nis in configuration but is Not Equipped"));

    // Card windows: Haspel, Rostig and the Elkan serial card; a fourth is not opened.
    QTest::mouseClick(base->Control(1001), Qt::LeftButton);
    QTest::mouseClick(base->Control(1003), Qt::LeftButton);
    QTest::mouseClick(base->Control(1004), Qt::LeftButton);
    ASSERT_EQ(dialog.CardWindows().size(), 3u);
    QTest::mouseClick(base->Control(1005), Qt::LeftButton);
    EXPECT_EQ(dialog.CardWindows().size(), 3u);
    EXPECT_EQ(dialog.Session().RequestCount(), 3);
    auto *haspel = qobject_cast<CCardStatusDlg *>(dialog.CardWindows()[0]);
    auto *rostig = qobject_cast<CCardStatusDlg *>(dialog.CardWindows()[1]);
    auto *elkan = qobject_cast<CSerialCardDlg *>(dialog.CardWindows()[2]);
    ASSERT_TRUE(haspel && rostig && elkan);
    ASSERT_TRUE(waitFor([&] {
        return haspel->ShownPicture(1036) != 0 && rostig->ControlLabel(1042)->text() == "1234" &&
               !elkan->findChild<QLineEdit *>(QStringLiteral("1362"))->text().isEmpty();
    }));
    EXPECT_EQ(haspel->windowTitle(), QStringLiteral("Base Rack - Card 1 Haspel"));
    // Points 0 and 3 closed, 1 open: cells NN, FF and LL of connector A.
    EXPECT_EQ(haspel->ShownPicture(1036), 157);
    EXPECT_EQ(haspel->ShownPicture(1034), 158);
    EXPECT_EQ(haspel->ShownPicture(1041), 157);
    EXPECT_EQ(haspel->ShownPicture(1229), 0) << "point 32 is not configured";
    EXPECT_EQ(haspel->ControlLabel(1291)->text(), QStringLiteral("BOOTFW001"));
    EXPECT_EQ(haspel->ControlLabel(1294)->text(), QStringLiteral("2.01    "));
    EXPECT_EQ(haspel->ShownPicture(1298), 161);
    EXPECT_TRUE(haspel->ControlLabel(1301)->isHidden()) << "a Haspel has no A/D row";
    EXPECT_EQ(rostig->ControlLabel(1038)->text(), QStringLiteral("-200"));
    EXPECT_EQ(rostig->ControlLabel(1101)->text(), QStringLiteral("NN-LL"));
    EXPECT_EQ(rostig->ShownPicture(1315), 157);
    EXPECT_EQ(rostig->ShownPicture(1316), 158);
    EXPECT_EQ(elkan->findChild<QLineEdit *>(QStringLiteral("1362"))->text(), QStringLiteral("ELK-4L"));
    EXPECT_EQ(elkan->findChild<QLineEdit *>(QStringLiteral("1363"))->text(), QStringLiteral("3.2.1"));
    EXPECT_EQ(elkan->findChild<QLineEdit *>(QStringLiteral("1368"))->text(), QStringLiteral("Elkan Type"));
    haspel->grab().save(QDir(outputDir()).filePath(QStringLiteral("card-haspel.png")));
    rostig->grab().save(QDir(outputDir()).filePath(QStringLiteral("card-rostig.png")));
    elkan->grab().save(QDir(outputDir()).filePath(QStringLiteral("card-elkan.png")));

    // Esc and the close box free the place as "OK" does, with the request.
    QTest::keyClick(rostig, Qt::Key_Escape);
    EXPECT_EQ(dialog.CardWindows().size(), 2u);
    EXPECT_EQ(dialog.Session().RequestCount(), 2);
    elkan->close();
    EXPECT_EQ(dialog.CardWindows().size(), 1u);
    EXPECT_EQ(dialog.Session().RequestCount(), 1);
    QTest::mouseClick(base->Control(1003), Qt::LeftButton);
    EXPECT_EQ(dialog.CardWindows().size(), 2u) << "the freed place takes a new window";

    // CPU windows: A is master with its detail, B a slave with its RAM alarm.
    QTest::mouseClick(base->Control(1010), Qt::LeftButton);
    QTest::mouseClick(base->Control(1011), Qt::LeftButton);
    ASSERT_EQ(dialog.CpuWindows().size(), 2u);
    CCpuDlg *cpuA = dialog.CpuWindows()[0];
    CCpuDlg *cpuB = dialog.CpuWindows()[1];
    ASSERT_TRUE(waitFor([&] { return !cpuA->Text(1325)->text().isEmpty() && !cpuB->Text(1304)->text().isEmpty(); }));
    EXPECT_EQ(cpuA->windowTitle(), QStringLiteral("Ilvar A Master"));
    EXPECT_EQ(cpuB->windowTitle(), QStringLiteral("Ilvar B Slave"));
    EXPECT_EQ(cpuA->Text(1325)->text(), QStringLiteral("17/12/2026 03:00:00"));
    EXPECT_EQ(cpuA->Text(1304)->text().trimmed(), QStringLiteral("Sim plant"));
    EXPECT_EQ(cpuA->Text(1300)->text(), QStringLiteral("        ILVBOOT - version       1.2"));
    EXPECT_EQ(cpuA->Text(1311)->text(), QStringLiteral("beef"));
    EXPECT_FALSE(cpuA->Text(1331)->isHidden());
    EXPECT_TRUE(cpuA->Text(1332)->isHidden());
    EXPECT_FALSE(cpuB->Text(1328)->isHidden()) << "Ram Alarm";
    EXPECT_FALSE(cpuB->Text(1332)->isHidden()) << "Slave";
    EXPECT_FALSE(cpuB->Text(1340)->isVisibleTo(cpuB)) << "a slave keeps its GPS texts hidden";
    cpuA->grab().save(QDir(outputDir()).filePath(QStringLiteral("cpu-a.png")));

    // A mismatching slot opens the incongruence window.
    int incongruence = 0;
    QString configured, equipped;
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [&] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || w->objectName() != QStringLiteral("CIncongruenceDlg"))
            return;
        timer->stop();
        ++incongruence;
        configured = w->findChild<QLabel *>(QStringLiteral("1296"))->text();
        equipped = w->findChild<QLabel *>(QStringLiteral("1295"))->text();
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Incongruence on card"));
        w->findChild<QPushButton *>(QStringLiteral("2"))->click();
    });
    timer->start();
    QTest::mouseClick(base->Control(1006), Qt::LeftButton);
    delete timer;
    EXPECT_EQ(incongruence, 1);
    EXPECT_EQ(configured, QStringLiteral("CARD Haspel"));
    EXPECT_EQ(equipped, QStringLiteral("CARD Firket"));

    EXPECT_TRUE(sim.refusals().isEmpty()) << sim.refusals().join(';').toStdString();
    dialog.findChild<QPushButton *>(QStringLiteral("1"))->click();
}

TEST_F(LinkwatchWindows, EndsWithConnectionBrokenWhenTheRtuFallsSilentOrSendsTooMuch)
{
    // A closed connection goes by silently; the watchdog then ends the program all the same.
    const std::pair<rtusim::MonitorFault, const char *> faults[] = {
        {rtusim::MonitorFault::Silence, "127.0.0.185"},
        {rtusim::MonitorFault::OversizeFrame, "127.0.0.186"},
        {rtusim::MonitorFault::Close, "127.0.0.190"}};
    for (const auto &[fault, address] : faults) {
        SCOPED_TRACE(address);
        rtusim::MonitorConfig rtu = demoRtu();
        rtu.fault = fault;
        rtu.faultAt = 2;
        rtusim::MonitorSimulator sim(rtu);
        const auto at = monitortest::listenOn(sim, QString::fromLatin1(address));
        platform::ras::ScriptedDialer dialer;
        platform::ui::MessageBoxHook boxes;
        LinkwatchConfig config = loopbackConfig(at.address, at.port);
        config.watchdogMs = 300;
        CLinkwatchDlg dialog(dialer, config);
        QSignalSpy finished(&dialog, &QDialog::finished);
        onSetupDialog([&](CCommSetupDlg *d) { chooseEthernet(d, at.address); });
        ASSERT_TRUE(dialog.OnInitDialog());
        ASSERT_TRUE(finished.count() > 0 || finished.wait(5000));
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Connection broken"));
        EXPECT_EQ(dialog.LinkState(), CLinkwatchDlg::kLinkDown);
        // Each disconnection looks for a dial-up link to hang up.
        const int disconnections = fault == rtusim::MonitorFault::Close ? 2 : 1;
        EXPECT_EQ(dialer.calls(),
                  QStringList(disconnections, QStringLiteral("findConnection SLIP RTU")));
    }
}

TEST_F(LinkwatchWindows, AboutEntryOpensTheAboutBoxUntilOk)
{
    platform::ras::ScriptedDialer dialer;
    CLinkwatchDlg dialog(dialer, loopbackConfig(QStringLiteral("127.0.0.201"), 6670));
    auto *about = dialog.findChild<QAction *>(QStringLiteral("AboutLinkwatch"));
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->text(), QStringLiteral("&About linkwatch..."));
    EXPECT_TRUE(dialog.actions().contains(about)) << "offered in the dialog's context menu";
    EXPECT_EQ(dialog.contextMenuPolicy(), Qt::ActionsContextMenu);
    QString caption, version;
    bool closedByOk = false;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!box)
            return;
        caption = box->windowTitle();
        if (auto *text = box->findChild<QLabel *>(QStringLiteral("StaticAboutVersion")))
            version = text->text();
        if (auto *ok = box->findChild<QPushButton *>(QStringLiteral("IDOK"))) {
            ok->click();
            closedByOk = !box->isVisible();
        }
        if (box->isVisible())
            box->reject();
    });
    about->trigger();
    EXPECT_EQ(caption, QStringLiteral("About linkwatch"));
    EXPECT_EQ(version, QStringLiteral("linkwatch Version 1.0"));
    EXPECT_TRUE(closedByOk);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
