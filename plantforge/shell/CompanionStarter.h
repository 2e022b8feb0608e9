// Starts the download program and the RTU monitor, which run on their own.
#pragma once

#include "plantforge/core/ProgramFolders.h"

class QWidget;

namespace platform::process {
class Launcher;
}

namespace plantforge {

class CompanionStarter
{
public:
    CompanionStarter(platform::process::Launcher &launcher, ProgramFolders folders);

    // dbpush of the plant's line type (1 leased line, 2 dial-up). A failed start shows its
    // fixed box, is traced, and plantforge goes on. False when nothing was started.
    bool startDbpush(int rtuLineType, QWidget *parent);
    bool startLinkwatch(QWidget *parent);

private:
    bool start(const QString &program, const QString &shownName, QWidget *parent);

    platform::process::Launcher &m_launcher;
    ProgramFolders m_folders;
};

} // namespace plantforge
