// The older variant's data set records: little-endian words, read into their fields and written
// back to the same bytes; an area's partial last record is left out.
#include "image/OlderDataSetLayout.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

#include "support/HexCompare.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using image::OlderDataSetFields;
using image::OlderDataSetLayout;
using support::fromHex;

namespace {

// Buffered with priority (2), index 5, priority 3, back-scan 600 s, key 3 x 5 + 2 = 17; then an
// unbuffered set (3) of index 0x01020304 with a negative interval, key 0x0306090F.
const std::string kArea = "02 00 00 00  05 00 00 00  03  58 02 00 00  11 00 00 00"
                          "03 00 00 00  04 03 02 01  00  FF FF FF FF  0F 09 06 03";

TEST(OlderDataSetLayout, HandWorkedRecordsReadIntoTheirFieldsAndWriteBackTheSameBytes)
{
    const std::vector<OlderDataSetFields> expected = {{2, 5, 3, 600, 17},
                                                      {3, 0x01020304, 0, -1, 0x0306090F}};
    const std::vector<std::uint8_t> area = fromHex(kArea);
    EXPECT_EQ(OlderDataSetLayout::ReadArea(area), expected);
    platform::ByteWriter out;
    for (const OlderDataSetFields &f : expected)
        OlderDataSetLayout::Write(out, f);
    EXPECT_TRUE(support::sameBytes(kArea, out.take()));
}

TEST(OlderDataSetLayout, AnAreaKeepsItsWholeRecordsAndARecordCutShortIsRefused)
{
    std::vector<std::uint8_t> area = fromHex(kArea);
    area.resize(area.size() - 1);
    ASSERT_EQ(OlderDataSetLayout::ReadArea(area).size(), 1u);
    EXPECT_TRUE(OlderDataSetLayout::ReadArea({}).empty());
    const std::vector<std::uint8_t> cut(area.begin(), area.begin() + 16);
    platform::ByteReader in(cut);
    EXPECT_THROW(OlderDataSetLayout::Read(in), platform::FormatError);
}

} // namespace
