// Card and rack windows following the RTU's changes: repaints by state, the captions of a card
// that does not answer, freezing, output-monitor rows, the serial card's log, and a slave unit.
#include "MonitorTestSupport.h"

#include "linkwatch/ui/CCardStatusDlg.h"
#include "linkwatch/ui/CCommSetupDlg.h"
#include "linkwatch/ui/CLinkwatchDlg.h"
#include "linkwatch/ui/CRackDlg.h"
#include "linkwatch/ui/CSerialCardDlg.h"
#include "platform/ras/ScriptedDialer.h"
#include "platform/ui/MessageBoxHook.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

#include <memory>
#include <vector>
#include "support/BuildPaths.h"

using namespace linkwatch;
using monitortest::waitFor;

namespace {

// One running linkwatch against one simulated RTU, connected over Ethernet.
struct Running
{
    QTemporaryDir profile;
    rtusim::MonitorSimulator sim;
    monitortest::Endpoint at;
    platform::ras::ScriptedDialer dialer;
    std::unique_ptr<CLinkwatchDlg> dialog;

    Running(const QString &address, rtusim::MonitorConfig config) : sim(std::move(config))
    {
        qputenv("VRNO_SETTINGS_DIR", profile.path().toUtf8());
        at = monitortest::listenOn(sim, address);
        LinkwatchConfig lc;
        lc.slipPeer = lc.defaultAddress = address;
        lc.port = at.port;
        dialog = std::make_unique<CLinkwatchDlg>(dialer, lc);
        dialog->Session().setClock([t = qint64(0)]() mutable { return t += 10; });
        auto *timer = new QTimer;
        timer->setInterval(10);
        const QString peer = address;
        QObject::connect(timer, &QTimer::timeout, [timer, peer] {
            auto *d = qobject_cast<CCommSetupDlg *>(QApplication::activeModalWidget());
            if (!d)
                return;
            timer->stop();
            timer->deleteLater();
            d->findChild<QRadioButton *>(QStringLiteral("1002"))->click();
            auto *edit = d->findChild<QLineEdit *>(QStringLiteral("1000"));
            edit->clear();
            QTest::keyClicks(edit, peer);
            d->findChild<QPushButton *>(QStringLiteral("1"))->click();
        });
        timer->start();
    }

    // Waits until the session has handled n more replies about this card.
    bool cardUpdates(int card, int n)
    {
        QSignalSpy spy(&dialog->Session(), &MonitorSession::cardNotified);
        return waitFor([&] {
            int seen = 0;
            for (const auto &args : spy)
                seen += args[0].toInt() == card;
            return seen >= n;
        });
    }
};

QByteArray sallemData(std::int16_t channel0)
{
    QByteArray d = monitortest::cardData(53);
    d[34] = static_cast<char>(channel0 & 0xFF);
    d[35] = static_cast<char>((channel0 >> 8) & 0xFF);
    d[50] = 0x01;                      // channel 0 configured
    d[51] = 0x01;                      // contact 1 closed
    d[52] = static_cast<char>(0xDF);   // every contact present but 6
    return d;
}

TEST(CardWindows, FollowTheCardThroughFaultsFreezeAndRackChanges)
{
    rtusim::MonitorConfig rtu;
    rtu.slotStatus[3] = {11, 11, 0x0203}; // Sallem with an A/D fault
    rtu.cardData[3] = sallemData(-200);
    rtu.notAnswering[3] = 10;
    Running run(QStringLiteral("127.0.0.187"), rtu);
    platform::ui::MessageBoxHook boxes;
    CLinkwatchDlg &dialog = *run.dialog;
    ASSERT_TRUE(dialog.OnInitDialog());
    ASSERT_TRUE(waitFor([&] { return run.sim.statusRequests() >= 1; }));
    dialog.RackButton(0)->click();
    CRackDlg *rack = dialog.RackWindows()[1];
    ASSERT_TRUE(waitFor([&] { return rack->ShownPicture(1005) != 0; }));
    EXPECT_EQ(rack->ShownPicture(1005), 185) << "one-connector card, Fault";

    QTest::mouseClick(rack->Control(1005), Qt::LeftButton);
    ASSERT_EQ(dialog.CardWindows().size(), 1u);
    auto *card = qobject_cast<CCardStatusDlg *>(dialog.CardWindows()[0]);
    ASSERT_TRUE(run.cardUpdates(3, 1));
    EXPECT_EQ(card->windowTitle(), QStringLiteral("Base Rack - Card 4 Sallem - NOT CONFIGURED -"));
    EXPECT_TRUE(card->ControlLabel(1357)->styleSheet().contains(QStringLiteral("255, 255, 0")));
    EXPECT_TRUE(card->ControlLabel(1358)->isHidden()) << "a Sallem has no connector B";

    // The card answers again: caption and titles back to normal, the card's data painted.
    run.sim.config().notAnswering.clear();
    ASSERT_TRUE(waitFor([&] { return card->windowTitle() == QStringLiteral("Base Rack - Card 4 Sallem"); }));
    EXPECT_TRUE(card->ControlLabel(1357)->styleSheet().isEmpty());
    EXPECT_EQ(card->ControlLabel(1038)->text(), QStringLiteral("-200"));
    EXPECT_EQ(card->ControlLabel(1101)->text(), QStringLiteral("NN-LL"));
    EXPECT_EQ(card->ControlLabel(1309)->text(), QStringLiteral("OM1 :"));
    EXPECT_EQ(card->ShownPicture(1315), 157);
    EXPECT_EQ(card->ShownPicture(1316), 158);
    EXPECT_TRUE(card->ControlLabel(1320)->isHidden()) << "contact 6 is not present";
    EXPECT_FALSE(card->ControlLabel(1319)->isHidden());
    EXPECT_EQ(card->ShownPicture(1302), 160) << "A/D lamp red";
    EXPECT_EQ(card->ShownPicture(1298), 161) << "generic fault lamp green";

    // Frozen, a new value is not shown; unfrozen, the next update shows it.
    card->findChild<QPushButton *>(QStringLiteral("1355"))->click();
    EXPECT_TRUE(card->IsFrozen());
    run.sim.config().cardData[3] = sallemData(300);
    ASSERT_TRUE(run.cardUpdates(3, 2));
    EXPECT_EQ(card->ControlLabel(1038)->text(), QStringLiteral("-200"));
    card->findChild<QPushButton *>(QStringLiteral("1355"))->click();
    ASSERT_TRUE(run.cardUpdates(3, 1));
    EXPECT_EQ(card->ControlLabel(1038)->text(), QStringLiteral("300"));

    // The rack repaints what changed: fault gone, card gone, card back.
    run.sim.config().slotStatus[3] = {11, 11, 0x0003};
    ASSERT_TRUE(waitFor([&] { return rack->ShownPicture(1005) == 184; }));
    run.sim.config().slotStatus[3] = {0, 0, 0};
    ASSERT_TRUE(waitFor([&] { return rack->ShownPicture(1005) == 0; }));
    EXPECT_TRUE(rack->Control(1005)->isHidden());
    run.sim.config().slotStatus[3] = {11, 11, 0x0003};
    ASSERT_TRUE(waitFor([&] { return rack->ShownPicture(1005) == 184; }));
    EXPECT_TRUE(boxes.boxes().empty());
    dialog.findChild<QPushButton *>(QStringLiteral("1"))->click();
}

// One card of each arranged layout in slot 0: what its cells show after the first update.
struct LayoutCase
{
    const char *name;
    std::uint8_t type;
    std::vector<std::pair<int, int>> data; // (k, value of d[k])
    std::vector<std::pair<int, int>> pictures; // (control, picture)
    std::vector<std::pair<int, const char *>> texts; // (control, text)
    std::vector<int> hidden;
    const char *address; // of the simulated RTU
};

TEST(CardWindows, ArrangeEachCardTypeOnItsConnectors)
{
    const LayoutCase cases[] = {
        {"tumbek", 17,
         {{34, 0xF4}, {35, 0x01}, {98, 0x01}, {103, 0x01}, {104, 0x03}, {105, 1}},
         {{1229, 157}, {1227, 158}, {1315, 157}, {1316, 158}},
         {{1357, "ANALOG INPUTS"}, {1358, "DIGITAL COMMANDS"}, {1038, "500"}, {1101, "MM-KK"},
          {1310, "OM :"}, {1195, "NN"}, {1171, " "}},
         {1036, 1236},
         "127.0.0.202"},
        {"zamrel", 23,
         {{34, 0x01}, {57, 0x01}, {38, 0x2C}, {39, 0x01}, {61, 0x01}, {54, 0x01}, {62, 0x03}, {64, 1}},
         {{1229, 157}, {1036, 157}, {1034, 158}, {1315, 157}, {1316, 158}},
         {{1116, "300"}, {1101, "NN"}, {1185, "Y "}, {1210, "D"}, {1226, "C"}},
         {1038, 1055, 1230},
         "127.0.0.203"},
        {"quiben", 12,
         {{50, 0xFF}, {51, 0x02}, {52, 0xFF}},
         {{1315, 158}, {1316, 157}, {1324, 158}, {1298, 161}},
         {{1038, ""}, {1309, "Actuator 1:"}, {1314, "Actuator 6:"}, {1321, ""}},
         {1299, 1301},
         "127.0.0.204"},
        {"yorvel", 21,
         {{34, 0x04}, {38, 0x07}},
         {{1037, 157}, {1036, 158}, {1034, 158}},
         {{1167, "DD "}},
         {1038, 1315},
         "127.0.0.205"},
    };
    for (const LayoutCase &c : cases) {
        SCOPED_TRACE(c.name);
        rtusim::MonitorConfig rtu;
        rtu.slotStatus[0] = {c.type, c.type, 0x0003};
        QByteArray d = monitortest::cardData(CRtuStatusStore::CardDataSize(c.type));
        for (const auto &[k, v] : c.data)
            d[k] = static_cast<char>(v);
        rtu.cardData[0] = d;
        Running run(QString::fromLatin1(c.address), rtu);
        CLinkwatchDlg &dialog = *run.dialog;
        ASSERT_TRUE(dialog.OnInitDialog());
        ASSERT_TRUE(waitFor([&] { return run.sim.statusRequests() >= 1; }));
        ASSERT_TRUE(dialog.OpenCardWindow(0));
        auto *card = qobject_cast<CCardStatusDlg *>(dialog.CardWindows().at(0));
        ASSERT_NE(card, nullptr);
        ASSERT_TRUE(run.cardUpdates(0, 2));
        for (const auto &[control, picture] : c.pictures)
            EXPECT_EQ(card->ShownPicture(control), picture) << control;
        for (const auto &[control, text] : c.texts)
            EXPECT_EQ(card->ControlLabel(control)->text(), QString::fromLatin1(text)) << control;
        for (int control : c.hidden)
            EXPECT_TRUE(card->ControlLabel(control)->isHidden()) << control;
        card->grab().save(QString::fromStdString(support::binaryDir() + "/test-output/linkwatch/card-%1.png")
                              .arg(QString::fromLatin1(c.name)));
        dialog.findChild<QPushButton *>(QStringLiteral("1"))->click();
    }
}

TEST(CardWindows, SerialCardAppendsItsLogWithoutMovingTheReader)
{
    rtusim::MonitorConfig rtu;
    rtu.slotStatus[2] = {22, 22, 0x0003};
    QByteArray log(116, '\0');
    log[34] = 'L';
    log[35] = 10;
    log.replace(36, 10, "012345678\n");
    rtu.cardData[2] = log;
    Running run(QStringLiteral("127.0.0.188"), rtu);
    CLinkwatchDlg &dialog = *run.dialog;
    ASSERT_TRUE(dialog.OnInitDialog());
    ASSERT_TRUE(waitFor([&] { return run.sim.statusRequests() >= 1; }));
    ASSERT_TRUE(dialog.OpenCardWindow(2));
    auto *serial = qobject_cast<CSerialCardDlg *>(dialog.CardWindows().at(0));
    ASSERT_NE(serial, nullptr);
    EXPECT_EQ(serial->findChild<QLineEdit *>(QStringLiteral("1368"))->text(),
              QStringLiteral("Frenn+ETH Type"));
    EXPECT_EQ(serial->size(), QSize(550, 130));
    serial->findChild<QPushButton *>(QStringLiteral("1364"))->click();
    EXPECT_EQ(serial->size(), QSize(550, 360));
    ASSERT_TRUE(run.cardUpdates(2, 2));
    auto *text = serial->findChild<QPlainTextEdit *>(QStringLiteral("1361"));
    EXPECT_TRUE(text->toPlainText().startsWith(QStringLiteral("012345678\n012345678\n")));
    // The reader puts the caret at the start: new lines do not move it.
    QTextCursor start(text->document());
    text->setTextCursor(start);
    ASSERT_TRUE(run.cardUpdates(2, 2));
    EXPECT_EQ(text->textCursor().position(), 0);
    EXPECT_GE(text->toPlainText().count(QStringLiteral("012345678")), 4);
    // Esc frees its place and its poll.
    QTest::keyClick(serial, Qt::Key_Escape);
    EXPECT_TRUE(dialog.CardWindows().empty());
    EXPECT_EQ(dialog.Session().RequestCount(), 0);
    dialog.findChild<QPushButton *>(QStringLiteral("1"))->click();
}

TEST(CardWindows, ASlaveUnitEndsTheProgramWithItsCause)
{
    rtusim::MonitorConfig rtu;
    rtu.fault = rtusim::MonitorFault::BecomeSlave;
    rtu.faultAt = 2;
    Running run(QStringLiteral("127.0.0.189"), rtu);
    platform::ui::MessageBoxHook boxes;
    QSignalSpy finished(run.dialog.get(), &QDialog::finished);
    ASSERT_TRUE(run.dialog->OnInitDialog());
    ASSERT_TRUE(finished.count() > 0 || finished.wait(5000));
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.boxes()[0].text,
              QStringLiteral("CONNECTION INTERRUPTED\n Cause: Connected unit become slave. "));
    EXPECT_EQ(boxes.boxes()[1].text, QStringLiteral("Connection broken"));
}

} // namespace
