// Registers the automation editors under their "ZEKB" menu items and "Boolean Expressions".
#pragma once

namespace plantforge {

class EditorRegistry;

void registerAutomationEditors(EditorRegistry &registry);

} // namespace plantforge
