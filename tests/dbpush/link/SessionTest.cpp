// The connection session against simulated CPUs on loopback: message sequences, master order,
// and every way a session can fail.
#include "LinkTestSupport.h"

#include "dbpush/link/AnimationControl.h"
#include "dbpush/link/CDialogConn.h"
#include "dbpush/link/CRASRtu.h"
#include "platform/ras/LinuxDialer.h"
#include "platform/ras/ScriptedDialer.h"
#include "platform/ui/MessageBoxHook.h"
#include "support/Prerequisite.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

using dbpush::CDialogConn;
using platform::ui::ShownBox;

namespace {

class Session
{
public:
    explicit Session(qsizetype packageSize = 2500)
    {
        package = dir.filePath(QStringLiteral("compressed.tgz"));
        packageBytes = linktest::patternBytes(packageSize);
        linktest::writeFile(package, packageBytes);
        ras = std::make_unique<dbpush::CRASRtu>(dialer);
    }

    void ethernet(const linktest::Endpoint *a, const linktest::Endpoint *b)
    {
        dbpush::LinkChoice c;
        c.slip = false;
        c.cpuA = a != nullptr;
        c.cpuB = b != nullptr;
        c.addressA = a ? a->address : QString();
        c.addressB = b ? b->address : QString();
        prompts.link = c;
        port = a ? a->port : b->port;
    }

    void start(int watchdogMs = 20000)
    {
        CDialogConn::Environment env;
        env.link = &link;
        env.prompts = &prompts;
        env.dialUp = ras.get();
        env.packagePath = package;
        env.logLine = [this](const QString &l) { log << l; };
        env.plant = plant;
        env.port = port;
        env.watchdogMs = watchdogMs;
        dlg = std::make_unique<CDialogConn>(nullptr, CDialogConn::IdentifyThenDownload, env);
        completed = std::make_unique<QSignalSpy>(dlg.get(), &CDialogConn::downloadCompleted);
        failed = std::make_unique<QSignalSpy>(dlg.get(), &CDialogConn::sessionFailed);
        finished = std::make_unique<QSignalSpy>(dlg.get(), &QDialog::finished);
        dlg->show();
    }

    bool waitCompleted(int n)
    {
        while (completed->count() < n && failed->count() == 0 && finished->count() == 0)
            if (!completed->wait(10000))
                break;
        return completed->count() == n;
    }
    bool waitFailed() { return failed->count() > 0 || failed->wait(10000); }
    bool waitFinished() { return finished->count() > 0 || finished->wait(10000); }

    QStringList boxTexts() const
    {
        QStringList t;
        for (const ShownBox &b : hook.boxes())
            t << b.text;
        return t;
    }
    QString upper() const { return dlg->findChild<QLabel *>(QStringLiteral("1003"))->text(); }
    QString lower() const { return dlg->findChild<QLabel *>(QStringLiteral("1004"))->text(); }
    int bar() const { return dlg->findChild<QProgressBar *>(QStringLiteral("1005"))->value(); }
    dbpush::AnimationControl *animation() const
    {
        return dlg->findChild<dbpush::AnimationControl *>(QStringLiteral("1000"));
    }

    QTemporaryDir dir;
    QString package;
    QByteArray packageBytes;
    dbpush::LinkSettings link;
    linktest::ScriptedPrompts prompts;
    platform::ras::ScriptedDialer dialer;
    std::unique_ptr<dbpush::CRASRtu> ras;
    dbpush::PlantIdentity plant;
    quint16 port = 6670;
    QStringList log;
    platform::ui::MessageBoxHook hook;
    std::unique_ptr<CDialogConn> dlg;
    std::unique_ptr<QSignalSpy> completed, failed, finished;
};

TEST(SessionTest, IdentifiesThenDownloadsOneCpuWithTheProtocolsSequence)
{
    rtusim::RtuSimulator sim;
    const auto ep = linktest::listenOn(sim, QStringLiteral("127.0.0.10"));
    Session s(2500);
    s.ethernet(&ep, nullptr);
    s.start();
    ASSERT_TRUE(s.waitCompleted(1)) << s.boxTexts().join(u'|').toStdString();
    // 2500 bytes: blocks of 1024, 1024 and 452, numbered from 1 after the authentication.
    EXPECT_EQ(linktest::lines(sim.conversation()),
              (QStringList{"C 200 0", "R 6 0", "C 295 1", "R 290 1", "C 225 2", "R 6 2", "C 298 1",
                           "R 296 1", "C 129 1", "R 6 1", "C 129 2", "R 6 2", "C 129 3", "R 6 3",
                           "C 4 4", "R 6 4", "C 137 5", "R 6 5"}));
    EXPECT_EQ(sim.archive(), s.packageBytes);
    EXPECT_EQ(sim.connections(), 2); // identification, then download
    EXPECT_EQ(sim.lastAuthentication().size(), 19);
    EXPECT_EQ(s.boxTexts(), QStringList{"Download completed"});
    EXPECT_TRUE(s.log.contains("Connected to " + ep.address));
    EXPECT_TRUE(s.log.contains("Download session started"));
    EXPECT_TRUE(s.log.contains("2500 of 2500 bytes sent"));
    EXPECT_EQ(s.log.last(), "Download end");
    ASSERT_EQ(s.prompts.shown.size(), 1u);
    EXPECT_FALSE(s.prompts.shown[0].second.has_value()); // one CPU: the CPU A panel alone
    // The credentials travel in the authentication only: never in the log or a box.
    EXPECT_EQ(sim.lastAuthentication().mid(10, 6), QByteArray("secret"));
    EXPECT_FALSE(s.log.join(u'\n').contains("secret"));
    EXPECT_FALSE(s.boxTexts().join(u'\n').contains("secret"));
    s.dlg->reject();
}

TEST(SessionTest, PackageOfExactly1024BytesIsOneBlockThenEndOfData)
{
    rtusim::RtuSimulator sim;
    const auto ep = linktest::listenOn(sim, QStringLiteral("127.0.0.11"));
    Session s(1024);
    s.ethernet(&ep, nullptr);
    s.start();
    ASSERT_TRUE(s.waitCompleted(1));
    const QStringList all = linktest::lines(sim.conversation());
    EXPECT_EQ(all.mid(6), (QStringList{"C 298 1", "R 296 1", "C 129 1", "R 6 1", "C 4 2", "R 6 2",
                                       "C 137 3", "R 6 3"}));
    ASSERT_GE(sim.conversation().size(), 9u);
    EXPECT_EQ(sim.conversation()[8].length, 1024u);
    s.dlg->reject();
}

// An RTU that answers each message 40 ms late: the whole download takes far longer than the
// 300 ms watchdog, no gap comes near it. The window shows the progress while it runs and the
// animation plays until the end; the log holds every block's line in order.
TEST(SessionTest, SlowAnswersKeepTheWatchdogQuietWhileProgressAndAnimationMove)
{
    rtusim::CpuConfig config;
    config.answerDelayMs = 40;
    rtusim::RtuSimulator sim(config);
    const auto ep = linktest::listenOn(sim, QStringLiteral("127.0.0.12"));
    constexpr int kBlocks = 12;
    Session s(kBlocks * 1024);
    s.ethernet(&ep, nullptr);
    s.start(300);
    const QString total = QString::number(kBlocks * 1024);
    QStringList progressShown;
    QSet<int> framesShown;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!s.dlg)
            return;
        if (s.lower().endsWith(" of " + total + " bytes sent") &&
            !progressShown.contains(s.lower()))
            progressShown << s.lower();
        if (s.animation()->isPlaying())
            framesShown << s.animation()->frame();
    });
    watch.start(10);
    QElapsedTimer took;
    took.start();
    ASSERT_TRUE(s.waitCompleted(1)) << s.boxTexts().join(u'|').toStdString();
    watch.stop();
    EXPECT_GT(took.elapsed(), 300 * 2);
    EXPECT_EQ(s.boxTexts(), QStringList{"Download completed"});
    EXPECT_EQ(sim.archive(), s.packageBytes);

    // A line below the whole before the end, then the whole; the bar full.
    ASSERT_GE(progressShown.size(), 2) << progressShown.join(u'|').toStdString();
    EXPECT_NE(progressShown.first(), total + " of " + total + " bytes sent");
    EXPECT_EQ(s.lower(), total + " of " + total + " bytes sent");
    EXPECT_EQ(s.bar(), 100);
    EXPECT_GE(framesShown.size(), 2) << "the animation did not move";
    EXPECT_FALSE(s.animation()->isPlaying());
    EXPECT_EQ(s.animation()->frame(), 0);

    QStringList expected;
    for (int b = 1; b <= kBlocks; ++b)
        expected << QStringLiteral("%1 of %2 bytes sent").arg(b * 1024).arg(total);
    expected << total + " of " + total + " bytes sent"; // the end of data's acknowledgement
    QStringList progressLogged;
    for (const QString &l : s.log)
        if (l.endsWith(" bytes sent"))
            progressLogged << l;
    EXPECT_EQ(progressLogged, expected);
    s.dlg->reject();
}

struct MasterCase
{
    const char *name;
    int masterA;
    int masterB;
    const char *firstLoaded; // "A", "B" or "" when nothing is loaded
    const char *errorBox;
    const char *addressA, *addressB; // of the two simulated CPUs
};

class MasterOrder : public ::testing::TestWithParam<MasterCase>
{
};

TEST_P(MasterOrder, LoadsTheMasterFirstOrRefusesTheCombination)
{
    const MasterCase &c = GetParam();
    rtusim::CpuConfig ca, cb;
    ca.masterFlag = static_cast<std::uint8_t>(c.masterA);
    cb.masterFlag = static_cast<std::uint8_t>(c.masterB);
    rtusim::RtuSimulator simA(ca), simB(cb);
    const auto a = linktest::listenOn(simA, QString::fromLatin1(c.addressA));
    const auto b = linktest::listenOn(simB, QString::fromLatin1(c.addressB));
    if (a.port != b.port)
        SKIP_UNLESS_CI() << "two CPUs need two loopback addresses at one port";
    QStringList order;
    QObject::connect(&simA, &rtusim::RtuSimulator::downloadStored, [&] { order << "A"; });
    QObject::connect(&simB, &rtusim::RtuSimulator::downloadStored, [&] { order << "B"; });
    Session s;
    s.ethernet(&a, &b);
    s.start();
    if (*c.firstLoaded) {
        ASSERT_TRUE(s.waitCompleted(2)) << s.boxTexts().join(u'|').toStdString();
        const QString first = QString::fromLatin1(c.firstLoaded);
        EXPECT_EQ(order, (QStringList{first, first == "A" ? "B" : "A"}));
        EXPECT_EQ(simA.archive(), s.packageBytes);
        EXPECT_EQ(simB.archive(), s.packageBytes);
        EXPECT_EQ(s.prompts.credentialRequests, 2);
        ASSERT_EQ(s.prompts.shown.size(), 1u);
        ASSERT_TRUE(s.prompts.shown[0].second.has_value());
        EXPECT_EQ(s.prompts.shown[0].first.masterFlag(), c.masterA);
        EXPECT_EQ(s.prompts.shown[0].second->masterFlag(), c.masterB);
        s.dlg->reject();
    } else {
        ASSERT_TRUE(s.waitFinished());
        EXPECT_TRUE(s.boxTexts().contains(QString::fromLatin1(c.errorBox)));
        EXPECT_EQ(s.prompts.credentialRequests, 0);
        EXPECT_TRUE(order.isEmpty());
        for (auto *sim : {&simA, &simB})
            for (const rtusim::Exchange &e : sim->conversation())
                EXPECT_NE(e.code, 298) << "authentication sent after a refused combination";
    }
}

const MasterCase kMasterCases[] = {
    {"AMaster", 1, 0, "A", "", "127.0.0.20", "127.0.0.21"},
    {"BMaster", 0, 1, "B", "", "127.0.0.22", "127.0.0.23"},
    {"BothSlave", 0, 0, "", "Both CPU's cannot be slave", "127.0.0.24", "127.0.0.25"},
    {"BothMaster", 1, 1, "", "Both CPU's cannot be master", "127.0.0.26", "127.0.0.27"},
};

INSTANTIATE_TEST_SUITE_P(Cpus, MasterOrder, ::testing::ValuesIn(kMasterCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(SessionTest, MasterFlagsOtherThanZeroAndOneLoadOnlyTheCpuIdentifiedLast)
{
    rtusim::CpuConfig ca, cb;
    ca.masterFlag = 2;
    cb.masterFlag = 0;
    rtusim::RtuSimulator simA(ca), simB(cb);
    const auto a = linktest::listenOn(simA, QStringLiteral("127.0.0.30"));
    const auto b = linktest::listenOn(simB, QStringLiteral("127.0.0.31"));
    if (a.port != b.port)
        SKIP_UNLESS_CI() << "two CPUs need two loopback addresses at one port";
    Session s;
    s.ethernet(&a, &b);
    s.start();
    ASSERT_TRUE(s.waitCompleted(1)) << s.boxTexts().join(u'|').toStdString();
    EXPECT_EQ(simB.archive(), s.packageBytes);
    EXPECT_EQ(simA.completedDownloads(), 0);
    EXPECT_EQ(s.prompts.credentialRequests, 1);
    EXPECT_EQ(s.boxTexts(), QStringList{"Download completed"});
    s.dlg->reject();
}

struct FaultCase
{
    const char *name;
    rtusim::Fault fault;
    int atBlock;
    const char *status;   // upper status line at the end
    const char *errorBox; // a box besides "Download failure", or ""
    const char *address;  // of the simulated RTU
};

class SessionFault : public ::testing::TestWithParam<FaultCase>
{
};

TEST_P(SessionFault, EndsTheSessionAsFailedWithItsMessage)
{
    const FaultCase &c = GetParam();
    rtusim::CpuConfig config;
    config.fault = c.fault;
    config.faultAtBlock = c.atBlock;
    rtusim::RtuSimulator sim(config);
    const auto ep = linktest::listenOn(sim, QString::fromLatin1(c.address));
    Session s(5000);
    s.ethernet(&ep, nullptr);
    s.start(c.fault == rtusim::Fault::Silence ? 300 : 20000);
    ASSERT_TRUE(s.waitFailed());
    EXPECT_EQ(s.upper(), QString::fromLatin1(c.status));
    EXPECT_TRUE(s.boxTexts().contains("Download failure")) << s.boxTexts().join(u'|').toStdString();
    if (*c.errorBox) {
        EXPECT_TRUE(s.boxTexts().contains(QString::fromLatin1(c.errorBox)));
    }
    EXPECT_FALSE(s.boxTexts().contains("Download completed"));
    EXPECT_EQ(sim.completedDownloads(), 0);
    EXPECT_TRUE(s.log.contains(QString::fromLatin1(c.status)));
    EXPECT_FALSE(s.animation()->isPlaying());
    s.dlg->reject();
    EXPECT_TRUE(s.waitFinished());
}

const FaultCase kFaults[] = {
    {"WrongAcknowledge", rtusim::Fault::WrongAckSequence, 2, "Out of Sequence Message", "",
     "127.0.0.40"},
    {"Silence", rtusim::Fault::Silence, 2, "Time Out  Expired", "", "127.0.0.41"},
    {"OversizeFrame", rtusim::Fault::OversizeFrame, 1, "Error receiving record from Rtu", "",
     "127.0.0.42"},
    {"ClosedMidTransfer", rtusim::Fault::CloseMidTransfer, 3, "Connection broken", "",
     "127.0.0.43"},
    {"AuthenticationRefused", rtusim::Fault::RefuseAuth, 1, "Can't  open session", "",
     "127.0.0.44"},
};

INSTANTIATE_TEST_SUITE_P(Faults, SessionFault, ::testing::ValuesIn(kFaults),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(SessionTest, RefusedAuthenticationNamesTheCpu)
{
    rtusim::CpuConfig config;
    config.user = QStringLiteral("admin");
    config.password = QStringLiteral("right");
    rtusim::RtuSimulator sim(config);
    const auto ep = linktest::listenOn(sim, QStringLiteral("127.0.0.50"));
    Session s;
    s.ethernet(&ep, nullptr);
    s.prompts.credentials = dbpush::Credentials{"admin", "wrong"};
    s.start();
    ASSERT_TRUE(s.waitFailed());
    EXPECT_TRUE(s.boxTexts().contains("Authentication for cpu " + ep.address + " failed."));
    EXPECT_EQ(s.upper(), "Can't  open session");
    s.dlg->reject();
}

TEST(SessionTest, UnansweredCpuIsDeselectedAndTheOtherLoadedAlone)
{
    rtusim::RtuSimulator simB;
    const auto b = linktest::listenOn(simB, QStringLiteral("127.0.0.52"));
    if (b.port != 6670)
        SKIP_UNLESS_CI() << "needs its own loopback addresses";
    const linktest::Endpoint a{QStringLiteral("127.0.0.51"), 6670}; // nobody listens
    Session s;
    s.ethernet(&a, &b);
    s.start();
    ASSERT_TRUE(s.waitCompleted(1)) << s.boxTexts().join(u'|').toStdString();
    EXPECT_TRUE(s.boxTexts().contains("CPU 127.0.0.51 does not answer."));
    EXPECT_EQ(simB.archive(), s.packageBytes);
    // CPU B alone: its record in the CPU B panel, the CPU A panel empty.
    ASSERT_EQ(s.prompts.shown.size(), 1u);
    EXPECT_TRUE(s.prompts.shown[0].first.isAllZero());
    ASSERT_TRUE(s.prompts.shown[0].second.has_value());
    EXPECT_EQ(s.prompts.shown[0].second->masterFlag(), 1);
    s.dlg->reject();
}

TEST(SessionTest, OtherPlantOnTheRtuAsksBeforeSendingAndNoStopsIt)
{
    rtusim::CpuConfig config;
    config.plant = QStringLiteral("Plant north");
    rtusim::RtuSimulator sim(config);
    const auto ep = linktest::listenOn(sim, QStringLiteral("127.0.0.53"));
    Session s;
    s.ethernet(&ep, nullptr);
    s.plant = dbpush::PlantIdentity{QString(), QStringLiteral("Plant south"), QString(), true};
    s.hook.setResponder([](const ShownBox &b) {
        return b.buttons == platform::ui::Buttons::YesNo ? platform::ui::Answer::No
                                                         : platform::ui::Answer::Ok;
    });
    s.start();
    ASSERT_TRUE(s.waitFinished());
    ASSERT_EQ(s.hook.boxes().size(), 1u);
    EXPECT_TRUE(s.hook.boxes()[0].text.contains("Plant north"));
    EXPECT_TRUE(s.hook.boxes()[0].text.contains("Plant south"));
    EXPECT_EQ(s.prompts.credentialRequests, 0);
    for (const rtusim::Exchange &e : sim.conversation())
        EXPECT_NE(e.code, 298);
}

// An RTU whose identification says nothing may hold any plant: the engineer is asked, as for
// another plant, whether the plant is known or not; No stops before the authentication.
TEST(SessionTest, BlankIdentificationAsksAsForAnotherPlant)
{
    const struct
    {
        const char *name;
        bool known;
        const char *address; // of the simulated RTU
    } cases[] = {{"plant with identification", true, "127.0.0.60"},
                 {"plant without identification", false, "127.0.0.61"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        rtusim::CpuConfig config;
        config.blankIdentification = true;
        rtusim::RtuSimulator sim(config);
        const auto ep = linktest::listenOn(sim, QString::fromLatin1(c.address));
        Session s;
        s.ethernet(&ep, nullptr);
        s.plant =
            dbpush::PlantIdentity{QString(), QStringLiteral("Plant south"), QString(), c.known};
        s.hook.setResponder([](const ShownBox &b) {
            return b.buttons == platform::ui::Buttons::YesNo ? platform::ui::Answer::No
                                                             : platform::ui::Answer::Ok;
        });
        s.start();
        ASSERT_TRUE(s.waitFinished());
        QStringList questions;
        for (const ShownBox &b : s.hook.boxes())
            if (b.buttons == platform::ui::Buttons::YesNo)
                questions << b.text;
        ASSERT_EQ(questions.size(), 1) << s.boxTexts().join(u'|').toStdString();
        EXPECT_TRUE(questions[0].contains("the RTU reports no identification"));
        EXPECT_EQ(s.prompts.credentialRequests, 0);
        for (const rtusim::Exchange &e : sim.conversation())
            EXPECT_NE(e.code, 298);
    }
}

// The RTU answers a block with a record instead of its acknowledgement; the client closes the
// session as agreed, but the package did not arrive whole and the download has failed.
TEST(SessionTest, ARecordInsteadOfABlockAckIsAFailedDownload)
{
    rtusim::CpuConfig config;
    config.fault = rtusim::Fault::RecordForBlock;
    config.faultAtBlock = 2;
    rtusim::RtuSimulator sim(config);
    const auto ep = linktest::listenOn(sim, QStringLiteral("127.0.0.62"));
    Session s(2500);
    s.ethernet(&ep, nullptr);
    s.start();
    ASSERT_TRUE(s.waitFailed()) << s.boxTexts().join(u'|').toStdString();
    EXPECT_EQ(s.completed->count(), 0);
    EXPECT_FALSE(s.boxTexts().contains("Download completed"));
    EXPECT_TRUE(s.boxTexts().contains("Download failure"));
    // What was sent: two blocks of 1024 bytes out of 2500.
    EXPECT_TRUE(s.log.contains("2048 of 2500 bytes sent")) << s.log.join(u'|').toStdString();
    EXPECT_EQ(s.upper(), "2048 of 2500 bytes sent");
    EXPECT_FALSE(s.log.contains("Download end"));
    // The client closed the session after the record, as the protocol has it.
    const QStringList talk = linktest::lines(sim.conversation());
    EXPECT_TRUE(talk.contains("R 250 2")) << talk.join(u',').toStdString();
    EXPECT_TRUE(talk.contains("C 137 3")) << talk.join(u',').toStdString();
    EXPECT_FALSE(talk.contains("C 4 3"));
    s.dlg->reject();
}

TEST(SessionTest, SlipDialsOnceKeepsTheLinkAndHangsUpAfterTheDownload)
{
    rtusim::RtuSimulator sim;
    const auto ep = linktest::listenOn(sim, QStringLiteral("127.0.0.54"));
    Session s;
    dbpush::LinkChoice c;
    c.slip = true;
    c.slipAddress = ep.address;
    s.prompts.link = c;
    s.port = ep.port;
    QStringList callsAtEnd;
    s.start();
    QObject::connect(s.dlg.get(), &CDialogConn::downloadCompleted,
                     [&] { callsAtEnd = s.dialer.calls(); });
    ASSERT_TRUE(s.waitCompleted(1)) << s.boxTexts().join(u'|').toStdString();
    EXPECT_EQ(callsAtEnd, (QStringList{"dial SLIP RTU", "findConnection SLIP RTU", "hangUp"}));
    EXPECT_EQ(sim.archive(), s.packageBytes);
    EXPECT_EQ(sim.connections(), 2);
    s.dlg->reject();
}

struct DialCase
{
    const char *name;
    int dialResult;
    bool goesOn;
    const char *address; // of the simulated RTU
};

class SlipDial : public ::testing::TestWithParam<DialCase>
{
};

TEST_P(SlipDial, ReportsTheDialErrorAndGoesOnOnlyWhenThePortIsOpen)
{
    const DialCase &c = GetParam();
    rtusim::RtuSimulator sim;
    const auto ep = linktest::listenOn(sim, QString::fromLatin1(c.address));
    Session s;
    dbpush::LinkChoice choice;
    choice.slip = true;
    choice.slipAddress = ep.address;
    s.prompts.link = choice;
    s.port = ep.port;
    s.dialer.setDialResult(c.dialResult);
    s.dialer.setErrorText(c.dialResult, QStringLiteral("dial-up text %1").arg(c.dialResult));
    s.start();
    if (c.goesOn) {
        ASSERT_TRUE(s.waitCompleted(1));
        s.dlg->reject();
    } else {
        ASSERT_TRUE(s.waitFinished());
        EXPECT_EQ(sim.connections(), 0);
    }
    ASSERT_FALSE(s.hook.boxes().empty());
    EXPECT_EQ(s.hook.boxes()[0].caption, "Dial...");
    EXPECT_EQ(s.hook.boxes()[0].text, QStringLiteral("dial-up text %1").arg(c.dialResult));
    EXPECT_EQ(s.dialer.state(), platform::ras::State::Disconnected);
}

INSTANTIATE_TEST_SUITE_P(Results, SlipDial,
                         ::testing::Values(DialCase{"NoEntry", 623, false, "127.0.0.65"},
                                           DialCase{"PortAlreadyOpen", 602, true, "127.0.0.66"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(SessionTest, SlipOnThisSystemReportsThatNoDialUpEntryIsConfigured)
{
    rtusim::RtuSimulator sim;
    const auto ep = linktest::listenOn(sim, QStringLiteral("127.0.0.64"));
    Session s;
    platform::ras::LinuxDialer system;
    s.ras = std::make_unique<dbpush::CRASRtu>(system);
    dbpush::LinkChoice c;
    c.slip = true;
    c.slipAddress = ep.address;
    s.prompts.link = c;
    s.port = ep.port;
    s.start();
    ASSERT_TRUE(s.waitFinished());
    ASSERT_EQ(s.hook.boxes().size(), 1u);
    EXPECT_EQ(s.hook.boxes()[0].caption, "Dial...");
    EXPECT_TRUE(s.hook.boxes()[0].text.contains("No dial-up entry \"SLIP RTU\" is configured"))
        << s.hook.boxes()[0].text.toStdString();
    EXPECT_EQ(sim.connections(), 0);
}

TEST(SessionTest, FailedSlipDownloadShowsTheFailureBoxAndHangsUp)
{
    rtusim::CpuConfig config;
    config.fault = rtusim::Fault::CloseMidTransfer;
    config.faultAtBlock = 1;
    rtusim::RtuSimulator sim(config);
    const auto ep = linktest::listenOn(sim, QStringLiteral("127.0.0.67"));
    Session s;
    dbpush::LinkChoice c;
    c.slip = true;
    c.slipAddress = ep.address;
    s.prompts.link = c;
    s.port = ep.port;
    s.start();
    ASSERT_TRUE(s.waitFailed());
    EXPECT_TRUE(s.boxTexts().contains("Download failure"));
    EXPECT_EQ(s.dialer.calls().last(), "hangUp");
    EXPECT_EQ(s.dialer.state(), platform::ras::State::Disconnected);
    s.dlg->reject();
}

TEST(SessionTest, EmptyPackageIsRefusedBeforeConnecting)
{
    rtusim::RtuSimulator sim;
    const auto ep = linktest::listenOn(sim, QStringLiteral("127.0.0.63"));
    Session s(0);
    s.ethernet(&ep, nullptr);
    s.start();
    // The identification runs; the download stops at the package.
    QSignalSpy closed(&sim, &rtusim::RtuSimulator::connectionClosed);
    ASSERT_TRUE(closed.wait(10000));
    EXPECT_EQ(s.upper(), QStringLiteral("Error opening binary file\nAbort"));
    EXPECT_EQ(s.prompts.credentialRequests, 0);
    s.dlg->reject();
}

} // namespace
