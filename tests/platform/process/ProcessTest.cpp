// Detached starts with their failure codes, waited runs, and the recording launcher.
#include "platform/process/Process.h"
#include "platform/process/RecordingLauncher.h"
#include "platform/process/SystemLauncher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace platform::process;

namespace {

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeFile(const QString &path, const QByteArray &data, bool executable)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
    f.close();
    auto perms = QFile::ReadOwner | QFile::WriteOwner;
    if (executable)
        perms |= QFile::ExeOwner;
    f.setPermissions(perms);
}

class PlatformProcess : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

struct StartCase
{
    const char *name;
    const char *program; // relative to the test folder when it has no leading '/'
    bool inFolder;
    StartResult expected;
};

const StartCase kStarts[] = {
    {"MissingProgram", "nope", true, StartResult::FileNotFound},
    {"MissingFolder", "nodir/prog", true, StartResult::PathNotFound},
    {"NotExecutable", "plain.txt", true, StartResult::BadFormat},
    {"Folder", "sub", true, StartResult::BadFormat},
    {"ExecutableGarbage", "garbage", true, StartResult::BadFormat},
    {"BareNameNotOnPath", "vrno-no-such-program", false, StartResult::FileNotFound},
};

TEST_F(PlatformProcess, StartDetachedNamesWhyAProgramCannotStart)
{
    writeFile(path("plain.txt"), "text", false);
    writeFile(path("garbage"), QByteArray("\x01\x02\x03\x04 not a program"), true);
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("sub"));
    for (const StartCase &c : kStarts) {
        SCOPED_TRACE(c.name);
        const QString program = c.inFolder ? path(c.program) : QString(c.program);
        EXPECT_EQ(startDetached(program, {}, m_dir.path()), c.expected);
    }
}

TEST_F(PlatformProcess, StartDetachedRunsInTheWorkingFolderWithoutWaiting)
{
    EXPECT_EQ(startDetached("/bin/sh", {"-c", "echo \"$1\" > started.txt", "sh", "a b"},
                            m_dir.path()),
              StartResult::Started);
    const QString out = path("started.txt");
    ASSERT_TRUE(QTest::qWaitFor([&] { return readFile(out) == "a b\n"; }, 10000));
}

struct RunCase
{
    const char *name;
    QString program;
    QStringList args;
    int timeoutMs;
    RunResult::Status status;
    int exitCode;
    const char *output; // nullptr: not checked
};

const RunCase kRuns[] = {
    {"ExitCode", "/bin/sh", {"-c", "exit 3"}, -1, RunResult::Status::Finished, 3, ""},
    {"ArgumentsReachTheChildLiterally", "/usr/bin/printf", {"%s|", "a b", "$HOME", ";", "*"},
     -1, RunResult::Status::Finished, 0, "a b|$HOME|;|*|"},
    {"ErrorOutputIsKept", "/bin/sh", {"-c", "echo out; echo err >&2"}, -1,
     RunResult::Status::Finished, 0, "out\nerr\n"},
    {"MissingProgram", "/nonexistent/vrno-prog", {}, -1, RunResult::Status::FailedToStart, -1,
     nullptr},
    {"KilledBySignal", "/bin/sh", {"-c", "kill -KILL $$"}, -1, RunResult::Status::Crashed, -1,
     nullptr},
    {"TimeOut", "/bin/sleep", {"30"}, 200, RunResult::Status::TimedOut, -1, nullptr},
};

TEST_F(PlatformProcess, RunAndWaitReportsHowTheChildEnded)
{
    for (const RunCase &c : kRuns) {
        SCOPED_TRACE(c.name);
        RunOptions options;
        options.timeoutMs = c.timeoutMs;
        options.pollMs = 20;
        const RunResult r = runAndWait(c.program, c.args, options);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.exitCode, c.exitCode);
        if (c.output) {
            EXPECT_EQ(r.output, c.output);
        }
        if (c.status != RunResult::Status::Finished) {
            EXPECT_FALSE(r.error.isEmpty());
        }
    }
}

TEST_F(PlatformProcess, RunAndWaitUsesTheWorkingFolderAndOutputFile)
{
    RunOptions options;
    options.workingDir = m_dir.path();
    options.outputFile = path("listing.txt");
    writeFile(options.outputFile, "old contents that are longer", false);
    const RunResult r = runAndWait("/bin/sh", {"-c", "pwd; echo err >&2"}, options);
    EXPECT_EQ(r.status, RunResult::Status::Finished);
    EXPECT_TRUE(r.output.isEmpty());
    const QByteArray expected = QFileInfo(m_dir.path()).canonicalFilePath().toUtf8() + "\nerr\n";
    EXPECT_EQ(readFile(options.outputFile), expected);
}

TEST_F(PlatformProcess, RunAndWaitKeepsErrorsApartWhenAsked)
{
    RunOptions options;
    options.errorsApart = true;
    const char *script = "echo out; echo err >&2; echo out2";
    RunResult r = runAndWait("/bin/sh", {"-c", script}, options);
    EXPECT_EQ(r.output, "out\nout2\n");
    EXPECT_EQ(r.errors, "err\n");

    options.outputFile = path("listing.txt");
    r = runAndWait("/bin/sh", {"-c", script}, options);
    EXPECT_TRUE(r.output.isEmpty());
    EXPECT_EQ(r.errors, "err\n");
    EXPECT_EQ(readFile(options.outputFile), "out\nout2\n");
}

// Qt's messages while a test runs, so a warning from the process layer fails it.
class QtMessages
{
public:
    QtMessages() { s_messages.clear(), m_previous = qInstallMessageHandler(&QtMessages::keep); }
    ~QtMessages() { qInstallMessageHandler(m_previous); }
    const QStringList &messages() const { return s_messages; }

private:
    static void keep(QtMsgType, const QMessageLogContext &, const QString &text)
    {
        s_messages.append(text);
    }
    static inline QStringList s_messages;
    QtMessageHandler m_previous;
};

struct ChannelCase
{
    const char *name;
    bool errorsApart;
    bool toFile;
    const char *output; // what the result holds
    const char *errors;
    const char *file; // what the output file holds; nullptr: no file
};

const ChannelCase kChannels[] = {
    {"Merged", false, false, "out\nerr\nout2\n", "", nullptr},
    {"MergedIntoAFile", false, true, "", "", "out\nerr\nout2\n"},
    {"Apart", true, false, "out\nout2\n", "err\n", nullptr},
    {"ApartWithAFile", true, true, "", "err\n", "out\nout2\n"},
};

TEST_F(PlatformProcess, RunAndWaitReadsOnlyTheChannelsThatAreOpen)
{
    for (const ChannelCase &c : kChannels) {
        SCOPED_TRACE(c.name);
        RunOptions options;
        options.errorsApart = c.errorsApart;
        if (c.toFile)
            options.outputFile = path(QStringLiteral("out-%1.txt").arg(c.name));
        const QtMessages qt;
        // The pauses keep the two streams in the order they were written.
        const RunResult r = runAndWait(
            "/bin/sh", {"-c", "echo out; sleep 0.05; echo err >&2; sleep 0.05; echo out2"},
            options);
        EXPECT_EQ(r.status, RunResult::Status::Finished);
        EXPECT_EQ(r.output, c.output);
        EXPECT_EQ(r.errors, c.errors);
        if (c.file) {
            EXPECT_EQ(readFile(options.outputFile), c.file);
        }
        EXPECT_EQ(qt.messages(), QStringList());
    }
}

TEST_F(PlatformProcess, EventLoopKeepsRunningWhileWaiting)
{
    // The child ends only once a timer of ours has fired, which needs the event loop.
    const QString flag = path("flag");
    QObject context;
    QTimer::singleShot(0, &context, [&] { writeFile(flag, "x", false); });
    RunOptions options;
    options.workingDir = m_dir.path();
    options.pollMs = 10;
    options.timeoutMs = 20000;
    const RunResult r = runAndWait(
        "/bin/sh", {"-c", "while [ ! -e flag ]; do sleep 0.01; done"}, options);
    EXPECT_EQ(r.status, RunResult::Status::Finished);
}

TEST(PlatformProcessCompanion, CompanionsAreFoundBesideTheRunningProgram)
{
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    EXPECT_TRUE(QFileInfo(companionPath(self)).isExecutable());
    EXPECT_EQ(QFileInfo(companionPath("DwlNrm/dbpush")).absolutePath(),
              QFileInfo(QCoreApplication::applicationFilePath()).absolutePath() + "/DwlNrm");
}

TEST(PlatformProcessLauncher, RecordingLauncherRecordsAndAnswersWithoutStarting)
{
    RecordingLauncher recording;
    Launcher &launcher = recording;
    recording.setStartResult(StartResult::PathNotFound);
    EXPECT_EQ(launcher.startDetached("/opt/x/linkwatch", {}, {}), StartResult::PathNotFound);

    recording.setRunHandler([](const RecordingLauncher::Call &call) {
        RunResult r;
        r.status = RunResult::Status::Finished;
        r.exitCode = call.args.size();
        return r;
    });
    RunOptions options;
    options.workingDir = "/tmp/w";
    options.outputFile = "/tmp/w/extract.txt";
    EXPECT_EQ(launcher.runAndWait("bsdtar", {"-ztf", "a.tgz"}, options).exitCode, 2);

    ASSERT_EQ(recording.calls().size(), 2u);
    EXPECT_TRUE(recording.calls()[0].detached);
    EXPECT_EQ(recording.calls()[0].program, "/opt/x/linkwatch");
    EXPECT_FALSE(recording.calls()[1].detached);
    EXPECT_EQ(recording.calls()[1].args, QStringList({"-ztf", "a.tgz"}));
    EXPECT_EQ(recording.calls()[1].workingDir, "/tmp/w");
    EXPECT_EQ(recording.calls()[1].options.outputFile, "/tmp/w/extract.txt");
}

TEST(PlatformProcessLauncher, SystemLauncherReallyRuns)
{
    SystemLauncher system;
    Launcher &launcher = system;
    EXPECT_EQ(launcher.runAndWait("/bin/sh", {"-c", "exit 5"}, {}).exitCode, 5);
    EXPECT_EQ(launcher.startDetached("/nonexistent/vrno", {}, {}), StartResult::PathNotFound);
}

} // namespace
