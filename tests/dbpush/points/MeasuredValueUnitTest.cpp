// The unit of a measured value's record: six bytes, zero-padded, with no terminator when the
// unit takes all six; the read gives back what the record holds.
#include "dbpush/points/MeasuredValueRecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct UnitCase
{
    const char *unit;
    std::vector<std::uint8_t> bytes; // record bytes 67-72, worked out from the layout
    const char *readBack;
};

TEST(MeasuredValueRecord, TheUnitTakesItsSixBytesBothWays)
{
    const UnitCase cases[] = {
        {"", {0, 0, 0, 0, 0, 0}, ""},
        {"kV", {0x6B, 0x56, 0, 0, 0, 0}, "kV"},
        {"m3/h", {0x6D, 0x33, 0x2F, 0x68, 0, 0}, "m3/h"},
        {"m3/min", {0x6D, 0x33, 0x2F, 0x6D, 0x69, 0x6E}, "m3/min"},
        // A longer unit is cut to the six bytes the record has.
        {"kvarh/h", {0x6B, 0x76, 0x61, 0x72, 0x68, 0x2F}, "kvarh/"},
    };
    for (const UnitCase &c : cases) {
        dbpush::MeasuredValueRecord r;
        r.description = "M";
        r.unit = c.unit;
        const std::vector<std::uint8_t> bytes = r.bytes();
        ASSERT_EQ(bytes.size(), dbpush::MeasuredValueRecord::kSize) << c.unit;
        EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 67, bytes.begin() + 73), c.bytes)
            << c.unit;
        EXPECT_EQ(dbpush::MeasuredValueRecord::read(bytes).unit, c.readBack) << c.unit;
    }
}

} // namespace
