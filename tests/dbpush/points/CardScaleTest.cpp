// The card scales of measured values, on the worked values of the format.
#include "dbpush/points/CMeasuredValue.h"

#include <gtest/gtest.h>

namespace points_test {
namespace {

using dbpush::CMeasuredValue;

TEST(CardScaleTest, PercentOntoSignedByte)
{
    const struct
    {
        float percent;
        int value;
    } cases[] = {{90.0f, 101}, {10.0f, -102}, {0.0f, -128}, {0.5f, -126}, {100.0f, 127}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.percent);
        EXPECT_EQ(CMeasuredValue::S8(c.percent), c.value);
    }
}

TEST(CardScaleTest, PercentOntoWordAndSecondsOntoFilter)
{
    EXPECT_EQ(CMeasuredValue::U16(5.0f), 3276);
    EXPECT_EQ(CMeasuredValue::U16(100.0f), 65535);
    const struct
    {
        float seconds;
        int value;
    } cases[] = {{-1.0f, 0}, {0.0f, 0}, {0.05f, 0}, {0.1f, 0}, {1.0f, 90}, {2.5f, 240}, {255.0f, 25500}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(CMeasuredValue::F16(c.seconds), c.value);
    }
}

} // namespace
} // namespace points_test
