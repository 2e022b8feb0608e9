// Registers the serial point editors and the address-alarm editor under their "From Serial"
// menu items.
#pragma once

namespace plantforge {

class EditorRegistry;

void registerFieldPointEditors(EditorRegistry &registry);
// The Marlux point editors under their menu items. The main window keeps those items hidden,
// so it does not register them; the point search opens a found Marlux point through them
// (registerHiddenEntryEditors).
void registerMarluxEditors(EditorRegistry &registry);

} // namespace plantforge
