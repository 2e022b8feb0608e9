// The automation equation language: one statement "target := right-hand side ;" compiled into
// postfix items (image/EquationTokens.h). A number stands for a point by its automation index;
// the operand lookup finds its image type code and running point number. The text may come from
// any plant file, so the compiler takes any bytes and answers items or exactly one message.
#pragma once

#include "image/EquationTokens.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dbpush {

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
    std::vector<image::EquationItem> items;
    std::string message;

    bool ok() const { return message.empty(); }
};

constexpr std::size_t kMaxEquationText = 255;
constexpr std::size_t kMaxEquationItems = 257;

// Compiles the first statement of text (up to its first ";"); what follows is never read.
EquationParse CompileEquation(std::string_view text, const EquationOperandLookup &lookup);

} // namespace dbpush
