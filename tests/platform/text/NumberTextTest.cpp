// Fixed-point texts of numbers written as data: printf's C-locale text under any locale.
#include "platform/text/NumberText.h"

#include "support/CommaLocale.h"
#include "support/Prerequisite.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

struct FixedCase
{
    const char *name;
    double value;
    int decimals;
    const char *text;
};

// Worked out from the values' binary forms: 0.05 is a little above 0.05, 0.15 a little below.
const FixedCase kFixedCases[] = {
    {"one decimal", 3.8, 1, "3.8"},
    {"printf's six by default", 3, 6, "3.000000"},
    {"zero", 0, 1, "0.0"},
    {"rounds up above the half", 0.05, 1, "0.1"},
    {"rounds down below the half", 0.15, 1, "0.1"},
    {"an exact half to even", 2.5, 0, "2"},
    {"negative zero keeps its sign", -0.04, 1, "-0.0"},
    {"negative", -12.25, 2, "-12.25"},
    {"single precision's largest, every digit", FLT_MAX, 1,
     "340282346638528859811704183484516925440.0"},
    {"past 64 characters", 1e70, 0,
     "10000000000000000725314363815292351261583744096465219555182101554790400"},
    {"infinity", std::numeric_limits<double>::infinity(), 1, "inf"},
    {"minus infinity", -std::numeric_limits<double>::infinity(), 6, "-inf"},
    {"not a number", std::numeric_limits<double>::quiet_NaN(), 1, "nan"},
};

TEST(NumberText, FixedTextIsTheCLocalesUnderADecimalCommaLocale)
{
    const support::CommaLocale comma;
    if (!comma.active())
        SKIP_UNLESS_CI() << "it_IT.UTF-8 is not installed";
    // The locale is in force: printf itself writes the comma.
    char printed[16];
    std::snprintf(printed, sizeof printed, "%.1f", 3.8);
    ASSERT_STREQ(printed, "3,8");
    for (const FixedCase &c : kFixedCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::text::fixedText(c.value, c.decimals), c.text);
    }
}

// The same texts as printf's own in the C locale, which the table's values were taken from.
TEST(NumberText, FixedTextIsPrintfsInTheCLocale)
{
    ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    for (const FixedCase &c : kFixedCases) {
        SCOPED_TRACE(c.name);
        char printed[512];
        std::snprintf(printed, sizeof printed, "%.*f", c.decimals, c.value);
        EXPECT_EQ(platform::text::fixedText(c.value, c.decimals), printed);
        EXPECT_STREQ(printed, c.text);
    }
}

} // namespace
