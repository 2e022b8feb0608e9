// The boolean equations' token program on its own: tokens as bytes worked out by hand, texts
// and the bytes they take, and the token at which a program that does not hold together fails.
#include "treebridge/expressions/ExpressionTokens.h"

#include "platform/core/Error.h"

#include <gtest/gtest.h>

namespace {

using treebridge::ExpressionToken;

constexpr std::int32_t kAssign = -1, kOr = -2, kAnd = -3, kNot = -5;

std::vector<std::uint8_t> program(const std::vector<ExpressionToken> &tokens)
{
    std::vector<std::uint8_t> b(tokens.size() * treebridge::kTokenBytes, 0xEE);
    for (std::size_t i = 0; i < tokens.size(); ++i)
        treebridge::PutToken(b, i, tokens[i]);
    return b;
}

// A point prints as its index + 100, so a text shows that the callback named it.
std::int32_t number(const ExpressionToken &t)
{
    return t.value + 100;
}

TEST(ExpressionTokens, ATokenIsItsKindThenItsValueLittleEndian)
{
    const std::vector<std::uint8_t> b = program({{7, kNot}, {1, 0x01020304}, {0, 0}});
    EXPECT_EQ(b, (std::vector<std::uint8_t>{0x07, 0xFB, 0xFF, 0xFF, 0xFF, 0x01, 0x04, 0x03, 0x02,
                                            0x01, 0x00, 0x00, 0x00, 0x00, 0x00}));
    EXPECT_EQ(treebridge::TokenAt(b, 0), (ExpressionToken{7, kNot}));
    EXPECT_EQ(treebridge::TokenAt(b, 1), (ExpressionToken{1, 0x01020304}));
    EXPECT_EQ(treebridge::TokenAt(b, 2), (ExpressionToken{0, 0}));
}

TEST(ExpressionTokens, EquationsTurnBackIntoTextsAfterThoseGiven)
{
    // 12 := (3 + 4) * ~(5) ;  then  6 := 7 ;  then bytes of no equation.
    const std::vector<std::uint8_t> b =
        program({{1, 12}, {1, 3}, {2, 4}, {0, kOr}, {7, 5}, {0, kNot}, {0, kAnd}, {0, kAssign},
                 {0, 0}, {1, 6}, {1, 7}, {0, kAssign}, {0, 0}, {0, -99}});
    std::vector<std::string> texts = {"before"};
    EXPECT_EQ(treebridge::TokensToTexts(b, 2, number, texts), 13 * treebridge::kTokenBytes);
    EXPECT_EQ(texts, (std::vector<std::string>{"before", "112 := ((103 + 104) * ~(105)) ;",
                                               "106 := 107 ;"}));
    texts.clear();
    EXPECT_EQ(treebridge::TokensToTexts(b, 0, number, texts), 0u);
    EXPECT_TRUE(texts.empty());
}

TEST(ExpressionTokens, AProgramThatDoesNotHoldTogetherFailsAtItsToken)
{
    const struct
    {
        const char *what;
        std::vector<ExpressionToken> tokens;
        std::size_t count, failingToken;
    } cases[] = {
        {"NOT of the target", {{1, 1}, {0, kNot}, {1, 2}, {0, kAssign}, {0, 0}}, 1, 1},
        {"an operator taking the target", {{1, 1}, {1, 2}, {0, kOr}, {1, 3}, {0, kAssign}, {0, 0}},
         1, 2},
        {"an assignment of three", {{1, 1}, {1, 2}, {1, 3}, {0, kAssign}, {0, 0}}, 1, 3},
        {"a token past the assignment", {{1, 1}, {1, 2}, {0, kAssign}, {1, 3}, {0, 0}}, 1, 4},
        {"an unknown code", {{1, 1}, {1, 2}, {0, -6}, {0, kAssign}, {0, 0}}, 1, 2},
        {"no end token", {{1, 1}, {1, 2}, {0, kAssign}}, 1, 3},
        {"one equation fewer than counted", {{1, 1}, {1, 2}, {0, kAssign}, {0, 0}}, 2, 4},
        {"an end token only", {{0, 0}}, 1, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::uint8_t> b = program(c.tokens);
        std::vector<std::string> texts;
        try {
            treebridge::TokensToTexts(b, c.count, number, texts, 1000);
            ADD_FAILURE() << "accepted";
        } catch (const platform::FormatError &e) {
            EXPECT_EQ(e.offset(), 1000 + treebridge::kTokenBytes * c.failingToken);
            EXPECT_EQ(e.field(), "boolean expression");
        }
    }

    // 256 tokens make the longest equation: the 257th fails, even an end token.
    std::vector<ExpressionToken> tokens = {{1, 1}, {1, 2}};
    tokens.resize(254, ExpressionToken{0, kNot});
    tokens.push_back({0, kAssign});
    tokens.push_back({0, 0});
    std::vector<std::string> texts;
    EXPECT_EQ(treebridge::TokensToTexts(program(tokens), 1, number, texts), 256 * 5u);
    tokens.insert(tokens.begin() + 2, ExpressionToken{0, kNot});
    try {
        treebridge::TokensToTexts(program(tokens), 1, number, texts);
        ADD_FAILURE() << "257 tokens accepted";
    } catch (const platform::FormatError &e) {
        EXPECT_EQ(e.offset(), 256 * treebridge::kTokenBytes);
    }
}

} // namespace
