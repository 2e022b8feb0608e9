// The Volpen blob's layout: a blob worked out by hand reads into its fields and writes back to
// the same bytes; a blob that does not hold is refused wherever it breaks, and what follows its
// point section is not read.
#include "image/VolpenBlobLayout.h"

#include "platform/core/Error.h"

#include "support/HexCompare.h"
#include "support/PatchedRead.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

using image::VolpenBlobFields;
using image::VolpenBlobLayout;
using support::fromHex;

namespace {

// Two lines, on ports 2 and 0, and three alarm entries, one of them without a point.
const std::string kVolpenBlob =
    // "VOLP", version 2 little-endian
    "56 4F 4C 50 02 00"
    // line section: code 100, 32 bytes, entries of 16, 2 entries
    "00 64 00 20 00 10 00 02"
    // port 2, 9600, parity 1, SER_TYPE 1, address 7, send 2000, poll 1000, sequence 300
    "00 02 25 80 00 01 00 01 00 07 07 D0 03 E8 01 2C"
    // port 0, 1200, 0, 2, address 65535, 30, 20, 10
    "00 00 04 B0 00 00 00 02 FF FF 00 1E 00 14 00 0A"
    // point section: code 101, 12 bytes, entries of 4, 3 entries
    "00 65 00 0C 00 04 00 03"
    "00 02 00 05  00 00 00 00  00 02 01 00";

constexpr std::size_t kVolpenBody = VolpenBlobLayout::kTag.size();

VolpenBlobFields handVolpenFields()
{
    VolpenBlobFields f;
    f.lines = {{2, 9600, 1, 1, 7, 2000, 1000, 300}, {0, 1200, 0, 2, 0xFFFF, 30, 20, 10}};
    f.points = {{2, 5}, {0, 0}, {2, 256}};
    return f;
}

std::vector<std::uint8_t> volpenBodyOf(const std::vector<std::uint8_t> &blob)
{
    return {blob.begin() + std::ptrdiff_t(kVolpenBody), blob.end()};
}

TEST(VolpenBlobLayout, AHandWorkedBlobReadsIntoItsFieldsAndWritesBackTheSameBytes)
{
    const std::vector<std::uint8_t> blob = fromHex(kVolpenBlob);
    ASSERT_EQ(blob.size(), 6u + 8 + 2 * 16 + 8 + 3 * 4);
    const VolpenBlobFields read = VolpenBlobLayout::Read(volpenBodyOf(blob), kVolpenBody);
    EXPECT_EQ(read, handVolpenFields());
    EXPECT_TRUE(support::sameBytes(kVolpenBlob, VolpenBlobLayout::Write(read)));
}

TEST(VolpenBlobLayout, ACardWithoutLinesOrPointsGivesTwoEmptySections)
{
    EXPECT_TRUE(support::sameBytes("56 4F 4C 50 02 00 00 64 00 00 00 10 00 00 00 65 00 00 00 04 00 00",
                                   VolpenBlobLayout::Write({})));
}

TEST(VolpenBlobLayout, EveryCutOfTheBlobIsRefused)
{
    const std::vector<std::uint8_t> body = volpenBodyOf(fromHex(kVolpenBlob));
    for (std::size_t n = 0; n < body.size(); ++n)
        EXPECT_THROW(VolpenBlobLayout::Read(std::span(body).first(n), kVolpenBody),
                     platform::FormatError)
            << "cut after " << n << " bytes";
}

TEST(VolpenBlobLayout, HeadsThatDoNotHoldAreRefusedWhereTheyStandAndTrailingBytesAreNotRead)
{
    const support::PatchCase cases[] = {
        {"line section code", 2, "00 65", 2, "section code"},
        {"line section length", 4, "00 21", 4, "section length"},
        {"line entry size", 6, "00 0F", 6, "entry size"},
        {"line count beyond the blob", 4, "00 40 00 10 00 04", 10, "section entries"},
        {"point section code", 42, "00 64", 42, "section code"},
        {"point entry size", 46, "00 02", 46, "entry size"},
        {"point count and length disagree", 48, "00 02", 44, "section length"},
        {"point count beyond the blob", 44, "00 10 00 04 00 04", 50, "section entries"},
    };
    support::expectPatchesRefused(volpenBodyOf(fromHex(kVolpenBlob)), kVolpenBody, cases,
                                  [](std::span<const std::uint8_t> body) {
                                      VolpenBlobLayout::Read(body, kVolpenBody);
                                  });
    std::vector<std::uint8_t> longer = volpenBodyOf(fromHex(kVolpenBlob));
    longer.insert(longer.end(), {0x00, 0x66, 0xFF});
    EXPECT_EQ(VolpenBlobLayout::Read(longer, kVolpenBody), handVolpenFields());
}

} // namespace
