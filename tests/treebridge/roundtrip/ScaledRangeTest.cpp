// Every integer a scaled field can hold comes back from the text the image conversion writes
// for it, through the XML conversion's own scaling.
#include "treebridge/kinds/ScaledRange.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>

namespace {

using treebridge::ScaledRange;

// The value the XML conversion reads from the text.
double readValue(const std::string &text)
{
    double x = 0;
    std::from_chars(text.data(), text.data() + text.size(), x);
    return x;
}

} // namespace

TEST(ScaledRange, EveryStoredValueComesBackFromItsText)
{
    const struct
    {
        const char *name;
        ScaledRange range;
        long long low, high;
        unsigned bits;
        double divisor;
    } cases[] = {
        {"threshold: 0..100 % on a signed byte", treebridge::kPercentOnByte, -128, 127, 8, 1},
        {"analog hysteresis: tenths of the percent", treebridge::kPercentOnByte, -128, 127, 8, 10},
        {"digital hysteresis in a word", treebridge::kPercentOnByte, -128, 127, 16, 1},
        {"data reduction: 0..100 % on a word", treebridge::kPercentOnWord, 0, 65535, 16, 1},
        {"alarm filter: 0.1..255 s on 0..25500", treebridge::kFilterOnWord, 0, 25500, 16, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ScaledRange &r = c.range;
        int lost = 0;
        for (long long stored = c.low; stored <= c.high && lost < 5; ++stored) {
            const double nominal = r.inLow * c.divisor +
                                   double(stored - r.outLow) * (r.inHigh - r.inLow) * c.divisor /
                                       double(r.outHigh - r.outLow);
            const std::string text = treebridge::ScaledText(r, nominal, stored, c.bits, c.divisor);
            const long long back = treebridge::StoredScaled(r, readValue(text) / c.divisor);
            const unsigned long long mask = (1ull << c.bits) - 1;
            if ((static_cast<unsigned long long>(back) & mask) !=
                (static_cast<unsigned long long>(stored) & mask)) {
                ADD_FAILURE() << stored << " written " << text << " comes back as " << back;
                ++lost;
            }
        }
    }
}

// Values that one decimal carries keep their one-decimal text; the rest get the decimals they
// need, and no more.
TEST(ScaledRange, TextsAreAsShortAsTheyCanBe)
{
    const struct
    {
        const char *name;
        ScaledRange range;
        double nominal;
        long long stored;
        unsigned bits;
        double divisor;
        const char *text;
    } cases[] = {
        // 90 % is stored 101; 89.8 % would be 100.
        {"threshold 90 %", treebridge::kPercentOnByte, 89.8, 101, 8, 1, "89.9"},
        // 10 % is stored -102 (truncated toward zero); 10.2 % would be -101.
        {"threshold 10 %", treebridge::kPercentOnByte, 10.2, -102, 8, 1, "10.1"},
        {"threshold 100 %", treebridge::kPercentOnByte, 100.0, 127, 8, 1, "100.0"},
        // 2 % hysteresis (20 in tenths) is stored -122.
        {"hysteresis 20", treebridge::kPercentOnByte, 23.5, -122, 8, 10, "23.5"},
        {"data reduction 50 %", treebridge::kPercentOnWord, 50.0, 32767, 16, 1, "50.0"},
        {"zero suppression 3277", treebridge::kPercentOnWord, 5.0, 3277, 16, 1, "5.001"},
        {"alarm filter 1 s", treebridge::kFilterOnWord, 1.0, 90, 16, 1, "1.0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(treebridge::ScaledText(c.range, c.nominal, c.stored, c.bits, c.divisor), c.text);
    }
}
