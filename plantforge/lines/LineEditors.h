// The menu items of the communications hub.
#pragma once

#include <memory>

namespace plantforge {

class EditorRegistry;
class LineFormRegistry;

// `lineForms`: the parameter forms the hub opens by line type.
void registerLineEditors(EditorRegistry &registry,
                         std::shared_ptr<const LineFormRegistry> lineForms);

} // namespace plantforge
