// Registers the IEC 61850 engineering's windows: the hub's IED list page, the three dataset
// editors, the GOOSE output editor, the load-to-GOOSE association and the hosted program's CID
// file generation.
#pragma once

namespace plantforge {

class EditorRegistry;
class LineFormRegistry;

void registerIec61850Editors(EditorRegistry &registry, LineFormRegistry &lineForms);

} // namespace plantforge
