// The automation equation language: one statement "target := right-hand side ;" compiled into
// postfix items. A number stands for a point by its automation index; the operand lookup finds
// its image type code and running point number. The text may come from any plant file, so the
// compiler takes any bytes and answers items or exactly one message.
//
// Items (8 bytes each in the image, both words little-endian):
//   operand word   point: byte 0 = image type code; constant: IEEE-754 single; table/matrix:
//                  low byte of the number; otherwise 0
//   code           > 0 point number; -9 constant; -8 table; -27 matrix; -1 end of expression;
//                  0 end of equation; other negatives operators and functions (EquationCode)
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dbpush {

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

// True for the type codes of the digital points, plain or time-tagged: the single points, and
// unless singlesOnly the double points.
bool DigitalOperandType(std::uint8_t typeCode, bool singlesOnly = false);

struct EquationOperand
{
    std::uint8_t typeCode = 0;
    std::int32_t pointNumber = 0;
};

// The point of an automation index; none when no point has it. With withoutBitstringOutputs
// the bitstring command outputs (type codes 17 and 26) are not found.
using EquationOperandLookup =
    std::function<std::optional<EquationOperand>(std::int32_t automIndex,
                                                 bool withoutBitstringOutputs)>;

// The items of one text, or the message (items empty).
struct EquationParse
{
    std::vector<EquationItem> items;
    std::string message;

    bool ok() const { return message.empty(); }
};

constexpr std::size_t kMaxEquationText = 255;
constexpr std::size_t kMaxEquationItems = 257;

// Compiles the first statement of text (up to its first ";"); what follows is never read.
EquationParse CompileEquation(std::string_view text, const EquationOperandLookup &lookup);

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

} // namespace dbpush
