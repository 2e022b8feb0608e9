// Registers the plant-wide parameter forms under their "Plant" and "&Help" menu items.
#pragma once

namespace plantforge {

class EditorRegistry;

void registerPlantParamEditors(EditorRegistry &registry);

} // namespace plantforge
