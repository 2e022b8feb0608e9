// linkwatch: watches a running RTU's racks and cards over the monitor link.
#include "linkwatch/ui/CLinkwatchDlg.h"
#include "platform/ras/LinuxDialer.h"
#include "platform/ui/Application.h"

int main(int argc, char **argv)
{
    platform::ui::Application app(argc, argv);
    app.setApplicationName(QStringLiteral("linkwatch"));
    platform::ras::LinuxDialer dialer;
    linkwatch::CLinkwatchDlg dialog(dialer);
    dialog.OnInitDialog();
    dialog.exec();
    return 0;
}
