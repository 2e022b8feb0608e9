// Developer tool behind `make run`: a new plant from the template with the creation dialog's
// default choices (VRNO, PSTN, Amendment 2), made by the same code as File > New.
#include "plantforge/core/ProgramVersion.h"
#include "plantforge/shell/PlantSession.h"
#include "platform/core/Error.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: make_demo_plant <template.mdb> <new plant.mdb>\n");
        return 2;
    }
    try {
        plantforge::PlantSession session(
            plantforge::plantVersionOf(plantforge::GetVersionNumber()));
        if (session.createFromTemplate(args[1], args[2], {}) !=
            plantforge::PlantSession::OpenResult::Opened) {
            std::fprintf(stderr, "make_demo_plant: the template does not match this program\n");
            return 1;
        }
    } catch (const platform::Error &e) {
        std::fprintf(stderr, "make_demo_plant: %s\n", e.what());
        return 1;
    }
    return 0;
}
