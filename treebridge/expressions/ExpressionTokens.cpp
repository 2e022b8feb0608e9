#include "treebridge/expressions/ExpressionTokens.h"

#include "image/EquationTokens.h"
#include "platform/bytes/ByteOrder.h"
#include "platform/core/Error.h"

#include <algorithm>

namespace treebridge {

namespace code = image::EquationCode;

ExpressionToken TokenAt(std::span<const std::uint8_t> program, std::size_t i)
{
    const std::size_t at = i * kTokenBytes;
    return {program[at], std::int32_t(platform::u32leAt(program, at + 1))};
}

void PutToken(std::span<std::uint8_t> program, std::size_t i, const ExpressionToken &t)
{
    const std::size_t at = i * kTokenBytes;
    program[at] = t.kind;
    const auto value = platform::u32leBytes(std::uint32_t(t.value));
    std::copy(value.begin(), value.end(), program.begin() + std::ptrdiff_t(at + 1));
}

std::size_t TokensToTexts(std::span<const std::uint8_t> program, std::size_t count,
                          const TokenNumber &number, std::vector<std::string> &texts,
                          std::size_t programAt)
{
    const auto refuse = [&](std::size_t token, const std::string &what) {
        throw platform::FormatError(programAt + kTokenBytes * token, "boolean expression", what);
    };
    const std::size_t tokens = program.size() / kTokenBytes;
    constexpr std::size_t kMostTokens = 256;
    // An entry's value: the point's (> 0) for an operand, 1 for a computed one, -1 for the
    // finished assignment, which no operator may take.
    struct Entry
    {
        std::int32_t value;
        std::string text;
    };
    std::size_t t = 0;
    for (std::size_t x = 0; x < count; ++x) {
        std::vector<Entry> stack;
        const std::size_t start = t;
        for (;; ++t) {
            if (t >= tokens)
                refuse(t, "expression " + std::to_string(x + 1) + " runs past the area");
            if (t - start >= kMostTokens)
                refuse(t, "expression " + std::to_string(x + 1) + " is longer than 256 tokens");
            const ExpressionToken token = TokenAt(program, t);
            const std::int32_t v = token.value;
            if (v == code::kEnd)
                break;
            if (v > 0) {
                stack.push_back({v, std::to_string(number(token))});
                continue;
            }
            // Operands are the entries of positive value; the target is the first.
            const auto operand = [&](std::size_t back) {
                return stack.size() >= back && stack[stack.size() - back].value > 0;
            };
            if (v == code::kNot) {
                if (!operand(1) || stack.size() < 2)
                    refuse(t, "NOT without an operand");
                std::string &s = stack.back().text;
                s = s.starts_with("(") ? "~" + s : "~(" + s + ")";
                stack.back().value = 1;
            } else if (v >= code::kXor && v <= code::kOr) {
                if (!operand(1) || !operand(2) || stack.size() < 3)
                    refuse(t, "an operator without two operands");
                static const char *const kOperators[] = {" + ", " * ", " ^ "};
                Entry right = std::move(stack.back());
                stack.pop_back();
                stack.back().text =
                    "(" + stack.back().text + kOperators[code::kOr - v] + right.text + ")";
                stack.back().value = 1;
            } else if (v == code::kAssign) {
                if (stack.size() != 2 || !operand(1) || !operand(2))
                    refuse(t, "an assignment that is not of one target and one expression");
                stack[0] = {-1, stack[0].text + " := " + stack[1].text + " ;"};
                stack.pop_back();
            } else {
                refuse(t, "token value " + std::to_string(v));
            }
        }
        if (stack.size() != 1 || stack[0].value != -1)
            refuse(t, "expression " + std::to_string(x + 1) + " ends before its assignment");
        texts.push_back(std::move(stack[0].text));
        ++t;
    }
    return t * kTokenBytes;
}

} // namespace treebridge
