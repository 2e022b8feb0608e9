// The older variant's file-transfer keys and records: a tail worked out by hand reads into its
// fields and writes back to the same bytes, its keys made from its records; a tail that does
// not hold is refused.
#include "image/OlderFileTransferLayout.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

#include "support/HexCompare.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

using image::FileTransferKeyFields;
using image::FileTransferRecordFields;
using image::OlderFileTransferLayout;
using support::fromHex;

namespace older_file_transfer_layout_test {
namespace {

// Two remotes: common address 300 on the card at position 3, common address 257 at 0x24.
const std::string kTail =
    // keys
    "01 2C 02 03 00  01 01 02 24 00"
    // centre A 100-200 under 5, no centre B, centre C 1000-2000 under 7, sub-RTU 50-60 and
    // the remote's 300, kind 2, card 3
    "00 00 00 64 00 00 00 C8 00 05  00 00 00 00 00 00 00 00 00 00"
    "00 00 03 E8 00 00 07 D0 00 07  00 00 00 32 00 00 00 3C 01 2C  02 03"
    // nothing to transfer, the remote's 257, kind 2, card 0x24
    "00 00 00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00 00 00"
    "00 00 00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00 01 01  02 24";

constexpr std::size_t kBase = 9000;

std::vector<FileTransferRecordFields> handRecords()
{
    FileTransferRecordFields a;
    a.intervals = {{{100, 200, 5}, {0, 0, 0}, {1000, 2000, 7}, {50, 60, 300}}};
    a.cardPosition = 3;
    FileTransferRecordFields b;
    b.intervals[OlderFileTransferLayout::kSubRtu].commonAddress = 257;
    b.cardPosition = 0x24;
    return {a, b};
}

TEST(OlderFileTransferLayout, AHandWorkedTailReadsIntoItsFieldsAndWritesBackTheSameBytes)
{
    const std::vector<std::uint8_t> tail = fromHex(kTail);
    ASSERT_EQ(tail.size(), 2u * 5 + 2 * 42);
    platform::ByteReader in(tail, kBase);
    const std::vector<FileTransferKeyFields> keys = OlderFileTransferLayout::ReadKeys(in, 2);
    const std::vector<FileTransferRecordFields> records =
        OlderFileTransferLayout::ReadRecords(in, 2);
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(records, handRecords());
    EXPECT_EQ(keys, (std::vector<FileTransferKeyFields>{{300, 2, 3}, {257, 2, 0x24}}));
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(OlderFileTransferLayout::KeyOf(records[i]), keys[i]) << i;

    platform::ByteWriter out;
    OlderFileTransferLayout::Write(out, records);
    EXPECT_TRUE(support::sameBytes(kTail, out.data()));
}

TEST(OlderFileTransferLayout, NoRemotesNoBytes)
{
    platform::ByteWriter out;
    OlderFileTransferLayout::Write(out, {});
    EXPECT_EQ(out.pos(), 0u);
    platform::ByteReader in(std::span<const std::uint8_t>{});
    EXPECT_TRUE(OlderFileTransferLayout::ReadKeys(in, 0).empty());
    EXPECT_TRUE(OlderFileTransferLayout::ReadRecords(in, 0).empty());
}

TEST(OlderFileTransferLayout, EveryCutOfTheTailIsRefused)
{
    const std::vector<std::uint8_t> tail = fromHex(kTail);
    for (std::size_t n = 0; n < tail.size(); ++n)
        EXPECT_THROW(
            {
                platform::ByteReader in(std::span<const std::uint8_t>(tail).first(n), kBase);
                OlderFileTransferLayout::ReadKeys(in, 2);
                OlderFileTransferLayout::ReadRecords(in, 2);
            },
            platform::FormatError)
            << "cut after " << n << " bytes";
}

TEST(OlderFileTransferLayout, CountsThatDoNotFitAreRefusedBeforeAnythingIsRead)
{
    const std::vector<std::uint8_t> tail = fromHex(kTail);
    const struct
    {
        const char *what;
        std::size_t keys, records;
        std::size_t errorAt;
        const char *field;
    } cases[] = {
        {"more keys than the tail holds", 19, 0, 0, "remote index"},
        {"one record too many", 2, 3, 10, "remote records"},
        {"a count the block word cannot even hold", 0, 70000, 10, "remote records"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        platform::ByteReader in(tail, kBase);
        try {
            OlderFileTransferLayout::ReadKeys(in, c.keys);
            in.skip(10 - 5 * c.keys, "the keys the case leaves out");
            OlderFileTransferLayout::ReadRecords(in, c.records);
            ADD_FAILURE() << "read";
        } catch (const platform::FormatError &e) {
            EXPECT_EQ(e.offset(), kBase + c.errorAt) << e.what();
            EXPECT_EQ(e.field(), c.field) << e.what();
        }
    }
}

} // namespace
} // namespace older_file_transfer_layout_test
