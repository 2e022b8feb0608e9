// Fields the XML keeps on a scale of its own (a percentage, a filter time) and the image as an
// integer: how the XML conversion stores a value, and the text the image conversion writes for
// a stored integer so that converting the XML again stores the same integer.
#pragma once

#include <cstdint>
#include <string>

namespace treebridge {

// The XML's range of a field and the integer range it is stored on.
struct ScaledRange
{
    float inLow, inHigh;
    int outLow, outHigh;
};

inline constexpr ScaledRange kPercentOnByte{0, 100, -128, 127};
inline constexpr ScaledRange kPercentOnWord{0, 100, 0, 65535};
inline constexpr ScaledRange kFilterOnWord{0.1f, 255, 0, 25500};

// Truncated toward zero; values past 64 bits stop at the limits.
std::int64_t TruncToward0(double v);

// x mapped linearly from the XML's range onto the stored one, in single precision.
float ScaleSingle(float inLow, float inHigh, int outLow, int outHigh, float x);

// The integer the XML conversion stores for the value x: scaled in single precision and
// truncated toward zero.
std::int64_t StoredScaled(const ScaledRange &range, double x);

// The text of an XML value that is stored, after division by divisor and StoredScaled, as the
// low bits of stored: nominal's one-decimal text when that one is; otherwise the shortest text
// that is (fewest decimals, then nearest to what stored stands for). Scaling twice and truncating
// twice would otherwise lose a step of the field (90 % -> 0x65 -> "89.8" -> 0x64), and a word
// holds steps finer than one decimal (14 of 0..65535 is 0.02 %).
std::string ScaledText(const ScaledRange &range, double nominal, std::int64_t stored,
                       unsigned bits, double divisor = 1);

} // namespace treebridge
