#include "plantforge/core/WholeNumber.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace plantforge {
namespace {

constexpr long long kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr long long kIntMax = std::numeric_limits<std::int32_t>::max();

struct Case
{
    QString text;
    long long min;
    long long max;
    std::optional<long long> expected;
};

TEST(WholeNumber, TakesOnlyASignAndDigitsWithinTheRange)
{
    const QChar nul(u'\0');
    const Case cases[] = {
        {"42", kIntMin, kIntMax, 42},
        {"  -7\t", kIntMin, kIntMax, -7},
        {"+3", kIntMin, kIntMax, 3},
        {"007", kIntMin, kIntMax, 7},
        {"2147483647", kIntMin, kIntMax, kIntMax},
        {"-2147483648", kIntMin, kIntMax, kIntMin},
        {"2147483648", kIntMin, kIntMax, std::nullopt},
        {"-2147483649", kIntMin, kIntMax, std::nullopt},
        {"99999999999", kIntMin, kIntMax, std::nullopt},
        {"99999999999999999999999", kIntMin, kIntMax, std::nullopt},
        {QString(300, u'9'), kIntMin, kIntMax, std::nullopt},
        {"1a", kIntMin, kIntMax, std::nullopt},
        {"1e999", kIntMin, kIntMax, std::nullopt},
        {"12,5", kIntMin, kIntMax, std::nullopt},
        {"1.0", kIntMin, kIntMax, std::nullopt},
        {"0x10", kIntMin, kIntMax, std::nullopt},
        {"-", kIntMin, kIntMax, std::nullopt},
        {"+", kIntMin, kIntMax, std::nullopt},
        {"", kIntMin, kIntMax, std::nullopt},
        {"   ", kIntMin, kIntMax, std::nullopt},
        {"--1", kIntMin, kIntMax, std::nullopt},
        {"1 2", kIntMin, kIntMax, std::nullopt},
        {"1\t2", kIntMin, kIntMax, std::nullopt},
        {QString("1") + nul + "2", kIntMin, kIntMax, std::nullopt},
        {QString("1") + nul, kIntMin, kIntMax, std::nullopt},
        {"65535", 0, 65535, 65535},
        {"65536", 0, 65535, std::nullopt},
        {"-1", 0, 65535, std::nullopt},
        {"-0", 0, 65535, 0},
        {"5", 10, 20, std::nullopt},
        {"9223372036854775807", std::numeric_limits<long long>::min(),
         std::numeric_limits<long long>::max(), std::numeric_limits<long long>::max()},
        {"-9223372036854775808", std::numeric_limits<long long>::min(),
         std::numeric_limits<long long>::max(), std::numeric_limits<long long>::min()},
        {"9223372036854775808", std::numeric_limits<long long>::min(),
         std::numeric_limits<long long>::max(), std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WholeNumber::parse(c.text, c.min, c.max), c.expected)
            << c.text.toStdString() << " in [" << c.min << ", " << c.max << "]";
}

} // namespace
} // namespace plantforge
