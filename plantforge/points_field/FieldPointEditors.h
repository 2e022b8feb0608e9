// Registers the serial point editors and the address-alarm editor under their "From Serial"
// menu items.
#pragma once

namespace plantforge {

class EditorRegistry;

void registerFieldPointEditors(EditorRegistry &registry);

} // namespace plantforge
