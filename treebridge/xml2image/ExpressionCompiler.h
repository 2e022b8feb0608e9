// The RTU's boolean equations over single and double points: «12 := 3 + 4 * ~(5) ;» compiled
// into 5-byte postfix tokens (kind, little-endian value), and a token program turned back into
// texts. Numbers in the texts are automation indexes; tokens name points by point index.
//
// The value codes are the image's automation equation codes (0 end, -1 assignment, -2 OR, -3 AND,
// -4 XOR, -5 NOT). Where the two differ: the image's equation items are 8 bytes (a 32-bit operand
// word, then the code) where these tokens carry one kind byte; and this language has no constants,
// functions or arithmetic, its three binary operators share one precedence from the left, and
// NOT takes its operand in parentheses.
#pragma once

#include "treebridge/expressions/ExpressionTokens.h"
#include "treebridge/xml2image/CConvContext.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace treebridge {

// Token -> token: the point of an automation index, or back; (0, -1) for none.
using PointResolver = std::function<ExpressionToken(ExpressionToken)>;

// One equation: its tokens up to and including the end token, or -1 with the reason.
int CompileExpression(std::vector<ExpressionToken> &out, std::string_view text,
                      std::string &message, const PointResolver &resolve);

// The program of all texts into program (5 bytes a token); its length in bytes, 0 for no
// texts, -1 with the reason in message. usage gets the equations that read each point; it is
// emptied after a failure.
int CompileExpressionList(const std::vector<std::string> &texts, std::vector<std::uint8_t> &program,
                          std::string &message, const PointResolver &resolve,
                          const PointResolver &resolveBack, std::vector<PointUsageNode> &usage);

// The text of the equation that starts the tokens; nothing for tokens that are no well-formed
// equation (TokensToTexts says which are). used gets the bytes it takes.
std::optional<std::string> ExpressionToText(std::span<const std::uint8_t> tokens,
                                            const PointResolver &resolveBack,
                                            std::size_t *used = nullptr);
// count equations one after another; false for none, or when one is not well formed.
bool ExpressionListToText(std::span<const std::uint8_t> tokens, std::size_t count,
                          std::vector<std::string> &texts, const PointResolver &resolveBack);

// The point kind of a point index from the point tables; value the index itself (useIndex)
// or its automation index.
ExpressionToken ClassifyExpressionPoint(std::int32_t pointIndex, bool useIndex);
// The conversion's resolvers: automation index -> single or double point, and back.
ExpressionToken ResolveAutomIndex(ExpressionToken token);
ExpressionToken ResolvePointIndex(ExpressionToken token);

} // namespace treebridge
