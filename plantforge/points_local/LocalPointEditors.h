// Registers the local monitor-point editors under their "Monitor Direction" > "From Local"
// menu items.
#pragma once

namespace plantforge {

class EditorRegistry;

void registerLocalPointEditors(EditorRegistry &registry);

} // namespace plantforge
