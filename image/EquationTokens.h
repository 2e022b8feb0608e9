// The items of an automation equation as the image stores them (8 bytes each, both words
// little-endian), and their codes:
//   operand word   point: byte 0 = image type code; constant: IEEE-754 single; table/matrix:
//                  low byte of the number; otherwise 0
//   code           > 0 point number; -9 constant; -8 table; -27 matrix; -1 end of expression;
//                  0 end of equation; other negatives operators and functions (EquationCode)
// The compile writes them, the rebuild and treebridge read them.
#pragma once

#include <cstdint>

namespace image {

struct EquationItem
{
    std::uint32_t operand = 0;
    std::int32_t code = 0;

    bool operator==(const EquationItem &) const = default;
};

namespace EquationCode {
constexpr std::int32_t kEnd = 0, kAssign = -1, kOr = -2, kAnd = -3, kXor = -4, kNot = -5,
                       kFfjk = -6, kTab = -7, kTable = -8, kConstant = -9, kDivide = -10,
                       kMultiply = -11, kSubtract = -12, kAdd = -13, kPow = -23, kMedia = -24,
                       kRitardo = -25, kMat = -26, kMatrix = -27, kHld = -130, kF23 = -131,
                       kIdEq = -132, kCnsEq = -137, kCnsLe = -141, kTck = -142;
}

inline float EquationConstant(const EquationItem &item)
{
    float f;
    static_assert(sizeof f == sizeof item.operand);
    __builtin_memcpy(&f, &item.operand, sizeof f);
    return f;
}

inline std::uint32_t EquationConstantWord(float f)
{
    std::uint32_t w;
    __builtin_memcpy(&w, &f, sizeof w);
    return w;
}

} // namespace image
