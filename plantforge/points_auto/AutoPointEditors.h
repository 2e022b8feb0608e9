// Registers the automation and IEC 61850 point editors under their menu items.
#pragma once

namespace plantforge {

class EditorRegistry;

void registerAutoPointEditors(EditorRegistry &registry);

} // namespace plantforge
