// Entry point of plantforge: the main window, then the login or the -plant start.
#include "plantforge/editors/RegisterEditors.h"
#include "plantforge/shell/TFormMain.h"
#include "platform/core/Error.h"
#include "platform/ui/Application.h"

#include <cstdio>

int main(int argc, char **argv)
{
    platform::ui::Application app(argc, argv);
    try {
        plantforge::TFormMain window;
        // Menu entries whose editor is not registered stay disabled.
        plantforge::registerAllEditors(window.editors());
        if (!window.FormCreate(app.arguments()))
            return 0;
        window.showMaximized();
        return app.exec();
    } catch (const platform::Error &e) {
        std::fprintf(stderr, "plantforge: %s\n", e.what());
        return 1;
    }
}
