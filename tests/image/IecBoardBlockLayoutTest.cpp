// The IEC board block: a block worked out by hand reads into its fields and writes back to the
// same bytes; a wrong length word or a cut block is refused.
#include "image/IecBoardBlockLayout.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

#include "support/HexCompare.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

using image::IecBoardBlockFields;
using image::IecBoardBlockLayout;
using support::fromHex;

namespace {

// Scan command 7, switch-over 8, 2 lines, 3 front ends, 9 sections; the card's first fault
// point 0x0105 time-tagged, the partner's second fault point 0x0206; time-out 120, 4 routes.
const std::string kBlock = "00 20 00 07 00 08 00 02 00 03 00 09"
                           "01 01 01 05  00 00 00 00  00 00 00 00  01 00 02 06"
                           "00 78 00 04";

TEST(IecBoardBlockLayout, AHandWorkedBlockReadsIntoItsFieldsAndWritesBackTheSameBytes)
{
    const std::vector<std::uint8_t> bytes = fromHex(kBlock);
    ASSERT_EQ(bytes.size(), IecBoardBlockLayout::kSize);
    platform::ByteReader in(bytes);
    const IecBoardBlockFields f = IecBoardBlockLayout::Read(in);
    EXPECT_TRUE(in.atEnd());
    IecBoardBlockFields expected;
    expected.scanCommand = 7;
    expected.switchCommand = 8;
    expected.lineCount = 2;
    expected.frontendCount = 3;
    expected.sectionCount = 9;
    expected.diagnostics = {{{1, 1, 0x0105}, {}, {}, {1, 0, 0x0206}}};
    expected.switchTimeout = 120;
    expected.routingCount = 4;
    EXPECT_EQ(f, expected);

    platform::ByteWriter out;
    IecBoardBlockLayout::Write(out, f);
    EXPECT_TRUE(support::sameBytes(kBlock, out.data()));
}

TEST(IecBoardBlockLayout, AWrongLengthOrACutBlockIsRefused)
{
    std::vector<std::uint8_t> bytes = fromHex(kBlock);
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        platform::ByteReader cut(std::span<const std::uint8_t>(bytes).first(n), 100);
        EXPECT_THROW(IecBoardBlockLayout::Read(cut), platform::FormatError) << n << " bytes";
    }
    bytes[1] = 0x22;
    platform::ByteReader in(bytes, 100);
    try {
        IecBoardBlockLayout::Read(in);
        ADD_FAILURE() << "a 34-byte length word was read";
    } catch (const platform::FormatError &e) {
        EXPECT_EQ(e.offset(), 100u);
        EXPECT_EQ(e.field(), "board block length");
    }
}

} // namespace
