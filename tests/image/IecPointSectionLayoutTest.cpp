// The point sections of the IEC 101 and Frenn blobs: a section of each record kind worked out
// by hand reads into its records and writes back to the same bytes; a section that does not
// hold is refused wherever it breaks.
#include "image/IecPointSectionLayout.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

#include "support/HexCompare.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <span>
#include <string>
#include <vector>

using image::IecPointRecordFields;
using image::IecPointRecordKind;
using image::IecPointSectionLayout;
using support::fromHex;

namespace {

// Line 1, front-end 2, COMM_ADDR 3, POINT_ADDR 0x01020304, point 0x0506: the head of every
// record below.
constexpr const char *kPointHead = "00 01 00 02 00 03 01 02 03 04 05 06";

IecPointRecordFields pointHead()
{
    IecPointRecordFields r;
    r.line = 1;
    r.frontend = 2;
    r.commAddr = 3;
    r.pointAddr = 0x01020304;
    r.point = 0x0506;
    return r;
}

struct PointCase
{
    const char *name;
    IecPointRecordKind kind;
    std::string tail; // the record after its head
    IecPointRecordFields fields;
};

std::vector<PointCase> pointCases()
{
    IecPointRecordFields negated = pointHead(), twin = pointHead(), counter = pointHead(), measure = pointHead(),
                         unit = pointHead();
    negated.negated = 1;
    twin.negated = 1;
    twin.filter = 2000;
    twin.commAddr2 = 3;
    twin.pointAddr2 = 0x0A0B0C0D;
    counter.freeze = 900;
    measure.halfSpan = 0xFF7F;
    measure.dataRed = 2;
    unit.unitLow = -100;
    unit.unitHigh = 250;
    return {{"point", IecPointRecordKind::Point, "01 00", negated},
            {"double", IecPointRecordKind::Double, "01 00 07 D0 00 03 0A 0B 0C 0D", twin},
            {"counter", IecPointRecordKind::Counter, "03 84", counter},
            {"measure", IecPointRecordKind::Measure, "FF 7F 00 02", measure},
            {"unit", IecPointRecordKind::Unit, "FF FF FF 9C 00 00 00 FA 00 00", unit}};
}

// Section code 9 of two equal records; the size word is hex of 2 x the record size.
std::string pointSection(const PointCase &c)
{
    const std::size_t size = IecPointSectionLayout::RecordSize(c.kind);
    char bytes[16];
    std::snprintf(bytes, sizeof bytes, "%02zX", 2 * size);
    const std::string record = std::string(kPointHead) + " " + c.tail + " ";
    return "09 00 02 00 00 00 " + std::string(bytes) + " " + record + record;
}

TEST(IecPointSectionLayout, HandWorkedSectionsOfEveryKindReadAndWriteBackTheSameBytes)
{
    for (const PointCase &c : pointCases()) {
        const std::vector<std::uint8_t> bytes = fromHex(pointSection(c));
        ASSERT_EQ(bytes.size(), 7 + 2 * IecPointSectionLayout::RecordSize(c.kind)) << c.name;
        platform::ByteReader in(std::span<const std::uint8_t>(bytes).subspan(1), 1);
        const std::vector<IecPointRecordFields> records = IecPointSectionLayout::Read(in, c.kind);
        EXPECT_EQ(records, std::vector<IecPointRecordFields>(2, c.fields)) << c.name;
        EXPECT_EQ(in.remaining(), 0u) << c.name;
        platform::ByteWriter out;
        IecPointSectionLayout::Write(out, 9, c.kind, records);
        EXPECT_EQ(support::toHex(out.data()), support::toHex(bytes)) << c.name;
    }
}

TEST(IecPointSectionLayout, AnEmptySectionIsItsSevenBytes)
{
    platform::ByteWriter out;
    IecPointSectionLayout::Write(out, 20, IecPointRecordKind::Point, {});
    EXPECT_TRUE(support::sameBytes("14 00 00 00 00 00 00", out.data()));
}

TEST(IecPointSectionLayout, ACutSectionOrACountPastItsEndIsRefused)
{
    for (const PointCase &c : pointCases()) {
        const std::vector<std::uint8_t> bytes = fromHex(pointSection(c));
        const auto body = std::span<const std::uint8_t>(bytes).subspan(1);
        for (std::size_t n = 0; n < body.size(); ++n) {
            platform::ByteReader in(body.first(n), 1);
            EXPECT_THROW(IecPointSectionLayout::Read(in, c.kind), platform::FormatError)
                << c.name << " cut at " << n;
        }
        std::vector<std::uint8_t> more(body.begin(), body.end());
        more[1] = 3; // three records counted, two there
        platform::ByteReader in(more, 1);
        EXPECT_THROW(IecPointSectionLayout::Read(in, c.kind), platform::FormatError) << c.name;
    }
}

} // namespace
