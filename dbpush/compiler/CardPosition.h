// Card positions of image records, scaling of measured values and the packed ACK_E5 flag byte.
#pragma once

#include <cstdint>

namespace dbpush {

// One-number card position of (subrack, slot): main rack slots 7 and 8 are the CPU positions
// 218 and 219; further subracks hold 14 slots each, from position 7.
int SlotPosition(int subrack, int slot);
int SubrackOfPosition(int position);
// The subrack argument is ignored: the position alone decides.
int SlotOfPosition(int subrack, int position);

// x mapped from [a, b] onto [c, d].
float ScaleLinear(float a, float b, float c, float d, float x);
// The inverse mapping, nudged and cut to tenths; returns the tenths, out gets their value.
int UnscaleRounded(float a, float b, float c, float d, float x, float &out);
float MirrorAround(float a, float b);
float MidValue(float a, float b);

// Decodes one link's ACK_E5 setting (0, 1 or 2) from the packed flag byte.
int AckE5UseOfLink(std::uint8_t flags, int link);

} // namespace dbpush
