// Registers the IEC 61850 engineering's windows: the hub's IED list page.
#pragma once

namespace plantforge {

class EditorRegistry;
class LineFormRegistry;

void registerIec61850Editors(EditorRegistry &registry, LineFormRegistry &lineForms);

} // namespace plantforge
