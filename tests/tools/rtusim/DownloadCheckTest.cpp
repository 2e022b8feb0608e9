// The simulated RTU's own checks on a download client: nothing is taken before a successful
// authentication, every message carries the next sequence number, frames stay within 1024 data
// bytes, and a received package is stored readable by its owner only. The client here writes
// its frames as hand-made hex, so these tests depend on no framing code at all.
#include "tools/rtusim/core/RtuSimulator.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Authentication 298 [1]: user "admin", password "secret", erase flag 0 (19 data bytes).
const char *const kAuth = "012A 0013 0001 61646D696E0000000000 7365637265740000 00";

struct Step
{
    const char *send;  // one frame in hex
    const char *reply; // what the simulator answers, in hex; empty: nothing
};

struct Case
{
    const char *name;
    std::vector<Step> steps;
    bool refused;        // the simulator drops the client after the last step
    const char *stored;  // package stored by a close, in hex; null: none
};

class DownloadChecks : public ::testing::TestWithParam<Case>
{
};

TEST_P(DownloadChecks, RefusesWhatBreaksTheProtocol)
{
    const Case &c = GetParam();
    QTemporaryDir store;
    rtusim::CpuConfig config;
    config.user = QStringLiteral("admin");
    config.password = QStringLiteral("secret");
    config.storeDir = store.path();
    rtusim::RtuSimulator sim(config);
    QString error;
    ASSERT_TRUE(sim.listen(QHostAddress(QStringLiteral("127.0.0.160")), 0, &error))
        << error.toStdString();
    QSignalSpy closed(&sim, &rtusim::RtuSimulator::connectionClosed);

    QTcpSocket client;
    client.connectToHost(QHostAddress(QStringLiteral("127.0.0.160")), sim.port());
    ASSERT_TRUE(client.waitForConnected(5000));
    for (const Step &step : c.steps) {
        SCOPED_TRACE(step.send);
        client.write(hex(step.send));
        client.flush();
        const QByteArray want = hex(step.reply);
        if (want.isEmpty())
            continue;
        // Replies come from the simulator's slots, which need the event loop to run.
        QByteArray got;
        for (int turns = 0; turns < 100 && got.size() < want.size(); ++turns) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            got += client.read(want.size() - got.size());
        }
        EXPECT_EQ(got.toHex(' ').toStdString(), want.toHex(' ').toStdString());
    }
    if (c.refused) {
        ASSERT_TRUE(closed.count() > 0 || closed.wait(5000));
        EXPECT_EQ(sim.refusals().size(), 1);
        EXPECT_EQ(sim.completedDownloads(), 0);
        EXPECT_TRUE(QDir(store.path()).isEmpty());
    } else {
        EXPECT_TRUE(sim.refusals().isEmpty()) << sim.refusals().join(';').toStdString();
    }
    if (c.stored) {
        ASSERT_EQ(sim.completedDownloads(), 1);
        const QString path = QDir(store.path()).filePath(QStringLiteral("received-1.tgz"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll().toHex(' ').toStdString(), hex(c.stored).toHex(' ').toStdString());
        EXPECT_EQ(QFileInfo(path).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, DownloadChecks,
    ::testing::Values(
        Case{"WholeDownloadStoredOwnerOnly",
             {{kAuth, "0128 0000 0001"},
              {"0081 0003 0001 AABBCC", "0006 0000 0001"},
              {"0081 0002 0002 DDEE", "0006 0000 0002"},
              {"0004 0000 0003", "0006 0000 0003"},
              {"0089 0000 0004", "0006 0000 0004"}},
             false,
             "AABBCCDDEE"},
        Case{"DataBlockBeforeAuthentication", {{"0081 0003 0001 AABBCC", ""}}, true, nullptr},
        Case{"EndOfDataBeforeAuthentication", {{"0004 0000 0001", ""}}, true, nullptr},
        Case{"DataBlockAfterRefusedAuthentication",
             {{"012A 0013 0001 61646D696E0000000000 77726F6E67000000 00", "0129 0000 0001"},
              {"0081 0001 0001 AA", ""}},
             true,
             nullptr},
        Case{"DataBlockWithSkippedSequence",
             {{kAuth, "0128 0000 0001"},
              {"0081 0001 0001 AA", "0006 0000 0001"},
              {"0081 0001 0003 BB", ""}},
             true,
             nullptr},
        Case{"RepeatedSequenceOnClose",
             {{kAuth, "0128 0000 0001"},
              {"0081 0001 0001 AA", "0006 0000 0001"},
              {"0004 0000 0002", "0006 0000 0002"},
              {"0089 0000 0002", ""}},
             true,
             nullptr},
        Case{"IdentificationOutOfSequence",
             {{"00C8 0000 0000", "0006 0000 0000"}, {"0127 0000 0002", ""}},
             true,
             nullptr},
        Case{"OpenNotNumberedFromZero", {{"00C8 0000 0005", ""}}, true, nullptr},
        Case{"FrameOverLimit", {{"0081 0401 0001", ""}}, true, nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
