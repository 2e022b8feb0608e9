// Entry point of dbupgrade: a silent upgrade with -tmpl and -plant, otherwise the dialog.
#include "dbupgrade/dialog/CDbupgradeDlg.h"
#include "dbupgrade/upgrade/CommandLine.h"
#include "dbupgrade/upgrade/UpgradeDriver.h"

#include "platform/core/Error.h"
#include "platform/ui/Application.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Exit code of a silent run that could not finish (database or file failure); the others are
// the upgrade's result.
constexpr int kExitFailure = 3;

} // namespace

int main(int argc, char **argv)
{
    const std::vector<std::string> arguments(argv, argv + argc);
    const dbupgrade::CommandLine line = dbupgrade::ParseCommandLine(arguments);
    if (line.silent()) {
        try {
            return static_cast<int>(dbupgrade::UpgradePlant(line.templatePath, line.plantPath));
        } catch (const platform::Error &e) {
            std::fprintf(stderr, "dbupgrade: %s\n", e.what());
            return kExitFailure;
        }
    }
    platform::ui::Application app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("dbupgrade"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("dbupgrade"));
    dbupgrade::CDbupgradeDlg dialog(QCoreApplication::applicationDirPath());
    dialog.exec();
    return 0;
}
