// Registers the point search and plant documentation forms with their menu entries.
#pragma once

namespace plantforge {

class EditorRegistry;

void registerSearchDocEditors(EditorRegistry &registry);

} // namespace plantforge
