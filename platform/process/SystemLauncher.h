// The Launcher that really starts programs.
#pragma once

#include "platform/process/Launcher.h"

namespace platform::process {

class SystemLauncher : public Launcher
{
public:
    StartResult startDetached(const QString &program, const QStringList &args,
                              const QString &workingDir) override;
    RunResult runAndWait(const QString &program, const QStringList &args,
                         const RunOptions &options) override;
};

} // namespace platform::process
