// The monitor dialogue against the simulated RTU: request order and sequence numbers, the
// polling schedule of the open windows, and the faults of the peer.
#include "MonitorTestSupport.h"

#include "linkwatch/core/CRtuStatusStore.h"
#include "linkwatch/core/MonitorSession.h"

#include <QSignalSpy>

#include <string>
#include <vector>

using linkwatch::CRtuStatusStore;
using linkwatch::MonitorSession;
using monitortest::waitFor;
namespace code = linkwatch::MonitorCode;

namespace {

struct Fixture
{
    rtusim::MonitorSimulator sim;
    CRtuStatusStore store;
    MonitorSession session{store};
    monitortest::Endpoint at;

    Fixture(const QString &address, rtusim::MonitorConfig config = {})
        : sim(std::move(config)), at(monitortest::listenOn(sim, address))
    {
    }
    void start()
    {
        QString error;
        ASSERT_TRUE(session.Connect(at.address, at.port, &error)) << error.toStdString();
        ASSERT_TRUE(session.StartSession());
    }
    // Client requests as (code, sequence).
    std::vector<std::pair<int, int>> sent() const
    {
        std::vector<std::pair<int, int>> out;
        for (const auto &e : sim.conversation())
            if (e.fromClient)
                out.emplace_back(e.code, e.sequence);
        return out;
    }
};

TEST(MonitorDialogue, OpensReadsConfigurationThenPollsStatusWithRisingSequence)
{
    rtusim::MonitorConfig config;
    config.slotStatus[0] = {3, 3, 0x0003};       // Haspel, sound
    config.slotStatus[7] = {8, 8, 0x0003 | 0x0100}; // Velmar with a load fault
    config.plant = QStringLiteral("Nord");
    Fixture f(QStringLiteral("127.0.0.170"), config);
    QSignalSpy status(&f.session, &MonitorSession::statusUpdated);
    f.start();
    ASSERT_TRUE(waitFor([&] { return status.count() >= 3; }));
    const auto sent = f.sent();
    ASSERT_GE(sent.size(), 5u);
    const std::vector<std::pair<int, int>> head(sent.begin(), sent.begin() + 5);
    const std::vector<std::pair<int, int>> want = {
        {200, 0}, {205, 1}, {210, 2}, {210, 3}, {210, 4}};
    EXPECT_EQ(head, want);
    EXPECT_EQ(f.store.GetConfig()[64], 'N');
    EXPECT_EQ(f.store.State(linkwatch::StateIndex::FirstCard + 0), linkwatch::UnitState::Ok);
    EXPECT_EQ(f.store.State(linkwatch::StateIndex::FirstCard + 7), linkwatch::UnitState::Fault);
    EXPECT_EQ(f.store.State(linkwatch::StateIndex::FirstRack + 1), linkwatch::UnitState::Fault);
    EXPECT_TRUE(f.sim.refusals().isEmpty()) << f.sim.refusals().join(';').toStdString();
}

// The cycle of requests after the status polls begin, with the clock held or moved on.
TEST(MonitorSchedule, PollsAPeriodicCardOnlyWhenItsPeriodHasPassed)
{
    rtusim::MonitorConfig config;
    config.slotStatus[8] = {11, 11, 0x0003};
    config.cardData[8] = monitortest::cardData(53);
    Fixture f(QStringLiteral("127.0.0.171"), config);
    qint64 clock = 1000;
    f.session.setClock([&] { return clock; });
    QObject window;
    QSignalSpy status(&f.session, &MonitorSession::statusUpdated);
    QSignalSpy card(&f.session, &MonitorSession::cardNotified);
    f.start();
    ASSERT_TRUE(waitFor([&] { return status.count() >= 1; }));
    f.session.AddRequest(code::CardData, 8, &window, MonitorSession::CardPollPeriod(11));
    ASSERT_TRUE(waitFor([&] { return status.count() >= 8; }));
    EXPECT_EQ(card.count(), 0) << "a Sallem card waits more than 3 s for its first poll";
    clock += 4;
    ASSERT_TRUE(waitFor([&] { return card.count() >= 1; }));
    const int statusAtCard = status.count();
    ASSERT_TRUE(waitFor([&] { return status.count() >= statusAtCard + 6; }));
    EXPECT_EQ(card.count(), 1) << "the next poll waits for the period again";
    clock += 4;
    ASSERT_TRUE(waitFor([&] { return card.count() >= 2; }));
    EXPECT_EQ(card[0][0].toInt(), 8);
    EXPECT_EQ(card[0][1].toInt(), linkwatch::CardNotifyCode::NewData);
    // Every request of the cycle carried the next sequence number.
    const auto sent = f.sent();
    for (std::size_t i = 1; i < sent.size(); ++i)
        ASSERT_EQ(sent[i].second, static_cast<int>(i)) << "request " << i;
    EXPECT_EQ(f.store.GetCardData(8)[0], 11);
}

TEST(MonitorSchedule, PollsACardWithoutPeriodInEveryCycle)
{
    rtusim::MonitorConfig config;
    config.slotStatus[2] = {10, 10, 0x0003};
    config.cardData[2] = monitortest::cardData(50);
    Fixture f(QStringLiteral("127.0.0.172"), config);
    QObject window;
    QSignalSpy status(&f.session, &MonitorSession::statusUpdated);
    f.start();
    ASSERT_TRUE(waitFor([&] { return status.count() >= 1; }));
    f.session.AddRequest(code::CardData, 2, &window, MonitorSession::CardPollPeriod(10));
    // From the first card request on.
    const auto firstCard = [&] {
        const auto sent = f.sent();
        for (std::size_t i = 0; i < sent.size(); ++i)
            if (sent[i].first == 215)
                return i;
        return sent.size() + 100;
    };
    ASSERT_TRUE(waitFor([&] { return f.sent().size() >= firstCard() + 8; }));
    const std::size_t from = firstCard();
    const auto sent = f.sent();
    // 215, 210, 215, 210, ...: the card's request and the status request that ends the cycle.
    for (std::size_t i = from; i < from + 8; ++i)
        EXPECT_EQ(sent[i].first, (i - from) % 2 == 0 ? 215 : 210) << "request " << i;
}

TEST(MonitorSchedule, RemovingAnEntryMovesTheCursorBackUnlessAtStart)
{
    CRtuStatusStore store;
    MonitorSession session(store);
    QObject a, b, c;
    session.AddRequest(code::CardData, 1, &a, 0);
    session.AddRequest(code::CardData, 2, &b, 0);
    session.AddRequest(code::CpuDetail, 'A', &c, 0);
    EXPECT_EQ(session.RequestCursor(), 0);
    session.RemoveRequest(&b);
    EXPECT_EQ(session.RequestCount(), 2);
    EXPECT_EQ(session.RequestCursor(), 0);
    QObject unknown;
    session.RemoveRequest(&unknown);
    EXPECT_EQ(session.RequestCount(), 2);
    EXPECT_EQ(MonitorSession::CardPollPeriod(11), 3);
    EXPECT_EQ(MonitorSession::CardPollPeriod(22), 1);
    EXPECT_EQ(MonitorSession::CardPollPeriod(3), 0);
}

TEST(MonitorDialogue, SequenceCounterWrapsToZero)
{
    CRtuStatusStore store;
    MonitorSession session(store); // not connected: requests are numbered but not sent
    EXPECT_FALSE(session.SendRequest(code::Open));
    EXPECT_EQ(session.Sequence(), 0);
    for (int i = 0; i < 65535; ++i)
        session.SendRequest(code::Status);
    EXPECT_EQ(session.Sequence(), 65535);
    session.SendRequest(code::CardData, 1, 7);
    EXPECT_EQ(session.Sequence(), 0);
    EXPECT_EQ(session.ExpectedState(), MonitorSession::kAwaitCard);
    dbpush::RtuFrame reply{code::CardReply, 0, {}};
    EXPECT_FALSE(session.SequenceMismatch(reply));
}

TEST(MonitorReplies, CardAndCpuAnswersReachTheirWindows)
{
    struct Case
    {
        const char *name;
        int reason; // -1: the card answers with data
        int code;
        const char *address; // of the simulated RTU
    };
    const Case cases[] = {
        {"NotConfigured", 10, linkwatch::CardNotifyCode::NotConfigured, "127.0.0.173"},
        {"NotResponding", 5, linkwatch::CardNotifyCode::NotResponding, "127.0.0.174"},
        {"Data", -1, linkwatch::CardNotifyCode::NewData, "127.0.0.175"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        rtusim::MonitorConfig config;
        config.slotStatus[4] = {3, 3, 0x0003};
        if (c.reason >= 0)
            config.notAnswering[4] = static_cast<std::uint8_t>(c.reason);
        config.cardData[4] = monitortest::cardData(50);
        config.cpuDetail['A'] = QByteArray("12/12/2026 10:00:00");
        Fixture f(QString::fromLatin1(c.address), config);
        QObject cardWindow, cpuWindow, cpuB;
        QSignalSpy status(&f.session, &MonitorSession::statusUpdated);
        QSignalSpy card(&f.session, &MonitorSession::cardNotified);
        QSignalSpy cpu(&f.session, &MonitorSession::cpuNotified);
        f.start();
        ASSERT_TRUE(waitFor([&] { return status.count() >= 1; }));
        f.session.AddRequest(code::CardData, 4, &cardWindow, 0);
        f.session.AddRequest(code::CpuDetail, 'A', &cpuWindow, 0);
        f.session.AddRequest(code::CpuDetail, 'B', &cpuB, 0);
        ASSERT_TRUE(waitFor([&] { return card.count() >= 1 && cpu.count() >= 2; }));
        EXPECT_EQ(card[0][1].toInt(), c.code);
        EXPECT_EQ(f.store.GetCardData(4)[1], c.reason >= 0 ? 0 : 'R');
        const auto &detail = f.store.GetCpuDetail('A');
        EXPECT_EQ(std::string(detail.begin(), detail.end()), "12/12/2026 10:00:00");
        EXPECT_EQ(f.store.GetCpuDetail('B')[0], 0) << "275 leaves the stored detail";
    }
}

// Faults of the peer, each handled as the program must.
struct FaultCase
{
    const char *name;
    rtusim::MonitorFault fault;
    const char *outcome; // "broken", "slave" or "runs"
};

// Each case with the address of its simulated RTU.
class MonitorFaults : public ::testing::TestWithParam<std::pair<FaultCase, const char *>>
{
};

TEST_P(MonitorFaults, EndOrSurviveAsThePeerDeserves)
{
    const FaultCase &c = GetParam().first;
    rtusim::MonitorConfig config;
    config.fault = c.fault;
    config.faultAt = 3;
    config.slotStatus[1] = {4, 4, 0x0003};
    Fixture f(QString::fromLatin1(GetParam().second), config);
    f.session.setWatchdogPeriod(300);
    QSignalSpy status(&f.session, &MonitorSession::statusUpdated);
    QSignalSpy broken(&f.session, &MonitorSession::linkBroken);
    QSignalSpy slave(&f.session, &MonitorSession::unitBecameSlave);
    f.start();
    const std::string outcome = c.outcome;
    if (outcome == "broken") {
        ASSERT_TRUE(waitFor([&] { return broken.count() >= 1; }));
        EXPECT_EQ(status.count(), 2) << "the two status replies before the fault were taken";
    } else if (outcome == "slave") {
        ASSERT_TRUE(waitFor([&] { return slave.count() >= 1; }));
        EXPECT_EQ(broken.count(), 0);
    } else {
        ASSERT_TRUE(waitFor([&] { return status.count() >= 6; }));
        EXPECT_EQ(broken.count(), 0);
        EXPECT_EQ(f.store.State(linkwatch::StateIndex::FirstCard + 1), linkwatch::UnitState::Ok);
        EXPECT_TRUE(f.sim.refusals().isEmpty()) << f.sim.refusals().join(';').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Peer, MonitorFaults,
    ::testing::Values(
        std::pair(FaultCase{"SilenceLetsTheWatchdogEndIt", rtusim::MonitorFault::Silence, "broken"}, "127.0.0.193"),
        std::pair(FaultCase{"OversizeFrameEndsIt", rtusim::MonitorFault::OversizeFrame, "broken"}, "127.0.0.194"),
        std::pair(FaultCase{"WrongSequenceEndsIt", rtusim::MonitorFault::WrongSequence, "broken"}, "127.0.0.195"),
        std::pair(FaultCase{"SlaveUnitIsReported", rtusim::MonitorFault::BecomeSlave, "slave"}, "127.0.0.196"),
        std::pair(FaultCase{"SplitFramesAreJoined", rtusim::MonitorFault::SplitFrames, "runs"}, "127.0.0.197"),
        std::pair(FaultCase{"SurplusBytesStartTheNextMessage", rtusim::MonitorFault::EagerConfig, "runs"}, "127.0.0.198")),
    [](const auto &info) { return std::string(info.param.first.name); });

} // namespace
