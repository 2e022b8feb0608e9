// The line forms the hub opens, registered by line TYPE.
#pragma once

namespace plantforge {

class LineFormRegistry;

void registerLineForms(LineFormRegistry &registry);

} // namespace plantforge
