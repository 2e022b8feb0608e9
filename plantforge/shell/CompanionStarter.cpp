// Companion starts: no arguments, not waited for; each failure has its fixed box.
#include "plantforge/shell/CompanionStarter.h"

#include "plantforge/core/Messages.h"
#include "plantforge/shell/TraceLog.h"
#include "platform/process/Launcher.h"
#include "platform/ui/MessageBox.h"

#include <QFileInfo>

namespace plantforge {

namespace {

struct StartFailure
{
    platform::process::StartResult result;
    const char *caption;
    const char *text;  // follows the program name
    const char *trace; // follows the program name
};

constexpr StartFailure kFailures[] = {
    {platform::process::StartResult::OutOfResources, "Error",
     " The system is out of memory or resources", " The system is out of memory or resources."},
    {platform::process::StartResult::FileNotFound, " ERROR_FILE_NOT_FOUND Error",
     " The specified file was not found", " The specified file was not found"},
    {platform::process::StartResult::PathNotFound, "ERROR_PATH_NOT_FOUND Errore",
     " The specified path was not found.", " The specified path was not found."},
    {platform::process::StartResult::BadFormat, "ERROR_BAD_FORMAT Error",
     " The .EXE file is invalid", " The .EXE file is invalid."},
};

} // namespace

CompanionStarter::CompanionStarter(platform::process::Launcher &launcher, ProgramFolders folders)
    : m_launcher(launcher), m_folders(std::move(folders))
{}

bool CompanionStarter::start(const QString &program, const QString &shownName, QWidget *parent)
{
    const platform::process::StartResult result =
        m_launcher.startDetached(program, {}, QFileInfo(program).absolutePath());
    if (result == platform::process::StartResult::Started)
        return true;
    for (const StartFailure &f : kFailures) {
        if (f.result != result)
            continue;
        platform::ui::messageBox(parent, QString::fromLatin1(f.caption),
                                 shownName + QLatin1String(f.text), platform::ui::Icon::None,
                                 platform::ui::Buttons::Ok);
        if (TraceLog *log = TraceLog::global())
            log->append(TraceLog::Err, QStringLiteral("E_WINEXEC"),
                        shownName + QLatin1String(f.trace));
    }
    return false;
}

bool CompanionStarter::startDbpush(int rtuLineType, QWidget *parent)
{
    const QString program = m_folders.dbpushPath(rtuLineType);
    if (program.isEmpty()) {
        platform::ui::errorBox(parent, ProgramFileName(),
                               QStringLiteral("No download program is defined for the line type "
                                              "%1 of this plant; nothing was started.")
                                   .arg(rtuLineType));
        return false;
    }
    return start(program, QStringLiteral("dbpush.exe"), parent);
}

bool CompanionStarter::startLinkwatch(QWidget *parent)
{
    return start(m_folders.linkwatchPath(), QStringLiteral("linkwatch.exe"), parent);
}

} // namespace plantforge
