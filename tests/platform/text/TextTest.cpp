// Windows-1252 conversion and byte-safe cuts.
#include "platform/text/Text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

using namespace platform::text;

namespace {

// "4C 6F" -> the two bytes.
std::string hex(const char *h)
{
    std::string out;
    unsigned v = 0;
    int digits = 0;
    for (const char *p = h; *p; ++p) {
        if (*p == ' ')
            continue;
        v = v * 16 + unsigned(std::stoi(std::string(1, *p), nullptr, 16));
        if (++digits == 2) {
            out += char(v);
            v = 0;
            digits = 0;
        }
    }
    return out;
}

std::string toHex(const std::string &s)
{
    std::string out;
    char buf[4];
    for (const unsigned char c : s) {
        std::snprintf(buf, sizeof buf, out.empty() ? "%02X" : " %02X", c);
        out += buf;
    }
    return out;
}

struct Case
{
    const char *name;
    const char *input;    // hex
    const char *expected; // hex
};

const Case kToCp1252[] = {
    {"Ascii", "41 7A 30", "41 7A 30"},
    {"LatinOneAGrave", "4C 6F 63 61 6C 69 74 C3 A0", "4C 6F 63 61 6C 69 74 E0"},
    {"NoBreakSpace", "C2 A0", "A0"},
    {"YDiaeresisLatin", "C3 BF", "FF"},
    {"Euro", "E2 82 AC", "80"},
    {"SingleLowQuote", "E2 80 9A", "82"},
    {"OELigature", "C5 92", "8C"},
    {"RightSingleQuote", "E2 80 99", "92"},
    {"TradeMark", "E2 84 A2", "99"},
    {"ZCaron", "C5 BE", "9E"},
    {"YDiaeresisCapital", "C5 B8", "9F"},
    {"UndefinedByteAsC1Control", "C2 81", "81"},
    {"OtherC1ControlIsNotIn1252", "C2 80", "3F"},
    {"CjkBecomesQuestionMark", "61 E4 B8 AD 62", "61 3F 62"},
    {"FourByteCharIsOneQuestionMark", "F0 9F 98 80", "3F"},
    {"StrayByte", "61 FF 62", "61 3F 62"},
    {"TruncatedSequence", "61 C3", "61 3F"},
    {"OverlongSlash", "C0 AF", "3F 3F"},
    {"Surrogate", "ED A0 80", "3F 3F 3F"},
    {"EmbeddedNulKept", "61 00 62", "61 00 62"},
};

const Case kToUtf8[] = {
    {"Ascii", "41 00 7E", "41 00 7E"},
    {"Euro", "80", "E2 82 AC"},
    {"UndefinedByteKept", "81", "C2 81"},
    {"Ellipsis", "85", "E2 80 A6"},
    {"SCaron", "8A", "C5 A0"},
    {"EmDash", "97", "E2 80 94"},
    {"SmallTilde", "98", "CB 9C"},
    {"YDiaeresisCapital", "9F", "C5 B8"},
    {"NoBreakSpace", "A0", "C2 A0"},
    {"AGrave", "4C 6F 63 61 6C 69 74 E0", "4C 6F 63 61 6C 69 74 C3 A0"},
    {"YDiaeresisLatin", "FF", "C3 BF"},
};

void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

class ToCp1252 : public testing::TestWithParam<Case> {};
class ToUtf8 : public testing::TestWithParam<Case> {};

TEST_P(ToCp1252, ConvertsEachCharacter)
{
    EXPECT_EQ(toHex(utf8ToCp1252(hex(GetParam().input))), GetParam().expected);
}

TEST_P(ToUtf8, ConvertsEachByte)
{
    EXPECT_EQ(toHex(cp1252ToUtf8(hex(GetParam().input))), GetParam().expected);
}

auto caseName = [](const testing::TestParamInfo<Case> &info) { return info.param.name; };
INSTANTIATE_TEST_SUITE_P(PlatformText, ToCp1252, testing::ValuesIn(kToCp1252), caseName);
INSTANTIATE_TEST_SUITE_P(PlatformText, ToUtf8, testing::ValuesIn(kToUtf8), caseName);

TEST(PlatformText, EveryByteSurvivesARoundTripAsADistinctCharacter)
{
    std::set<std::string> seen;
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        const std::string one(1, char(b));
        const std::string utf8 = cp1252ToUtf8(one);
        EXPECT_TRUE(seen.insert(utf8).second);
        EXPECT_EQ(utf8ToCp1252(utf8), one);
        // Latin-1 half: two-byte sequences C2/C3 xx.
        if (b >= 0xA0) {
            const std::string latin1{char(0xC0 | (b >> 6)), char(0x80 | (b & 0x3F))};
            EXPECT_EQ(utf8, latin1);
        }
    }
}

struct FitCase
{
    const char *name;
    const char *utf8; // hex
    std::size_t width;
    char pad;
    const char *expected; // hex
};

const FitCase kFit[] = {
    {"ExactWidth", "4C 6F 63 61 6C 69 74 C3 A0", 8, '\0', "4C 6F 63 61 6C 69 74 E0"},
    {"CutsAfterConversion", "4C 6F 63 61 6C 69 74 C3 A0", 5, '\0', "4C 6F 63 61 6C"},
    {"PadsWithZeros", "61 62", 4, '\0', "61 62 00 00"},
    {"PadsWithSpaces", "61 62", 4, ' ', "61 62 20 20"},
    {"EuroTakesOneByte", "E2 82 AC 75 72 6F", 2, '\0', "80 75"},
    {"EmptyText", "", 3, '\0', "00 00 00"},
    {"ZeroWidth", "61", 0, '\0', ""},
};

TEST(PlatformText, FitCp1252CutsAndPadsToExactlyTheWidth)
{
    for (const FitCase &c : kFit) {
        SCOPED_TRACE(c.name);
        const std::string out = fitCp1252(hex(c.utf8), c.width, c.pad);
        EXPECT_EQ(out.size(), c.width);
        EXPECT_EQ(toHex(out), c.expected);
    }
}

struct CutCase
{
    const char *name;
    const char *utf8; // hex
    std::size_t maxBytes;
    const char *expected; // hex
};

const CutCase kCut[] = {
    {"KeepsAGraveWhole", "4C 6F 63 61 6C 69 74 C3 A0", 8, "4C 6F 63 61 6C 69 74"},
    {"FitsExactly", "4C 6F 63 61 6C 69 74 C3 A0", 9, "4C 6F 63 61 6C 69 74 C3 A0"},
    {"ShorterThanLimit", "61 62", 100, "61 62"},
    {"ThreeByteCharDropped", "61 E2 82 AC", 3, "61"},
    {"ThreeByteCharKept", "61 E2 82 AC", 4, "61 E2 82 AC"},
    {"FourByteCharDropped", "F0 9F 98 80", 3, ""},
    {"ZeroBytes", "61", 0, ""},
    {"StrayBytesCutOneByOne", "61 FF FF", 2, "61 FF"},
};

TEST(PlatformText, CutUtf8NeverSplitsACharacter)
{
    for (const CutCase &c : kCut) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toHex(cutUtf8(hex(c.utf8), c.maxBytes)), c.expected);
    }
}

} // namespace
