// The trace log's record layout and its thresholds.
#include "plantforge/shell/TraceLog.h"
#include "platform/ui/MessageBoxHook.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using plantforge::TraceLog;

struct Probe
{
    QTemporaryDir dir;
    int beeps = 0;
    int ends = 0;
    QDateTime now{QDate(2026, 12, 14), QTime(9, 5, 3)};

    QString path() const { return dir.filePath(QStringLiteral("CfgVOLQ.log")); }
    std::unique_ptr<TraceLog> log(int threshold)
    {
        return std::make_unique<TraceLog>(
            path(), threshold,
            TraceLog::Hooks{[this] { return now; }, [this] { ++beeps; }, [this] { ++ends; }});
    }
    std::string contents() const
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
    }
};

TEST(TraceLog, WritesTheStartupRecordWithItsExactLayout)
{
    Probe p;
    p.log(0)->trace(TraceLog::War, QStringLiteral("TRACE"), QStringLiteral("hello"));
    EXPECT_EQ(p.contents(), "\r\n(14-12-2026 9:5:3) %WAR% TRACE -  [PRC: 9999] \r\nhello\r\n");
}

TEST(TraceLog, AppendsRecordsAndWritesDatesWithoutLeadingZeros)
{
    Probe p;
    auto log = p.log(0);
    p.now = QDateTime(QDate(2026, 3, 4), QTime(9, 5, 3));
    log->trace(TraceLog::Inf, QStringLiteral("G"), QStringLiteral("one"));
    p.now = QDateTime(QDate(2026, 11, 30), QTime(23, 59, 10));
    log->trace(TraceLog::War, QStringLiteral("GetFilVerKO"), QStringLiteral("two"));
    EXPECT_EQ(p.contents(),
              "\r\n(4-3-2026 9:5:3) %INF% G -  [PRC: 9999] \r\none\r\n"
              "\r\n(30-11-2026 23:59:10) %WAR% GetFilVerKO -  [PRC: 9999] \r\ntwo\r\n");
}

struct ThresholdCase
{
    const char *name;
    int threshold;
    int kind;
    bool written;
    int beeps;
};

const ThresholdCase kThresholds[] = {
    {"InfAtZero", 0, TraceLog::Inf, true, 0},
    {"WarAtZeroBeeps", 0, TraceLog::War, true, 1},
    {"InfAtOneSuppressed", 1, TraceLog::Inf, false, 0},
    {"WarAtOneKept", 1, TraceLog::War, true, 1},
    {"InfAtTwoSuppressed", 2, TraceLog::Inf, false, 0},
    {"WarAtTwoSuppressed", 2, TraceLog::War, false, 0},
    {"InfBelowZero", -1, TraceLog::Inf, true, 0},
};

class TraceThreshold : public testing::TestWithParam<ThresholdCase>
{
};

TEST_P(TraceThreshold, WritesAndBeepsByThreshold)
{
    const ThresholdCase &c = GetParam();
    Probe p;
    platform::ui::MessageBoxHook hook;
    p.log(c.threshold)->trace(c.kind, QStringLiteral("TRACE"), QStringLiteral("x"));
    EXPECT_EQ(!p.contents().empty(), c.written);
    EXPECT_EQ(p.beeps, c.beeps);
    EXPECT_EQ(p.ends, 0);
    EXPECT_TRUE(hook.boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(TraceLog, TraceThreshold, testing::ValuesIn(kThresholds),
                         [](const auto &info) { return std::string(info.param.name); });

struct FatalCase
{
    const char *name;
    int kind;
    const char *tag;
};

const FatalCase kFatal[] = {
    {"Err", TraceLog::Err, " %ERR% "},
    {"Suc", TraceLog::Suc, " %SUC% "},
    {"UnknownKind", 7, " %???% "},
};

class TraceFatal : public testing::TestWithParam<FatalCase>
{
};

// Whatever the threshold, the record is shown, written, and the program ends.
TEST_P(TraceFatal, ShowsWritesAndEnds)
{
    const FatalCase &c = GetParam();
    Probe p;
    platform::ui::MessageBoxHook hook;
    p.log(2)->trace(c.kind, QStringLiteral("E_WIN32ERR"), QStringLiteral("CloseHandle KO - err 5"));
    const std::string header = std::string(c.tag) + "E_WIN32ERR -  [PRC: 9999] ";
    EXPECT_EQ(p.contents(), "\r\n(14-12-2026 9:5:3)" + header + "\r\nCloseHandle KO - err 5\r\n");
    ASSERT_EQ(hook.boxes().size(), 1u);
    EXPECT_EQ(hook.boxes()[0].caption.toStdString(), header);
    EXPECT_EQ(hook.boxes()[0].text, QStringLiteral("CloseHandle KO - err 5"));
    EXPECT_EQ(hook.boxes()[0].icon, platform::ui::Icon::Error);
    EXPECT_EQ(p.ends, 1);
}

INSTANTIATE_TEST_SUITE_P(TraceLog, TraceFatal, testing::ValuesIn(kFatal),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(TraceLog, CutsTheMessageTo127Characters)
{
    Probe p;
    const QString longText = QString(130, QLatin1Char('a')) + QStringLiteral("END");
    p.log(0)->trace(TraceLog::Inf, QStringLiteral("T"), longText);
    EXPECT_EQ(p.contents(), "\r\n(14-12-2026 9:5:3) %INF% T -  [PRC: 9999] \r\n" +
                                std::string(127, 'a') + "\r\n");
}

TEST(TraceLog, CutsTheHeaderTo39Characters)
{
    EXPECT_EQ(
        TraceLog::header(TraceLog::War, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ")).toStdString(),
        " %WAR% ABCDEFGHIJKLMNOPQRSTUVWXYZ -  [P");
}

TEST(TraceLog, RecreatesADeletedLog)
{
    Probe p;
    auto log = p.log(0);
    log->trace(TraceLog::Inf, QStringLiteral("T"), QStringLiteral("first"));
    QFile::remove(p.path());
    log->trace(TraceLog::Inf, QStringLiteral("T"), QStringLiteral("second"));
    EXPECT_EQ(p.contents(), "\r\n(14-12-2026 9:5:3) %INF% T -  [PRC: 9999] \r\nsecond\r\n");
}

// An unwritable log is reported once; the program goes on.
TEST(TraceLog, ReportsAnUnwritableLogOnceAndGoesOn)
{
    Probe p;
    auto log = p.log(0);
    // A folder in the log's place cannot be appended to, whatever the rights.
    ASSERT_TRUE(QDir().mkpath(p.path()));
    platform::ui::MessageBoxHook hook;
    log->trace(TraceLog::Inf, QStringLiteral("T"), QStringLiteral("lost"));
    log->trace(TraceLog::War, QStringLiteral("T"), QStringLiteral("lost too"));
    ASSERT_EQ(hook.boxes().size(), 1u);
    EXPECT_EQ(hook.boxes()[0].text, QStringLiteral("KO LOG_FILE"));
    EXPECT_EQ(hook.boxes()[0].caption, QStringLiteral("ERRORE FATALE"));
    EXPECT_EQ(p.ends, 0);
    log->trace(TraceLog::Inf, QStringLiteral("T"), QStringLiteral("after"));
    EXPECT_EQ(hook.boxes().size(), 1u);
}

TEST(TraceMessage, FormatsPrintfStyleThroughTheGlobalLog)
{
    Probe p;
    auto log = p.log(0);
    TraceLog::setGlobal(log.get());
    plantforge::TraceMessage(TraceLog::War, "TRACE", "-plant switch %s", "b.mdb");
    TraceLog::setGlobal(nullptr);
    plantforge::TraceMessage(TraceLog::War, "TRACE", "not written");
    EXPECT_EQ(p.contents(),
              "\r\n(14-12-2026 9:5:3) %WAR% TRACE -  [PRC: 9999] \r\n-plant switch b.mdb\r\n");
}

} // namespace
