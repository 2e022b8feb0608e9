// The parameter forms of the protocol lines, by line TYPE.
#pragma once

namespace plantforge {

class LineFormRegistry;

void registerLineForms(LineFormRegistry &registry);

} // namespace plantforge
