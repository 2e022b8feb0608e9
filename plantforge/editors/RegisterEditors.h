// Registers every editor library's forms with the main window's menu entries.
#pragma once

namespace plantforge {

class EditorRegistry;

// One place that knows every editor library, so the program and the tests see the same menus.
void registerAllEditors(EditorRegistry &registry);

} // namespace plantforge
