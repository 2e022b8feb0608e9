// Registers every editor library's forms with the main window's menu entries.
#include "plantforge/editors/RegisterEditors.h"

#include "plantforge/hardware/HardwareEditors.h"
#include "plantforge/plantparams/PlantParamEditors.h"
#include "plantforge/points_local/LocalPointEditors.h"

namespace plantforge {

void registerAllEditors(EditorRegistry &registry)
{
    registerPlantParamEditors(registry);
    registerHardwareEditors(registry);
    registerLocalPointEditors(registry);
}

} // namespace plantforge
