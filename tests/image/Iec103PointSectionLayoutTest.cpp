// The point sections of the IEC 103 blob: a single and a multi section worked out by hand read
// into their records and write back to the same bytes; a multi record short of its slots is
// written with zeros; a section that does not hold is refused wherever it breaks.
#include "image/Iec103PointSectionLayout.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

#include "support/HexCompare.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

using image::Iec103PointRecordFields;
using image::Iec103PointSectionLayout;
using support::fromHex;

namespace {

// Section 30, one single record: line 1, relay 2, COMM_ADDR 3, FUN_TYPE 160, INFO_NUMBER 64,
// point 0x0102, GI, COMTRADE channel 5.
const std::string kSingle = "1E 00 01 00 00 00 0E"
                            "00 01 00 02 00 03 00 A0 00 40 01 02 01 05";

// Section 35 (3 slots), two records: line 2 relay 1 COMM_ADDR 4, FUN_TYPE 255, INFO 0, GI,
// slots 7 8 9; then line 2 relay 3, no GI, slots 0 0 0x1234.
const std::string kMulti = "23 00 02 00 00 00 24"
                           "00 02 00 01 00 04 00 FF 00 00 01 00 00 07 00 08 00 09"
                           "00 02 00 03 00 00 00 00 00 00 00 00 00 00 00 00 12 34";

Iec103PointRecordFields singleRecord()
{
    Iec103PointRecordFields r;
    r.line = 1;
    r.relay = 2;
    r.commAddr = 3;
    r.funType = 160;
    r.info = 64;
    r.point = 0x0102;
    r.gi = 1;
    r.channel = 5;
    return r;
}

std::vector<Iec103PointRecordFields> multiRecords()
{
    Iec103PointRecordFields a, b;
    a.line = 2;
    a.relay = 1;
    a.commAddr = 4;
    a.funType = 255;
    a.gi = 1;
    a.slots = {7, 8, 9};
    b.line = 2;
    b.relay = 3;
    b.slots = {0, 0, 0x1234};
    return {a, b};
}

std::vector<Iec103PointRecordFields> readSection(const std::vector<std::uint8_t> &bytes,
                                                 std::size_t slots)
{
    platform::ByteReader in(std::span<const std::uint8_t>(bytes).subspan(1), 1);
    std::vector<Iec103PointRecordFields> records = Iec103PointSectionLayout::Read(in, slots);
    EXPECT_EQ(in.remaining(), 0u);
    return records;
}

TEST(Iec103PointSectionLayout, HandWorkedSectionsReadIntoTheirRecordsAndWriteBackTheSameBytes)
{
    const struct
    {
        std::string hex;
        std::uint8_t code;
        std::size_t slots;
        std::vector<Iec103PointRecordFields> records;
    } cases[] = {{kSingle, 30, 0, {singleRecord()}}, {kMulti, 35, 3, multiRecords()}};
    for (const auto &c : cases) {
        EXPECT_EQ(readSection(fromHex(c.hex), c.slots), c.records) << c.hex;
        platform::ByteWriter out;
        Iec103PointSectionLayout::Write(out, c.code, c.slots, c.records);
        EXPECT_TRUE(support::sameBytes(c.hex, out.data()));
    }
}

TEST(Iec103PointSectionLayout, AMultiRecordShortOfItsSlotsIsWrittenWithZeros)
{
    std::vector<Iec103PointRecordFields> records = multiRecords();
    records[1].slots = {0, 0}; // its third slot is left out
    platform::ByteWriter out;
    Iec103PointSectionLayout::Write(out, 35, 3, records);
    std::string expected = kMulti;
    expected.replace(expected.size() - 5, 5, "00 00");
    EXPECT_TRUE(support::sameBytes(expected, out.data()));
}

TEST(Iec103PointSectionLayout, ACutSectionOrACountPastItsEndIsRefused)
{
    for (const auto &[hex, slots] : {std::pair{kSingle, std::size_t(0)}, {kMulti, 3}}) {
        const std::vector<std::uint8_t> bytes = fromHex(hex);
        const auto body = std::span<const std::uint8_t>(bytes).subspan(1);
        for (std::size_t n = 0; n < body.size(); ++n) {
            platform::ByteReader in(body.first(n), 1);
            EXPECT_THROW(Iec103PointSectionLayout::Read(in, slots), platform::FormatError)
                << slots << " cut at " << n;
        }
        std::vector<std::uint8_t> more(body.begin(), body.end());
        more[1] += 1;
        platform::ByteReader in(more, 1);
        EXPECT_THROW(Iec103PointSectionLayout::Read(in, slots), platform::FormatError) << slots;
    }
}

} // namespace
