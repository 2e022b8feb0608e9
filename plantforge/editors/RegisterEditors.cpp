// Registers every editor library's forms with the main window's menu entries.
#include "plantforge/editors/RegisterEditors.h"

#include "plantforge/framework/TFormStructAddr.h"
#include "plantforge/hardware/HardwareEditors.h"
#include "plantforge/plantparams/PlantParamEditors.h"
#include "plantforge/points_local/LocalPointEditors.h"
#include "plantforge/shell/EditorRegistry.h"
#include "plantforge/shell/TFormMain.h"

namespace plantforge {

void registerAllEditors(EditorRegistry &registry)
{
    registerPlantParamEditors(registry);
    registerHardwareEditors(registry);
    registerLocalPointEditors(registry);
    registry.add(QStringLiteral("StructAddrFormat"),
                 [](TFormMain &main, const QVariant &) -> QWidget * {
                     return new TFormStructAddr(main.database(), &main);
                 });
}

} // namespace plantforge
