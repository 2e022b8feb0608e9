// Entry point of dbpush, the download program: one window over the compile object.
#include "dbpush/assembler/CRtuConfDb.h"
#include "dbpush/link/CDbpushApp.h"
#include "dbpush/link/CMainFrame.h"
#include "dbpush/link/RtuConfDbCompiler.h"
#include "dbpush/link/ShellStrings.h"
#include "platform/core/Error.h"
#include "platform/ras/LinuxDialer.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Application.h"

#include <QFile>

#include <cstdio>
#include <memory>

int main(int argc, char **argv)
{
    platform::ui::Application app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("dbpush"));
    QGuiApplication::setApplicationDisplayName(dbpush::ShellStrings::appTitle());

    // A file named on the command line is opened and read as nothing, as the document holds
    // no data; one that cannot be opened ends the start.
    const QStringList args = QCoreApplication::arguments();
    if (args.size() > 1) {
        QFile named(args.at(1));
        if (!named.open(QIODevice::ReadOnly))
            return 10;
    }

    std::unique_ptr<dbpush::CRtuConfDb> conf;
    try {
        conf = std::make_unique<dbpush::CRtuConfDb>(
            QCoreApplication::applicationDirPath().toStdString());
    } catch (const platform::Error &e) {
        std::fprintf(stderr, "dbpush: %s\n", e.what());
        return 11;
    }
    try {
        dbpush::RtuConfDbCompiler compiler(*conf);
        platform::Settings profile(QStringLiteral("dbpush"));
        platform::ras::LinuxDialer dialer;
        dbpush::CDbpushApp dbpushApp(compiler, profile, dialer);
        dbpush::CMainFrame frame(dbpushApp);
        frame.show();
        const int rc = app.exec();
        compiler.closeDatabase();
        return rc;
    } catch (const platform::Error &e) {
        std::fprintf(stderr, "dbpush: %s\n", e.what());
        return 12;
    }
}
