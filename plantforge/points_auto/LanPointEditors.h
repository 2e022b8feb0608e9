// Menu entries of the LAN point editors.
#pragma once

namespace plantforge {

class EditorRegistry;

void registerLanPointEditors(EditorRegistry &registry);

} // namespace plantforge
