// linkwatch's tests run in-process under the offscreen platform.
#include "platform/ui/Application.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    platform::ui::Application app(argc, argv);
    app.setApplicationName(QStringLiteral("linkwatch"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
