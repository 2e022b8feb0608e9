// The rules over a plant's equations (copy equations, Or with And, operands per point, means
// and delay blocks, cross references) and the rebuild of texts from compiled items.
// Fake points: indexes 1 to 9 are single points (type 1), 20 to 29 double points (type 2),
// 100 to 9999 measures (type 3), 50 and 51 bitstring outputs (type 17); the point number is
// the index + 10000.
#include "dbpush/compiler/EquationSet.h"
#include "dbpush/compiler/EquationText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

using namespace dbpush;

namespace {

std::optional<EquationOperand> lookup(std::int32_t index, bool withoutOutputs)
{
    std::uint8_t type = 0;
    if (index >= 1 && index <= 9)
        type = 1;
    else if (index >= 20 && index <= 29)
        type = 2;
    else if (index >= 100 && index <= 9999)
        type = 3;
    else if ((index == 50 || index == 51) && !withoutOutputs)
        type = 17;
    if (type == 0)
        return std::nullopt;
    return EquationOperand{type, index + 10000};
}

std::int64_t number(std::uint32_t, std::int32_t pointNumber)
{
    return pointNumber - 10000;
}

EquationSet compile(const std::vector<std::string> &texts)
{
    return CompileEquations(texts, lookup, number);
}

std::string t(int target, const std::string &rhs)
{
    return std::to_string(target) + " := " + rhs + ";";
}

TEST(EquationSet, CopyEquationsGoToTheCopyMapNotTheProgram)
{
    const EquationSet copy = compile({"50 := 7;", "51 := 8;", "50 := 8;"});
    EXPECT_TRUE(copy.ok()) << copy.message;
    EXPECT_EQ(copy.length, 0);
    EXPECT_EQ(copy.count, 0u);
    EXPECT_TRUE(copy.program.empty());
    // A later text with the same single point replaces the earlier target.
    EXPECT_EQ(copy.copyMap, (std::map<std::int32_t, std::int32_t>{{10007, 10050}, {10008, 10050}}));

    // A double point is no copy: an ordinary equation of four items.
    const EquationSet ordinary = compile({"50 := 21;"});
    EXPECT_EQ(ordinary.length, 32);
    EXPECT_EQ(ordinary.count, 1u);
    EXPECT_TRUE(ordinary.copyMap.empty());
    EXPECT_EQ(ordinary.operands.equationsOf(10021)[0], 0);
}

TEST(EquationSet, EachRuleRefusesTheRunWithItsText)
{
    std::vector<std::string> elevenOnOne, tenTwice;
    for (int i = 0; i < 11; ++i)
        elevenOnOne.push_back(t(100 + i, "200 + 201"));
    for (int i = 0; i < 10; ++i)
        tenTwice.push_back(t(100 + i, "200 + 200"));
    auto blocks = [](const std::vector<std::string> &lengths) {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < lengths.size(); ++i)
            out.push_back(t(100 + int(i), "MEDIA(" + std::to_string(300 + i) + ", " +
                                              std::to_string(400 + i) + ", " + lengths[i] + ")"));
        return out;
    };
    const std::vector<std::string> twenty(20, "1"), twentyOne(21, "1");
    struct Case
    {
        const char *name;
        std::vector<std::string> texts;
        std::string message; // empty: accepted
    };
    const Case cases[] = {
        {"a failing text after a copy and an equation counts the stored ones",
         {"50 := 7;", "100 := 101;", "102 := 9999 + 77777;"},
         "Index Not Found: 77777 -- eq: 2"},
        {"the first text", {"100 := ;"}, "syntax error -- eq: 1"},
        {"Or and And in one equation, numbered among all texts",
         {"50 := 7;", "100 := 101;", t(102, "1 + 2 * 3")},
         "'Or' and 'And' operator must not be present in same expression (exp num: 3)"},
        {"OR and AND keywords", {t(100, "1 OR 2 AND 3")},
         "'Or' and 'And' operator must not be present in same expression (exp num: 1)"},
        {"an eleventh equation on one point", elevenOnOne, "More than 10 equations for point 200"},
        {"a point named twice takes one slot", tenTwice, ""},
        {"two equations feeding each other", {"100 := 101;", "101 := 100;"},
         "Cross Reference: eq:1 and eq:2"},
        {"an equation reading its own target", {"3 := 3 AND 4;"},
         "Cross Reference: eq:1 and eq:1"},
        {"a chain through a later equation", {"100 := 101 + 102;", "102 := 103;", "103 := 100;"},
         "Cross Reference: eq:1 and eq:3"},
        {"only forward chains are followed", {"101 := 100;", "102 := 101;"}, ""},
        {"twenty means blocks", blocks(twenty), ""},
        {"twenty-one means blocks", blocks(twentyOne), "Too many means e/o delay blocs"},
        {"600 and 400 samples", blocks({"600", "400"}), ""},
        {"600 and 401 samples", blocks({"600", "401"}),
         "Too many samples in means e/o delay blocs"},
        {"2.5 adds 2", blocks({"998", "2.5"}), ""},
        {"2.5 adds 2, one too many", blocks({"999", "2.5"}),
         "Too many samples in means e/o delay blocs"},
        {"one block of 66036", blocks({"66036"}), "Too many samples in means e/o delay blocs"},
        {"a huge block length does not wrap", blocks({"4294967295", "4294967295"}),
         "Too many samples in means e/o delay blocs"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const EquationSet set = compile(c.texts);
        EXPECT_EQ(set.message, c.message);
        EXPECT_EQ(set.ok(), c.message.empty());
        if (!c.message.empty()) {
            EXPECT_EQ(set.length, -1);
            EXPECT_TRUE(set.program.empty());
            EXPECT_EQ(set.operands.size(), 0u);
        }
    }
}

TEST(EquationSet, OperandsRecordEachEquationOncePerPoint)
{
    const EquationSet set = compile({"100 := 200 + 200 + 201;", "50 := 7;", "101 := 201;"});
    ASSERT_TRUE(set.ok()) << set.message;
    EXPECT_EQ(set.count, 2u);
    const auto p200 = set.operands.equationsOf(10200);
    const auto p201 = set.operands.equationsOf(10201);
    EXPECT_EQ(p200[0], 0);
    EXPECT_EQ(p200[1], 0xFFFF);
    EXPECT_EQ(p201[0], 0);
    EXPECT_EQ(p201[1], 1);
    EXPECT_EQ(set.operands.equationsOf(10100)[0], 0xFFFF); // a target is no operand
    EXPECT_EQ(set.length, (8 + 4) * 8);
}

// Each equation names the targets of the next two: without the per-start memory the search
// takes exponential time.
TEST(EquationSet, AChainOfTwoHundredEquationsCompilesAtOnce)
{
    std::vector<std::string> chain;
    for (int i = 0; i < 200; ++i)
        chain.push_back(t(1000 + i, std::to_string(1001 + i) + " + " + std::to_string(1002 + i)));
    const auto start = std::chrono::steady_clock::now();
    const EquationSet set = compile(chain);
    EXPECT_TRUE(set.ok()) << set.message;
    EXPECT_EQ(set.count, 200u);
    chain.back() = t(1199, "1000 + 1200");
    const EquationSet closed = compile(chain);
    EXPECT_EQ(closed.message, "Cross Reference: eq:1 and eq:200");
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count(), 1000);
}

TEST(EquationText, RebuildsThePartsTexts)
{
    const std::vector<image::EquationItem> sum{{3, 10010}, {3, 10011}, {3, 10012},
                                               {0, -2},    {0, -1},    {0, 0}};
    // Codes -2 with analog operands print as OR (see below); with digital ones as "+".
    const std::vector<image::EquationItem> orItems{{1, 10001}, {1, 10002}, {1, 10003},
                                                   {0, -2},    {0, -1},    {0, 0}};
    EXPECT_EQ(EquationToText(orItems, number), "1 := (2 + 3) ;");
    EXPECT_EQ(EquationToText(sum, number), "10 := (11 OR 12) ;");
    const std::vector<image::EquationItem> cns{
        {3, 10010}, {3, 10011}, {image::EquationConstantWord(3.0f), -9},
        {0, -137},  {0, -1},    {0, 0}};
    EXPECT_EQ(EquationToText(cns, number), "10 := cns_eq(11 , 3) ;");
}

TEST(EquationText, CompiledTextsRebuiltAndCompiledAgainGiveTheSameItems)
{
    const std::vector<std::string> texts{
        "100 := 301 + 302;",
        "103 := 1 + 2;",
        "104 := 1 AND 2 AND 20;",
        "105 := 303 OR 304;",
        "106 := 1 * 21;",
        "107 := 305 / 306 * 307;",
        "108 := (308 - 309) - 103.25;",
        "109 := NOT(1);",
        "110 := ~(1 XOR 2);",
        "111 := FFJK((1 AND 2), 3);",
        "112 := POW(310 + 311, 2);",
        "113 := MEDIA(312, 313, 4) + RITARDO(314, 315, 3);",
        "114 := CHEZY(1.5, 2.0, 3.0, 316);",
        "115 := AREATRAPISO(1.0, 317, 2.0) * AREARETT(2.0, 318);",
        "116 := AREATRAP(1.0, 319, 2.0, 3.0) + CHEZYADIM(1.0, 2.0, 3.0, 320) - GAUCKLER(1.0, "
        "2.0, 3.0, 321);",
        "117 := ALGCP08(322, 1.5, 2, 3);",
        "118 := ALGCP09(323, 1.0, 2.0, 3.0);",
        "119 := ALGCP10(324, 325, 0.5);",
        "120 := ALGCP13(326, 50);",
        "121 := ALGCP14(327, 328, 1.0, 2.0);",
        "122 := HLD(4, 2.5);",
        "123 := F23(4, 5, 20);",
        "124 := ID_LT(329, 330);",
        "125 := CNS_EQ(331, -5);",
        "126 := CNS_GE(20, 3);",
        "127 := TCK(5, 6, 1.0, 2.0);",
        "128 := 332;",
        "50 := 21;",
        "129 := 0.125;",
    };
    const EquationSet first = compile(texts);
    ASSERT_TRUE(first.ok()) << first.message;
    ASSERT_EQ(first.count, texts.size());
    std::vector<std::string> rebuilt;
    ASSERT_TRUE(EquationsToText(first.program, first.count, rebuilt, number));
    ASSERT_EQ(rebuilt.size(), texts.size());
    const EquationSet again = compile(rebuilt);
    ASSERT_TRUE(again.ok()) << again.message;
    EXPECT_EQ(again.program, first.program);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(rebuilt[i]);
        EXPECT_EQ(CompileEquation(rebuilt[i], lookup).items,
                  CompileEquation(texts[i], lookup).items);
    }
    EXPECT_EQ(rebuilt[0], "100 := (301 + 302) ;");
    EXPECT_EQ(rebuilt[3], "105 := (303 OR 304) ;");
    EXPECT_EQ(rebuilt[7], "109 := ~(1) ;");
    EXPECT_EQ(rebuilt[8], "110 := ~(1 ^ 2) ;");
    EXPECT_EQ(rebuilt[9], "111 := FFJK( (1 * 2) , 3 )  ;");
}

TEST(EquationText, AnUnknownCodeOrACutProgramEndsTheRebuild)
{
    const std::vector<image::EquationItem> good{{3, 10010}, {3, 10011}, {0, -1}, {0, 0}};
    std::vector<image::EquationItem> program = good;
    program.insert(program.end(), {{3, 10010}, {3, 10011}, {0, -77}, {0, -1}, {0, 0}});
    std::vector<std::string> texts;
    EXPECT_FALSE(EquationsToText(program, 2, texts, number));
    EXPECT_EQ(texts, (std::vector<std::string>{"10 := 11 ;"}));
    EXPECT_FALSE(EquationsToText(good, 2, texts, number));
    EXPECT_FALSE(EquationsToText(good, 0, texts, number));
    const std::vector<image::EquationItem> cut{{3, 10010}, {3, 10011}, {0, -1}};
    EXPECT_EQ(EquationToText(cut, number), std::nullopt);
    const std::vector<image::EquationItem> underflow{{3, 10010}, {0, -12}, {0, -1}, {0, 0}};
    EXPECT_EQ(EquationToText(underflow, number), std::nullopt);
}

} // namespace
