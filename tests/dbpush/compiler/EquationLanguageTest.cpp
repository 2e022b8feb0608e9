// The equation language as one table: each text gives its postfix items or exactly one
// message. Points of the fake plant (automation index -> type code, point number):
//   10 measure 3/110, 11 single 1/111, 12 single with time tag 7/112, 13 measure 3/113,
//   14 double 2/114, 20 measure 3/120, 21 measure 3/121, 5 bitstring output 17/105,
//   7 single 1/107.
#include "dbpush/compiler/EquationLanguage.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace dbpush;

namespace {

const std::map<std::int32_t, EquationOperand> kPoints{
    {10, {3, 110}}, {11, {1, 111}}, {12, {7, 112}}, {13, {3, 113}}, {14, {2, 114}},
    {20, {3, 120}}, {21, {3, 121}}, {5, {17, 105}}, {7, {1, 107}},
};

std::optional<EquationOperand> lookup(std::int32_t index, bool withoutOutputs)
{
    const auto it = kPoints.find(index);
    if (it == kPoints.end())
        return std::nullopt;
    if (withoutOutputs && (it->second.typeCode == 17 || it->second.typeCode == 26))
        return std::nullopt;
    return it->second;
}

// "P10" the point item of index 10; "K2.5" a constant; "-13" a code.
std::vector<image::EquationItem> items(const std::vector<std::string> &words)
{
    std::vector<image::EquationItem> out;
    for (const std::string &w : words) {
        if (w[0] == 'P') {
            const EquationOperand op = kPoints.at(std::stoi(w.substr(1)));
            out.push_back({op.typeCode, op.pointNumber});
        } else if (w[0] == 'K') {
            out.push_back({image::EquationConstantWord(std::stof(w.substr(1))), -9});
        } else {
            out.push_back({0, std::stoi(w)});
        }
    }
    out.push_back({0, -1});
    out.push_back({0, 0});
    return out;
}

struct Case
{
    std::string text;
    std::vector<std::string> items; // after the end items are added
    std::string message;            // instead of items
};

const char kSyntax[] = "syntax error";
const char kOperands[] = "Incorrect operands!";
const char kConst[] = "Const Value Incorrect";

const Case kCases[] = {
    // + and * between digital points are OR and AND; between analog ones add and multiply.
    {"10 := 11 + 12;", {"P10", "P11", "P12", "-2"}, ""},
    {"10 := 13 + 20;", {"P10", "P13", "P20", "-13"}, ""},
    {"10 := 11 + 13;", {}, kOperands},
    {"10 := 11 * 12;", {"P10", "P11", "P12", "-3"}, ""},
    {"10 := 13 * 11;", {}, kOperands},
    {"10 := 11 OR 13;", {"P10", "P11", "P13", "-2"}, ""},
    // A bare number is a point, a constant is written as a real.
    {"10 := 13 + 7;", {}, kOperands},
    {"10 := 13 + 5.0;", {"P10", "P13", "K5", "-13"}, ""},
    {"10 := 13 + 99;", {}, "Index Not Found: 99"},
    {"99 := 13;", {}, "Index Not Found: 99"},
    {"10 := 13 + 4294967295;", {}, "Index Not Found: 4294967295"},
    {"10 := 13 + 4294967296;", {}, kSyntax},
    // Negative numbers: "-" and digits are one token.
    {"10 := 13 -20;", {}, kSyntax},
    {"10 := 13 - 20;", {"P10", "P13", "P20", "-12"}, ""},
    {"10 := 13 + -5;", {}, kSyntax},
    {"10 := -5.0;", {}, kSyntax},
    // Grouping: the five additive operators to the left, * and / to the right.
    {"10 := 13 - 20 - 21;", {"P10", "P13", "P20", "-12", "P21", "-12"}, ""},
    {"10 := 13 / 20 * 21;", {"P10", "P13", "P20", "P21", "-11", "-10"}, ""},
    {"10 := 13 * 20 / 21;", {"P10", "P13", "P20", "P21", "-10", "-11"}, ""},
    {"10 := 13 + 20 XOR 11;", {}, kOperands},
    {"10 := 11 OR 12 AND 14;", {"P10", "P11", "P12", "-2", "P14", "-3"}, ""},
    {"10:=(13+20)*21;", {"P10", "P13", "P20", "-13", "P21", "-11"}, ""},
    {"10 := 13 - (20 - 21);", {"P10", "P13", "P20", "P21", "-12", "-12"}, ""},
    {"10 := 11 XOR 12;", {"P10", "P11", "P12", "-4"}, ""},
    {"10 := 11 ^ 13;", {}, kOperands},
    {"10 := 13 / 11;", {}, kOperands},
    // NOT needs its parentheses and a digital operand; letters in any case; TAB and blanks.
    {"10 := NOT(11);", {"P10", "P11", "-5"}, ""},
    {"10 := not(11);", {"P10", "P11", "-5"}, ""},
    {"10 := ~(11 AND 14);", {"P10", "P11", "P14", "-3", "-5"}, ""},
    {"10 := NOT 11;", {}, kSyntax},
    {"10 := NOT(13);", {}, kOperands},
    {"\t10\t:=\t11  And\t12 ;", {"P10", "P11", "P12", "-3"}, ""},
    // Only the first statement is read; a line break is no blank.
    {"10 := 11 AND 12; what follows $$ is never read", {"P10", "P11", "P12", "-3"}, ""},
    {"10 := 11 AND 12\n;", {}, kSyntax},
    {"10 := 11 AND 12", {}, kSyntax},
    {"", {}, kSyntax},
    {"1.5 := 11;", {}, kSyntax},
    {"10 = 11;", {}, kSyntax},
    {"10 := 11 := 12;", {}, kSyntax},
    // Reals have digits on both sides and no exponent.
    {"10 := 1.5e3;", {}, kSyntax},
    {"10 := .5;", {}, kSyntax},
    {"10 := 13 + 20.;", {}, kSyntax},
    {"10 := 2.25;", {"P10", "K2.25"}, ""},
    // Statement keywords only directly after ":="; HLDX is HLD and an OTHER character.
    {"10 := 13 + HLD(11, 5);", {}, kSyntax},
    {"10 := HLDX(11, 5);", {}, kSyntax},
    {"10 := HLD(11, 5);", {"P10", "P11", "K5", "-130"}, ""},
    {"10 := hld(12, 1.5);", {"P10", "P12", "K1.5", "-130"}, ""},
    {"10 := HLD(13, 5);", {}, kOperands},
    {"10 := F23(11, 12, 14);", {"P10", "P11", "P12", "P14", "-131"}, ""},
    {"10 := F23(11, 12, 13);", {}, kOperands},
    {"10 := ID_GE(11, 14);", {"P10", "P11", "P14", "-135"}, ""},
    {"10 := ID_EQ(11, 13);", {}, kOperands},
    {"10 := TCK(11, 12, 1.0, 2);", {"P10", "P11", "P12", "K1", "K2", "-142"}, ""},
    {"10 := TCK(11, 13, 1, 2);", {}, kOperands},
    // Compare constants: whole numbers of the point's range; CNS_EQ has its own message.
    {"10 := CNS_GT(13, 40000);", {}, kOperands},
    {"10 := CNS_EQ(13, 40000);", {}, kConst},
    {"10 := CNS_EQ(13, -5);", {"P10", "P13", "K-5", "-137"}, ""},
    {"10 := CNS_EQ(13, 2.0);", {}, kConst},
    {"10 := CNS_GT(11, 2.0);", {}, kConst},
    {"10 := CNS_EQ(14, 3);", {"P10", "P14", "K3", "-137"}, ""},
    {"10 := CNS_EQ(14, 4);", {}, kConst},
    {"10 := CNS_GT(14, 4);", {}, kOperands},
    {"10 := CNS_LE(13, -32768);", {"P10", "P13", "K-32768", "-141"}, ""},
    {"10 := CNS_LE(13, -32769);", {}, kOperands},
    {"10 := CNS_EQ(13, 32767);", {"P10", "P13", "K32767", "-137"}, ""},
    // Tables and matrices do not exist: their forms never compile.
    {"10 := MAT(11, 12, 1);", {}, "Table Index Not Found: 1"},
    {"10 := TAB(1, 11);", {}, "Table Index Not Found: 1"},
    {"10 := ALGCP04(13, 1.0, 7);", {}, "Table Index Not Found: 7"},
    // The constant functions.
    {"10 := ALGCP08(13, 1.5, 2, 3);", {"P10", "P13", "K1.5", "K2", "K3", "-106"}, ""},
    {"10 := ALGCP13(5, 13);", {"P10", "P5", "P13", "-110"}, ""},
    {"10 := ALGCP10(13, 20, -1);", {}, kSyntax},
    {"10 := ALGCP14(13, 20);", {}, kSyntax},
    {"10 := CHEZY(1.0, 2.0, 3.0, 13);", {"P10", "K1", "K2", "K3", "P13", "-112"}, ""},
    {"10 := CHEZYADIM(1.0, 2.0, 3.0, 13) + 20;",
     {"P10", "K1", "K2", "K3", "P13", "-113", "P20", "-13"},
     ""},
    {"10 := AREATRAPISO(1.0, 13, 2.0);", {"P10", "K1", "P13", "K2", "-116"}, ""},
    {"10 := AREATRAP(1.0, 13, 2.0, 3.0);", {"P10", "K1", "P13", "K2", "K3", "-117"}, ""},
    {"10 := AREARETT(1.0, 13);", {"P10", "K1", "P13", "-115"}, ""},
    {"10 := MEDIA(13, 20, 5) + 21;", {"P10", "P13", "P20", "K5", "-24", "P21", "-13"}, ""},
    {"10 := RITARDO(11, 20, 2.5);", {"P10", "P11", "P20", "K2.5", "-25"}, ""},
    {"10 := MEDIA(13, 20, 5) AND 11;", {"P10", "P13", "P20", "K5", "-24", "P11", "-3"}, ""},
    {"10 := POW(13 + 20, 2);", {"P10", "P13", "P20", "-13", "K2", "-23"}, ""},
    {"10 := POW(11, 2.0);", {}, kOperands},
    {"10 := POW(13, 21);", {"P10", "P13", "K21", "-23"}, ""},
    {"10 := CHEZY(1.0, 2.0, 3.0, 99);", {}, "Index Not Found: 99"},
    // A bitstring command output is a target, a function and a compare point, but no
    // operand of an expression.
    {"5 := 7;", {"P5", "P7"}, ""},
    {"10 := ID_EQ(5, 13);", {"P10", "P5", "P13", "-132"}, ""},
    {"10 := 5 + 13;", {}, "Index Not Found: 5"},
    // FFJK takes two terms.
    {"10 := FFJK(11 AND 12, 13);", {}, kSyntax},
    {"10 := FFJK((11 AND 12), 13);", {"P10", "P11", "P12", "-3", "P13", "-6"}, ""},
    {"10 := FFJK(11 * 12, 13);", {"P10", "P11", "P12", "-3", "P13", "-6"}, ""},
};

TEST(EquationLanguage, TextsGiveTheirItemsOrTheirMessage)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.text);
        const EquationParse p = CompileEquation(c.text, lookup);
        EXPECT_EQ(p.message, c.message);
        if (c.message.empty())
            EXPECT_EQ(p.items, items(c.items));
        else
            EXPECT_TRUE(p.items.empty());
    }
}

TEST(EquationLanguage, NestingBeyondTheParserStackIsMemoryExhausted)
{
    const std::string deep = "10 := " + std::string(5000, '(') + "13" + std::string(5000, ')') + ";";
    EXPECT_EQ(CompileEquation(deep, lookup).message, "memory exhausted");
    const std::string fits = "10 := " + std::string(100, '(') + "13" + std::string(100, ')') + ";";
    EXPECT_EQ(CompileEquation(fits, lookup).items, items({"P10", "P13"}));
}

// Lookups happen when an operand is complete, so a later failing point is never reached.
TEST(EquationLanguage, TheFirstFailingOperandEndsTheText)
{
    std::vector<std::int32_t> asked;
    const EquationOperandLookup counting = [&asked](std::int32_t i, bool f) {
        asked.push_back(i);
        return lookup(i, f);
    };
    EXPECT_EQ(CompileEquation("10 := 13 + 98 + 97;", counting).message, "Index Not Found: 98");
    EXPECT_EQ(asked, (std::vector<std::int32_t>{10, 13, 98}));
}

// Single and double points are digital operands plain and time-tagged; no other table is.
TEST(EquationLanguage, DigitalOperandsAreTheSingleAndDoublePoints)
{
    for (int code = 0; code < 256; ++code) {
        const auto c = static_cast<std::uint8_t>(code);
        EXPECT_EQ(DigitalOperandType(c), code == 1 || code == 7 || code == 2 || code == 8) << code;
        EXPECT_EQ(DigitalOperandType(c, true), code == 1 || code == 7) << code;
    }
}

} // namespace
