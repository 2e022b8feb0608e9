// The boolean equations' token program of the conversion's image: 5 bytes a token (a kind byte,
// then the value little-endian), in postfix, each equation closed by a token of value 0. A value
// above 0 names a point by its point index; the others are the image's automation equation codes
// (-1 assignment, -2 OR, -3 AND, -4 XOR, -5 NOT). Both directions read it with the same rules,
// so what the XML side turns back into text is what an image's expressions become.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace treebridge {

struct ExpressionToken
{
    std::uint8_t kind = 0; // 1, 7 single point (time tag), 2, 8 double point; 0 others
    std::int32_t value = 0;

    bool operator==(const ExpressionToken &) const = default;
};

inline constexpr std::size_t kTokenBytes = 5;

// Token i of a program that holds it; and written there.
ExpressionToken TokenAt(std::span<const std::uint8_t> program, std::size_t i);
void PutToken(std::span<std::uint8_t> program, std::size_t i, const ExpressionToken &t);

// The number a point token prints as: its automation index, -1 for none.
using TokenNumber = std::function<std::int32_t(const ExpressionToken &)>;

// count equations from the start of program, turned back into texts "target := expression ;"
// and appended to texts; returns the bytes they take. A program that does not hold together
// throws FormatError at programAt + the offset of the token that shows it: an operator short of
// operands (the target is none), an assignment that is not of one target and one expression, an
// unknown code, an equation over 256 tokens (the stack of the text conversion) or past the end.
std::size_t TokensToTexts(std::span<const std::uint8_t> program, std::size_t count,
                          const TokenNumber &number, std::vector<std::string> &texts,
                          std::size_t programAt = 0);

} // namespace treebridge
