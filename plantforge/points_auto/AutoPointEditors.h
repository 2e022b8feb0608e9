// Registers the automation and IEC 61850 point editors under their menu items.
#pragma once

namespace plantforge {

class EditorRegistry;

void registerAutoPointEditors(EditorRegistry &registry);
// The IEC 61850 single and set-point commands under their items of the Control Direction >
// ZEKB menu, which the main window keeps hidden.
void registerIec61850CommandEditors(EditorRegistry &registry);

} // namespace plantforge
