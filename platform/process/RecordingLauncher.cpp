// Recording double of the Launcher.
#include "platform/process/RecordingLauncher.h"

namespace platform::process {

StartResult RecordingLauncher::startDetached(const QString &program, const QStringList &args,
                                             const QString &workingDir)
{
    m_calls.push_back({true, program, args, workingDir, {}});
    return m_startResult;
}

RunResult RecordingLauncher::runAndWait(const QString &program, const QStringList &args,
                                        const RunOptions &options)
{
    m_calls.push_back({false, program, args, options.workingDir, options});
    if (m_runHandler)
        return m_runHandler(m_calls.back());
    RunResult finished;
    finished.status = RunResult::Status::Finished;
    finished.exitCode = 0;
    return finished;
}

} // namespace platform::process
