// Test double: records every start and answers with the results a test chose; starts nothing.
#pragma once

#include "platform/process/Launcher.h"

#include <functional>
#include <vector>

namespace platform::process {

class RecordingLauncher : public Launcher
{
public:
    struct Call
    {
        bool detached; // startDetached rather than runAndWait
        QString program;
        QStringList args;
        QString workingDir;
        RunOptions options; // runAndWait only
    };
    // Lets a test act like the child, e.g. write the output file it would have written.
    using RunHandler = std::function<RunResult(const Call &)>;

    StartResult startDetached(const QString &program, const QStringList &args,
                              const QString &workingDir) override;
    RunResult runAndWait(const QString &program, const QStringList &args,
                         const RunOptions &options) override;

    const std::vector<Call> &calls() const { return m_calls; }
    void clear() { m_calls.clear(); }
    // Started by default.
    void setStartResult(StartResult result) { m_startResult = result; }
    // By default every run finishes with exit code 0 and no output.
    void setRunHandler(RunHandler handler) { m_runHandler = std::move(handler); }

private:
    std::vector<Call> m_calls;
    StartResult m_startResult = StartResult::Started;
    RunHandler m_runHandler;
};

} // namespace platform::process
