// The boolean-expression compiler on its own: token bytes worked out by hand, the messages of
// bad equations, the usage and cross-reference rules, and tokens turned back into text.
#include "treebridge/xml2image/ExpressionCompiler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using namespace treebridge;

// Points 1-99 are single points whose automation index equals their point index, but for 50,
// which is no single or double point.
ExpressionToken resolve(ExpressionToken t)
{
    if (t.value >= 1 && t.value <= 99 && t.value != 50)
        return {1, t.value};
    return {0, -1};
}
ExpressionToken back(ExpressionToken t)
{
    return {t.kind, t.value};
}

struct Compiled
{
    int length;
    std::vector<std::uint8_t> program;
    std::string message;
    std::vector<PointUsageNode> usage;
};

Compiled compile(const std::vector<std::string> &texts)
{
    Compiled c;
    c.length = CompileExpressionList(texts, c.program, c.message, resolve, back, c.usage);
    if (c.length > 0)
        c.program.resize(std::size_t(c.length));
    return c;
}

std::string hex(const std::vector<std::uint8_t> &b)
{
    static const char *digits = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < b.size(); ++i) {
        if (i)
            out += i % 5 ? " " : " | ";
        out += digits[b[i] >> 4];
        out += digits[b[i] & 15];
    }
    return out;
}

TEST(ExpressionCompilerTest, TheExampleCompilesToItsPostfixTokens)
{
    // P(12) P(3) P(4) OR P(5) NOT AND := END, little-endian values.
    const Compiled c = compile({"12 := 3 + 4 * ~(5) ;"});
    ASSERT_EQ(c.length, 45) << c.message;
    EXPECT_EQ(hex(c.program), "01 0C 00 00 00 | 01 03 00 00 00 | 01 04 00 00 00 | 00 FE FF FF FF | "
                              "01 05 00 00 00 | 00 FB FF FF FF | 00 FD FF FF FF | 00 FF FF FF FF | "
                              "00 00 00 00 00");
    // The operands 3, 4, 5 are read by equation 0; the target is not an operand.
    std::set<std::int32_t> read;
    for (const PointUsageNode &n : c.usage) {
        read.insert(n.pointIndex);
        EXPECT_EQ(n.expressions[0], 0);
        EXPECT_EQ(n.expressions[1], -1);
    }
    EXPECT_EQ(read, (std::set<std::int32_t>{3, 4, 5}));
}

TEST(ExpressionCompilerTest, SpellingsThatGiveTheSameTokens)
{
    const struct
    {
        const char *a, *b;
    } same[] = {
        {"1:=2;", "1 \t:=\t 2 ;"},
        {"1 := 2 ;", "1 := 2 ; 3 := 4 ;"}, // only the first equation is read
        {"1 := 2 and not (3) ;", "1 := 2 * ~(3) ;"},
        {"1 := 2 OR 3 XOR 4 ;", "1 := 2 + 3 ^ 4 ;"},
        {"1 := 2 + 3 * 4 ;", "1 := ((2 + 3) * 4) ;"}, // one precedence, from the left
        {"1 := 2AND3 ;", "1 := 2 * 3 ;"},
    };
    for (const auto &s : same) {
        SCOPED_TRACE(s.a);
        const Compiled a = compile({s.a}), b = compile({s.b});
        ASSERT_GT(a.length, 0) << a.message;
        EXPECT_EQ(hex(a.program), hex(b.program));
    }
    EXPECT_EQ(compile({"1:=2;"}).length, 4 * 5);
}

TEST(ExpressionCompilerTest, BadEquationsGiveTheirMessages)
{
    const struct
    {
        std::vector<std::string> texts;
        const char *message;
    } cases[] = {
        {{"1 := 2"}, "parse error -- eq: 1"},
        {{"1 := ~2 ;"}, "parse error -- eq: 1"},
        {{"(1) := 2 ;"}, "parse error -- eq: 1"},
        {{"1 := () ;"}, "parse error -- eq: 1"},
        {{"1 := 2 3 ;"}, "parse error -- eq: 1"},
        {{"1 := 2\n;"}, "parse error -- eq: 1"},
        {{"1 := 2 And 3 ;"}, "parse error -- eq: 1"},
        {{"1 := 2 Xor 3 ;"}, "parse error -- eq: 1"},
        {{"1 := 2 ;", "3 : = 4 ;"}, "parse error -- eq: 2"},
        {{"1 := 2 ;", "3 := 4 + 77000 ;"}, "Index Not Found: 77000 -- eq: 2"},
        {{"1 := 50 ;"}, "Index Not Found: 50 -- eq: 1"},
        {{"10 := 10 + 5 ;"}, "Cross Reference: eq:1 and eq:1"},
        {{"10 := 20 ;", "20 := 10 ;"}, "Cross Reference: eq:1 and eq:2"},
        {{"10 := 20 ;", "20 := 30 ;", "30 := 5 * 10 ;"}, "Cross Reference: eq:1 and eq:3"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.texts.back());
        const Compiled r = compile(c.texts);
        EXPECT_EQ(r.length, -1);
        EXPECT_EQ(r.message, c.message);
        EXPECT_TRUE(r.usage.empty());
    }
    // A later equation may read an earlier one's target.
    EXPECT_GT(compile({"10 := 5 ;", "20 := 10 ;"}).length, 0);
}

TEST(ExpressionCompilerTest, APointIsReadByAtMostTenEquations)
{
    std::vector<std::string> texts;
    for (int e = 0; e < 10; ++e)
        texts.push_back(std::to_string(60 + e) + " := 7 + 7 * 8 ;");
    Compiled c = compile(texts);
    ASSERT_GT(c.length, 0) << c.message;
    const auto seven = std::find_if(c.usage.begin(), c.usage.end(),
                                    [](const PointUsageNode &n) { return n.pointIndex == 7; });
    ASSERT_NE(seven, c.usage.end());
    // Read twice in each equation: one slot each.
    EXPECT_EQ(seven->expressions, (std::array<std::int16_t, 10>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    texts.push_back("70 := 7 ;");
    c = compile(texts);
    EXPECT_EQ(c.length, -1);
    EXPECT_EQ(c.message, "More than 10 equations for point 7");
    EXPECT_TRUE(c.usage.empty());
    EXPECT_EQ(compile({}).length, 0);
}

TEST(ExpressionCompilerTest, TokensTurnBackIntoTextsThatCompileAlike)
{
    const Compiled c = compile({"12 := 3 + 4 * ~(5) ;", "13 := ~(3 ^ 4) ;", "14:=6;"});
    ASSERT_GT(c.length, 0) << c.message;
    std::vector<std::string> texts;
    ASSERT_TRUE(ExpressionListToText(c.program, 3, texts, back));
    EXPECT_EQ(texts, (std::vector<std::string>{"12 := ((3 + 4) * ~(5)) ;", "13 := ~(3 ^ 4) ;",
                                               "14 := 6 ;"}));
    EXPECT_EQ(hex(compile(texts).program), hex(c.program));
    EXPECT_FALSE(ExpressionListToText(c.program, 0, texts, back));
    // Tokens that are no equation are refused, never read past their end.
    const struct
    {
        const char *what;
        std::vector<std::uint8_t> tokens;
    } bad[] = {
        {"no assignment", {1, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"operator without operands", {1, 1, 0, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0}},
        {"no end token", {1, 1, 0, 0, 0, 1, 2, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"unknown code", {1, 1, 0, 0, 0, 1, 2, 0, 0, 0, 0, 0x9C, 0xFF, 0xFF, 0xFF}},
        // As an image's expressions are read: no operator takes the target.
        {"NOT of the target",
         {1, 1, 0, 0, 0, 0, 0xFB, 0xFF, 0xFF, 0xFF, 1, 2, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0,
          0, 0}},
    };
    for (const auto &b : bad) {
        SCOPED_TRACE(b.what);
        EXPECT_FALSE(ExpressionToText(b.tokens, back));
    }
    EXPECT_FALSE(ExpressionListToText(c.program, 4, texts, back)); // one more than it holds
}

TEST(ExpressionCompilerTest, TheConversionsResolversFindOnlyTheirPoints)
{
    ConversionTables &t = Tables();
    t = ConversionTables{};
    t.pointTables[1][1] = {};
    t.pointTables[8][2] = {};
    t.pointTables[3][3] = {};
    t.iecAddressMap = {{4, {0, 40}}, {8, {0, 41}}, {12, {0, 41}}, {7, {0, 50}}};
    EXPECT_EQ(ResolveAutomIndex({0, 40}), (ExpressionToken{1, 1}));
    EXPECT_EQ(ResolveAutomIndex({0, 41}), (ExpressionToken{8, 2})); // the lowest index first
    EXPECT_EQ(ResolveAutomIndex({0, 50}), (ExpressionToken{0, -1})); // a centre entry is no slot
    EXPECT_EQ(ClassifyExpressionPoint(3, true), (ExpressionToken{0, -1})); // a measured value
    EXPECT_EQ(ClassifyExpressionPoint(2, false), (ExpressionToken{8, 41}));
    EXPECT_EQ(ResolvePointIndex({8, 2}), (ExpressionToken{8, 41}));
    // A token from an image may name any index.
    EXPECT_EQ(ResolvePointIndex({1, 0x7FFFFFFF}), (ExpressionToken{0, -1}));
    t = ConversionTables{};
}

} // namespace
