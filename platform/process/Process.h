// Starting companion programs and running child processes, always with argument lists.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform::process {

// Why a detached start failed; callers turn each into their own message.
enum class StartResult {
    Started,
    OutOfResources, // the system refused to create the process
    FileNotFound,   // the folder exists, the program does not
    PathNotFound,   // the program's folder does not exist
    BadFormat,      // not an executable program
};

struct RunOptions
{
    QString workingDir;      // empty: the current folder
    QString outputFile;      // when set, standard output (and error, unless kept apart) go here
    bool errorsApart = false; // standard error goes to RunResult::errors, never to the output
    int pollMs = 100;        // how often the wait looks at the child
    int timeoutMs = -1;      // negative: wait for as long as it takes
};

struct RunResult
{
    enum class Status {
        Finished,      // ended by itself; exitCode holds its code
        FailedToStart, // never ran
        Crashed,       // ended by a signal
        TimedOut,      // still running at the time-out, and then killed
    };
    Status status = Status::FailedToStart;
    int exitCode = -1;
    QByteArray output; // standard output and error together, when no outputFile was given
    QByteArray errors; // standard error, when kept apart
    QString error;     // what went wrong, for anything but Finished
};

// The full path of a program kept beside the running one (name may include sub-folders).
QString companionPath(const QString &name);

// Starts a program that runs on independently, with no shell in between.
StartResult startDetached(const QString &program, const QStringList &args = {},
                          const QString &workingDir = {});

// Runs a program and waits for its end while the event loop keeps running (when there is one).
RunResult runAndWait(const QString &program, const QStringList &args,
                     const RunOptions &options = {});

} // namespace platform::process
