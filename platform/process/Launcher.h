// How callers start other programs, so that tests can see what would have been started.
#pragma once

#include "platform/process/Process.h"

namespace platform::process {

class Launcher
{
public:
    virtual ~Launcher() = default;
    virtual StartResult startDetached(const QString &program, const QStringList &args,
                                      const QString &workingDir) = 0;
    virtual RunResult runAndWait(const QString &program, const QStringList &args,
                                 const RunOptions &options) = 0;
};

} // namespace platform::process
