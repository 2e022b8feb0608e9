// Forwards to the process functions.
#include "platform/process/SystemLauncher.h"

namespace platform::process {

StartResult SystemLauncher::startDetached(const QString &program, const QStringList &args,
                                          const QString &workingDir)
{
    return process::startDetached(program, args, workingDir);
}

RunResult SystemLauncher::runAndWait(const QString &program, const QStringList &args,
                                     const RunOptions &options)
{
    return process::runAndWait(program, args, options);
}

} // namespace platform::process
