// The routing records of the IEC 101 and Frenn blobs: a section worked out by hand read into its
// records and written back to the same bytes; a count the bytes cannot hold is refused.
#include "image/IecRoutingRecordLayout.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

#include <gtest/gtest.h>

#include <vector>

using image::IecRoutingRecordFields;
using image::IecRoutingRecordLayout;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Front-end 3 with common address 0x0102, front-end 0x0100 with 0xFFFE, then a byte of the
// point sections that follow.
const Bytes kSection = {0x00, 0x03, 0x01, 0x02, 0x01, 0x00, 0xFF, 0xFE, 0x7A};
const std::vector<IecRoutingRecordFields> kRoutes = {{3, 0x0102}, {0x0100, 0xFFFE}};

TEST(IecRoutingRecordLayout, ReadsHandWorkedRecordsAndWritesThemBack)
{
    platform::ByteReader in(kSection, 100);
    EXPECT_EQ(IecRoutingRecordLayout::Read(in, 2), kRoutes);
    EXPECT_EQ(in.offset(), 108u);

    platform::ByteWriter out;
    IecRoutingRecordLayout::Write(out, kRoutes);
    EXPECT_EQ(out.take(), Bytes(kSection.begin(), kSection.end() - 1));
}

TEST(IecRoutingRecordLayout, NoRecordsReadNothing)
{
    platform::ByteReader in(kSection, 0);
    EXPECT_TRUE(IecRoutingRecordLayout::Read(in, 0).empty());
    EXPECT_EQ(in.offset(), 0u);
    platform::ByteWriter out;
    IecRoutingRecordLayout::Write(out, {});
    EXPECT_TRUE(out.take().empty());
}

TEST(IecRoutingRecordLayout, RefusesCountsTheBytesCannotHold)
{
    struct Case
    {
        std::size_t bytes;
        std::uint16_t count;
    };
    for (const Case c : {Case{8, 3}, Case{7, 2}, Case{3, 1}, Case{0, 1}, Case{9, 0xFFFF}}) {
        SCOPED_TRACE(std::to_string(c.bytes) + " bytes, count " + std::to_string(c.count));
        const Bytes cut(kSection.begin(), kSection.begin() + static_cast<long>(c.bytes));
        platform::ByteReader in(cut, 0);
        EXPECT_THROW(IecRoutingRecordLayout::Read(in, c.count), platform::FormatError);
    }
}

} // namespace
