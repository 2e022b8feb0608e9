// Where a point is wired: a card position code as subrack and slot, a pin code as the connector
// and the pin's label on it, and the value scaling the point writers share.
//
// Position codes: subrack 0 holds codes 0-6 (slots 0-6) and 218, 219 (slots 7, 8); subrack
// s >= 1 holds 7 + 14(s - 1) to 20 + 14(s - 1).
#pragma once

#include "treebridge/image2xml/Conversion.h"
#include "treebridge/kinds/ScaledRange.h"

#include <cstdint>
#include <string>

namespace image2xml {

int SubrackOfPosition(int position);
int SlotOfPosition(int position);

// Which element a pin belongs to; it decides only on the mixed cards (types 17 and 23).
enum PinSelector : int { InputPin = 0, CommandPin = 1, AnalogInputPin = 2, AnalogOutputPin = 3 };

// CardID, Pin and Conn of the card at the position code for the pin code (both as numbers, read
// from the record's big-endian fields), with a message for each look-up that fails; Pin and
// Conn are written also when empty.
void WritePinAttributes(Conversion &c, unsigned position, unsigned pin, int selector,
                        DOMElement *element);

// v from the raw range [c, d] onto [a, b], cut to one decimal after a 0.005 bias; 0 for an
// empty raw range.
float ScaleLinear(float a, float b, int c, int d, float v);
float MidValue(float a, float b);
// Reverses the four bytes of the float in place.
float *SwapFloatBytes(float *value);

// The text of a field kept on a scale of its own for the value it stores (as wide as bits; the
// XML's value is stored after division by divisor): ScaleLinear's one decimal when the XML
// conversion stores that as the same value again, else the shortest text it does.
std::string ScaledValueText(const treebridge::ScaledRange &range, long long stored, unsigned bits,
                            double divisor = 1);
// SupZeroVal's text, never above 12.7 %.
std::string ZeroSuppressionText(long long stored);

} // namespace image2xml
