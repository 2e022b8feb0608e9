// Registers the local command editors under their "Control Direction" > "To Local" menu
// items, and the command-test pairs under "ZEKB" > "TC test".
#pragma once

namespace plantforge {

class EditorRegistry;

void registerLocalCommandEditors(EditorRegistry &registry);

} // namespace plantforge
