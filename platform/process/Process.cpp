// Child processes over QProcess.
#include "platform/process/Process.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>

namespace platform::process {

namespace {

// What a start would meet, looked at before asking the system, so each failure has its code.
StartResult checkProgram(const QString &program)
{
    QString path = program;
    if (!program.contains(QLatin1Char('/'))) {
        path = QStandardPaths::findExecutable(program);
        if (path.isEmpty())
            return StartResult::FileNotFound;
    }
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        return StartResult::PathNotFound;
    if (!info.exists())
        return StartResult::FileNotFound;
    if (!info.isFile() || !info.isExecutable())
        return StartResult::BadFormat;
    return StartResult::Started;
}

} // namespace

QString companionPath(const QString &name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

StartResult startDetached(const QString &program, const QStringList &args,
                          const QString &workingDir)
{
    const StartResult check = checkProgram(program);
    if (check != StartResult::Started)
        return check;
    QProcess p;
    p.setProgram(program);
    p.setArguments(args);
    if (!workingDir.isEmpty())
        p.setWorkingDirectory(workingDir);
    p.setStandardInputFile(QProcess::nullDevice());
    if (p.startDetached())
        return StartResult::Started;
    // The file looked runnable, so the system refused it as a program or had no room for it.
    return p.error() == QProcess::FailedToStart ? StartResult::BadFormat
                                                : StartResult::OutOfResources;
}

RunResult runAndWait(const QString &program, const QStringList &args, const RunOptions &options)
{
    RunResult result;
    QProcess p;
    p.setProgram(program);
    p.setArguments(args);
    if (!options.workingDir.isEmpty())
        p.setWorkingDirectory(options.workingDir);
    p.setStandardInputFile(QProcess::nullDevice());
    p.setProcessChannelMode(options.errorsApart ? QProcess::SeparateChannels
                                                : QProcess::MergedChannels);
    if (!options.outputFile.isEmpty())
        p.setStandardOutputFile(options.outputFile, QIODevice::Truncate);

    p.start();
    if (!p.waitForStarted(-1)) {
        result.status = RunResult::Status::FailedToStart;
        result.error = p.errorString();
        return result;
    }

    QElapsedTimer clock;
    clock.start();
    const auto expired = [&] {
        return options.timeoutMs >= 0 && clock.elapsed() >= options.timeoutMs;
    };
    if (QCoreApplication::instance()) {
        // The event loop keeps windows painted and timers running while the child works.
        QEventLoop loop;
        QTimer poll;
        poll.setInterval(std::max(options.pollMs, 1));
        QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (p.state() == QProcess::NotRunning || expired())
                loop.quit();
        });
        poll.start();
        if (p.state() != QProcess::NotRunning)
            loop.exec();
    } else {
        while (!p.waitForFinished(std::max(options.pollMs, 1)) && !expired()) {
            if (p.state() == QProcess::NotRunning)
                break;
        }
    }

    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished(-1);
        result.status = RunResult::Status::TimedOut;
        result.error = QStringLiteral("no end within %1 ms").arg(options.timeoutMs);
        return result;
    }
    // Merged, the errors already came on the output channel; the error channel is closed.
    if (options.outputFile.isEmpty())
        result.output = p.readAllStandardOutput();
    if (options.errorsApart)
        result.errors = p.readAllStandardError();
    if (p.exitStatus() == QProcess::CrashExit) {
        result.status = RunResult::Status::Crashed;
        result.error = p.errorString();
        return result;
    }
    result.status = RunResult::Status::Finished;
    result.exitCode = p.exitCode();
    return result;
}

} // namespace platform::process
