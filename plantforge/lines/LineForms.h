// The line forms the hub opens, registered by line TYPE.
#pragma once

#include <vector>

namespace plantforge {

class LineFormRegistry;

void registerLineForms(LineFormRegistry &registry);

// The catalogue forms (plant::LineForm) that have a row here (held by a test).
std::vector<int> LineFormCodes();

} // namespace plantforge
