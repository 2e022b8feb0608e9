// The GUI test program: one application object for every test, as the program creates it.
#include "platform/ui/Application.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::ui::Application app(argc, argv);
    app.setApplicationDisplayName(QStringLiteral("dbupgrade"));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
