// Developer tool behind `make run`: a new plant from the template with the creation dialog's
// default choices (VRNO, PSTN, Amendment 2), made by the same code as File > New, then equipped
// through the rack and point editors: a main rack with two input cards, single and double
// points and a measured value, which compiles and downloads as it stands.
#include "plantforge/editors/DemoPlant.h"
#include "plantforge/core/ProgramVersion.h"
#include "plantforge/shell/PlantSession.h"
#include "platform/core/Error.h"

#include <QApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char **argv)
{
    // The editors are driven without being seen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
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
        try {
            plantforge::EquipDemoPlant(session.database());
        } catch (const platform::Error &) {
            // A half-equipped plant is no demo: nothing is left behind.
            session.close();
            QFile::remove(args[2]);
            throw;
        }
        session.close();
    } catch (const platform::Error &e) {
        std::fprintf(stderr, "make_demo_plant: %s\n", e.what());
        return 1;
    }
    return 0;
}
