// Registers the IEC 103 object editors under their "From Protection Equipment" and "To
// protection Equipment" menu items.
#pragma once

namespace plantforge {

class EditorRegistry;

void registerIec103Editors(EditorRegistry &registry);

} // namespace plantforge
