// Every integer a scaled field can hold comes back from the text the image conversion writes
// for it, through the XML conversion's own scaling.
#include "treebridge/image2xml/PinLabels.h"
#include "treebridge/kinds/ScaledRange.h"
#include "treebridge/xml2image/PointReaders.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>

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

namespace {

// A field as the image conversion writes its attribute and the XML conversion reads it.
struct WrittenField
{
    const char *name;
    std::function<std::string(long long)> write;
    ScaledRange range;
    double divisor;
    long long low, high;
    unsigned bits;
    bool zeroWritten = false; // a word field that holds 0 is not written
};

std::string wordText(const ScaledRange &r, long long v)
{
    return image2xml::ScaledValueText(r, v, 16);
}

const WrittenField kWrittenFields[] = {
    {"DataRed", [](long long v) { return wordText(treebridge::kPercentOnWord, v); },
     treebridge::kPercentOnWord, 1, 1, 65535, 16},
    {"AlarmFilter", [](long long v) { return wordText(treebridge::kFilterOnWord, v); },
     treebridge::kFilterOnWord, 1, 1, 65535, 16},
    // 12.7 % is stored 8322: the values above it are written 12.7.
    {"SupZeroVal", image2xml::ZeroSuppressionText, treebridge::kPercentOnWord, 1, 1, 8322, 16},
    // The digital hysteresis is a signed word on the thresholds' scale.
    {"Isteresi of Digital", [](long long v) { return wordText(treebridge::kPercentOnByte, v); },
     treebridge::kPercentOnByte, 1, -32768, 32767, 16},
    {"SogliaH",
     [](long long v) { return image2xml::ScaledValueText(treebridge::kPercentOnByte, v, 8); },
     treebridge::kPercentOnByte, 1, -128, 127, 8, true},
    {"Isteresi of Analog",
     [](long long v) { return image2xml::ScaledValueText(treebridge::kPercentOnByte, v, 8, 10); },
     treebridge::kPercentOnByte, 10, -128, 127, 8, true},
};

} // namespace

// Every value of each field, through the writer's own call and the reader's own parse of the
// attribute: the field comes back bit for bit.
TEST(ScaledRange, EveryValueOfAFieldComesBackFromTheAttributeWrittenForIt)
{
    for (const WrittenField &f : kWrittenFields) {
        SCOPED_TRACE(f.name);
        const ScaledRange &r = f.range;
        const unsigned long long mask = (1ull << f.bits) - 1;
        long long lost = 0;
        for (long long v = f.low; v <= f.high; ++v) {
            if (v == 0 && !f.zeroWritten)
                continue;
            const std::string text = f.write(v);
            const long long back = treebridge::ScaledValueOf(f.range, text, f.divisor);
            // The text is the value on the XML's scale, not another that has the same low bits.
            const double step = (double(r.inHigh) - r.inLow) * f.divisor / (r.outHigh - r.outLow);
            const double exact = double(r.inLow) * f.divisor + double(v - r.outLow) * step;
            if ((static_cast<unsigned long long>(back) & mask) !=
                    (static_cast<unsigned long long>(v) & mask) ||
                std::abs(readValue(text) - exact) > step) {
                if (++lost <= 5)
                    ADD_FAILURE() << v << " (" << exact << ") written \"" << text
                                  << "\" comes back as " << back;
            }
        }
        EXPECT_EQ(lost, 0) << "values that do not come back";
    }
}

// The one decimal of the image conversion's scaling where it comes back, the fewest decimals
// that do otherwise; zero suppression never above 12.7 %.
TEST(ScaledRange, TheTextWrittenIsTheOneDecimalValueOrTheShortestThatComesBack)
{
    using image2xml::ScaledValueText;
    using treebridge::kFilterOnWord;
    using treebridge::kPercentOnByte;
    using treebridge::kPercentOnWord;
    const struct
    {
        const char *name;
        std::string written, text;
    } cases[] = {
        {"DataRed 1 (0.0015 %; 0.001 % is stored 0)", ScaledValueText(kPercentOnWord, 1, 16),
         "0.002"},
        {"DataRed 14 (0.0214 %; 0.021 % is stored 13)", ScaledValueText(kPercentOnWord, 14, 16),
         "0.022"},
        {"DataRed 42 (0.0641 %; 0.064 % is stored 41)", ScaledValueText(kPercentOnWord, 42, 16),
         "0.065"},
        {"DataRed 655", ScaledValueText(kPercentOnWord, 655, 16), "1.0"},
        {"DataRed 32767", ScaledValueText(kPercentOnWord, 32767, 16), "50.0"},
        {"DataRed 65535", ScaledValueText(kPercentOnWord, 65535, 16), "100.0"},
        {"AlarmFilter 1 (0.110 s)", ScaledValueText(kFilterOnWord, 1, 16), "0.11"},
        {"AlarmFilter 90", ScaledValueText(kFilterOnWord, 90, 16), "1.0"},
        {"AlarmFilter 25500", ScaledValueText(kFilterOnWord, 25500, 16), "255.0"},
        {"SupZeroVal 14", image2xml::ZeroSuppressionText(14), "0.022"},
        // 12.6955 % scales to 12.7 with one decimal, which is stored 8322.
        {"SupZeroVal 8320", image2xml::ZeroSuppressionText(8320), "12.696"},
        {"SupZeroVal 8322", image2xml::ZeroSuppressionText(8322), "12.7"},
        {"SupZeroVal 8323 (12.7001 %)", image2xml::ZeroSuppressionText(8323), "12.7"},
        {"SupZeroVal 65535", image2xml::ZeroSuppressionText(65535), "12.7"},
        {"digital Isteresi -77 (20 %)", ScaledValueText(kPercentOnByte, -77, 16), "20.0"},
        {"digital Isteresi -1", ScaledValueText(kPercentOnByte, -1, 16), "49.8"},
        // 100.3 % is stored 127.
        {"digital Isteresi 128", ScaledValueText(kPercentOnByte, 128, 16), "100.4"},
        // One decimal cut toward zero gives -12799.9 %, stored -32767.
        {"digital Isteresi -32768", ScaledValueText(kPercentOnByte, -32768, 16), "-12800.0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.written, c.text) << c.name;

    long long above = 0;
    for (long long v = 1; v <= 65535; ++v)
        if (readValue(image2xml::ZeroSuppressionText(v)) > 12.7)
            ++above;
    EXPECT_EQ(above, 0) << "zero suppression texts above 12.7 %";
}
