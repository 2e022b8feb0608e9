// The Modbus DCS slave record's layout: a record worked out by hand reads into its fields and
// writes back to the same bytes; a record that does not hold is refused where it breaks.
#include "dbpush/imagefile/ModbusDcsBlobLayout.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

#include "support/HexCompare.h"
#include "support/PatchedRead.h"

#include <gtest/gtest.h>

#include <span>
#include <stdexcept>
#include <string>
#include <vector>

using dbpush::ModbusDcsBlobLayout;
using dbpush::ModbusDcsPointFields;
using dbpush::ModbusDcsSlaveFields;
using support::fromHex;

namespace {

constexpr std::size_t kDcsBase = 300;

// Slave 3 on line 2: alarm point 86 time-tagged, address 17, MSP 100..199 and MME 300..304.
std::vector<std::uint8_t> dcsHandRecord()
{
    std::vector<std::uint8_t> r = fromHex("00 02 00 03 00 00 00 56 01 00 00 32"
                                          "11 02 00 01 00 64 00 C7 00 04 01 2C 01 30");
    r.resize(268);
    return r;
}

ModbusDcsSlaveFields dcsHandFields()
{
    ModbusDcsSlaveFields f;
    f.line = 2;
    f.number = 3;
    f.alarmPoint = 86;
    f.alarmWtt = 1;
    f.body = true;
    f.address = 17;
    f.ranges = {{1, 100, 199}, {4, 300, 304}};
    return f;
}

ModbusDcsSlaveFields readDcs(std::span<const std::uint8_t> bytes)
{
    platform::ByteReader in(bytes, kDcsBase);
    return ModbusDcsBlobLayout::ReadSlave(in);
}

std::vector<std::uint8_t> writeDcs(const ModbusDcsSlaveFields &f)
{
    platform::ByteWriter out;
    ModbusDcsBlobLayout::WriteSlave(out, f);
    return out.take();
}

TEST(ModbusDcsBlobLayout, HandWorkedRecordReadsIntoItsFieldsAndWritesBack)
{
    const std::vector<std::uint8_t> bytes = dcsHandRecord();
    EXPECT_EQ(readDcs(bytes), dcsHandFields());
    EXPECT_EQ(support::toHex(writeDcs(dcsHandFields())), support::toHex(bytes));
}

TEST(ModbusDcsBlobLayout, SlaveWithoutBodyKeepsItsHeadAndAddressByte)
{
    // A slave of another line kind: body length 0, no ranges; the restore still takes byte 12.
    std::vector<std::uint8_t> bytes = fromHex("00 01 00 04 00 00 01 00 00 00 00 00 2A 05");
    bytes.resize(268);
    const ModbusDcsSlaveFields f = readDcs(bytes);
    EXPECT_FALSE(f.body);
    EXPECT_EQ(f.line, 1);
    EXPECT_EQ(f.number, 4);
    EXPECT_EQ(f.alarmPoint, 256u);
    EXPECT_EQ(f.address, 42);
    EXPECT_TRUE(f.ranges.empty());

    // Written, the body stays zero whatever the address.
    std::vector<std::uint8_t> expected = fromHex("00 01 00 04 00 00 01 00 00 00 00 00");
    expected.resize(268);
    EXPECT_EQ(support::toHex(writeDcs(f)), support::toHex(expected));
}

TEST(ModbusDcsBlobLayout, EightRangesFillTheBodyAndANinthIsRefusedOnWrite)
{
    ModbusDcsSlaveFields f = dcsHandFields();
    f.ranges.assign(8, {5, 0xFFFF, 0x0102});
    const std::vector<std::uint8_t> bytes = writeDcs(f);
    ASSERT_EQ(bytes.size(), 268u);
    EXPECT_EQ(bytes[13], 8);
    EXPECT_EQ(support::toHex(std::span(bytes).subspan(56, 6)),
              support::toHex(fromHex("00 05 FF FF 01 02")));
    EXPECT_EQ(bytes[62], 0);
    EXPECT_EQ(readDcs(bytes), f);

    f.ranges.push_back({1, 0, 0});
    EXPECT_THROW(writeDcs(f), std::invalid_argument);
}

TEST(ModbusDcsBlobLayout, EveryTruncationIsRefused)
{
    const std::vector<std::uint8_t> bytes = dcsHandRecord();
    // The hand record's last field ends at byte 26.
    for (std::size_t n = 0; n < 26; ++n)
        EXPECT_THROW(readDcs(std::span(bytes).first(n)), platform::FormatError) << n << " bytes";
    EXPECT_EQ(readDcs(std::span(bytes).first(26)), dcsHandFields());
}

TEST(ModbusDcsBlobLayout, RangeCountAboveEightIsRefused)
{
    const support::PatchCase cases[] = {
        {"nine ranges", 13, "09", 13, "range count"},
        {"all ones", 13, "FF", 13, "range count"},
    };
    support::expectPatchesRefused(dcsHandRecord(), kDcsBase, cases,
                                  [](std::span<const std::uint8_t> b) { readDcs(b); });
}

} // namespace

namespace {

// A negated single point of slave 2 on line 1: register 0x1234, bit 7, point number 300.
const char *const kDcsPoint = "00 01 00 02 12 34 00 07 01 2C 01 00 00 00";

TEST(ModbusDcsBlobLayout, HandWorkedPointRecordReadsAndWritesBack)
{
    const std::vector<std::uint8_t> bytes = fromHex(kDcsPoint);
    ModbusDcsPointFields expected;
    expected.line = 1;
    expected.slave = 2;
    expected.address = 0x1234;
    expected.byte = 7;
    expected.number = 300;
    expected.negated = 1;

    platform::ByteReader in(bytes, kDcsBase);
    EXPECT_EQ(ModbusDcsBlobLayout::ReadPoint(in), expected);
    EXPECT_EQ(in.offset(), kDcsBase + ModbusDcsBlobLayout::kPointRecord);

    platform::ByteWriter out;
    ModbusDcsBlobLayout::WritePoint(out, expected);
    EXPECT_EQ(support::toHex(out.take()), support::toHex(bytes));

    for (std::size_t n = 0; n < bytes.size(); ++n) {
        platform::ByteReader cut(std::span<const std::uint8_t>(bytes).first(n), kDcsBase);
        EXPECT_THROW(ModbusDcsBlobLayout::ReadPoint(cut), platform::FormatError) << n << " bytes";
    }
}

} // namespace
