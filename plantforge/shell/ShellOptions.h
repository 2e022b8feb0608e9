// What the main window is built with; tests replace the parts that touch the outside.
#pragma once

#include "plantforge/core/ProgramFolders.h"
#include "plantforge/shell/PasswordStore.h"
#include "plantforge/shell/PlantChoices.h"
#include "plantforge/shell/TraceLog.h"

#include <QString>

#include <functional>
#include <optional>

namespace platform::process {
class Launcher;
}

namespace plantforge {

// The file dialogs of the File menu: each gets its title and start folder and returns the
// chosen file, or an empty text when cancelled.
struct FileDialogs
{
    std::function<QString(const QString &title, const QString &folder)> openPlant;
    std::function<QString(const QString &title, const QString &folder)> newPlant;
    std::function<QString(const QString &title, const QString &folder)> deletePlant;
    // The creation dialog; nullopt when cancelled. By default TFormCreazione.
    std::function<std::optional<PlantChoices>()> creationChoices;
};

struct ShellOptions
{
    ProgramFolders folders = ProgramFolders::fromApplication();
    QString sharedBlockName = QStringLiteral("SwbConfVrnoRtu"); // empty: no shared block
    std::function<QString(int)> portDevice;                     // empty: /dev/ttyS<n-1>
    QString settingsApplication = QStringLiteral("plantforge");
    int passwordIterations = PasswordStore::kDefaultIterations;
    platform::process::Launcher *launcher = nullptr; // null: the system's
    QString archiver;                                // empty: the system's bsdtar
    TraceLog::Hooks traceHooks;
    FileDialogs dialogs; // unset members use the standard dialogs
};

} // namespace plantforge
