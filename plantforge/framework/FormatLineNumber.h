// The text of a serial binding's port field (LINE_Elkan) as lists and editors show it.
#pragma once

#include <QString>

namespace plantforge {

// Bits 0x10..0x80 stand for ports 0..3 of a port set; a value without them is one port.
constexpr int kPortSetBits = 0xF0;
constexpr int portSetBit(int port)
{
    return 1 << (port + 4);
}

// One port: its number plus one ("1" .. "4"); a port set: the one-based numbers of its ports in
// ascending order joined by "-" (0x50 gives "1-3").
QString FormatLineNumber(int lineElkan);

} // namespace plantforge
