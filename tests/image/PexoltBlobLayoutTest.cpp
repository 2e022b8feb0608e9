// The MPXL/QRNS blob's layout: a blob worked out by hand reads into its fields and writes back
// to the same bytes; a blob that does not hold is refused wherever it breaks.
#include "image/PexoltBlobLayout.h"

#include "platform/core/Error.h"

#include "support/HexCompare.h"
#include "support/PatchedRead.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

using image::PexoltBlobFields;
using image::PexoltBlobLayout;
using support::fromHex;

namespace {

std::string pexoltZeros(std::size_t n)
{
    std::string out;
    for (std::size_t i = 0; i < n; ++i)
        out += " 00";
    return out;
}

// One Pexolt line with one slave, a section of two single points, one of a measurement and
// one of an unknown code.
const std::string kPexoltBlob =
    // header, "MPXL"
    "56 52 4E 4F 2D 52 54 55 32 34 2E 30 31 01  4D 50 58 4C"
    // block: 30, scan 7, switch 8, 1 line, 1 slave, 3 sections, diagnostic point 42 present
    "00 1E 00 00 00 07 00 08 00 01 00 01 00 03  01 00 00 2A" + pexoltZeros(12) +
    // line 1, kind 10: port 1, 9600, 8 data, 1 stop, even, RS485 (3), POLL 300, STATUS_WORD
    // unset, BACKUP 1
    " 00 88 00 01 00 0A 00 80"
    " 01 00 25 80 08 01 02 03  00 00 00 00 00 00 00 00  00 00 00 00 01 2C FF FF"
    " 00 00 00 00 00 00 00 00  00 00 01" + pexoltZeros(93) +
    // slave 1 of line 1: alarm point 86 time-tagged; address 17, functions 3 and 4, exception
    // register 1, oscillography description 2
    " 01 0E 00 01 00 01 00 00 00 56 01 00 00 38  11 00" + pexoltZeros(48) +
    " 03 04 01 01 00 02" + pexoltZeros(200) +
    // section 0: two single points of slave 1, byte 3 register 100 point 10, register 300 point 11
    " 00 00 02 00 00 00 18"
    " 00 01 00 01 00 03 00 64 00 0A 00 00  00 01 00 01 00 00 01 2C 00 0B 00 00"
    // section 2: register 200 point 20, DATA_RED 5, limits 7FFF and 0
    " 02 00 01 00 00 00 10  00 01 00 01 00 00 00 C8 00 14 00 05 7F FF 00 00"
    // a section of code 42: its byte alone
    " 2A";

constexpr std::size_t kPexoltBody = 18;

PexoltBlobFields handPexoltFields()
{
    PexoltBlobFields f;
    f.block.scanCommand = 7;
    f.block.switchCommand = 8;
    f.block.lineCount = 1;
    f.block.slaveCount = 1;
    f.block.sectionCount = 3;
    f.block.diagnostics[0] = {1, 0, 42};
    PexoltBlobFields::Line &l = f.lines.emplace_back();
    l.number = 1;
    l.kind = PexoltBlobLayout::kPexoltKind;
    l.params.port = 1;
    l.params.baud = 9600;
    l.params.data = 8;
    l.params.stop = 1;
    l.params.parity = 2;
    l.params.interfaceCode = 3;
    l.params.poll = 300;
    l.params.words[0] = 0xFFFF;
    l.params.backup = 1;
    f.slaves = {{1, 1, 86, 1, 17, 0, 3, 4, 1, 1, 2}};
    f.sections = {{0, {{1, 1, 3, 100, 10}, {1, 1, 0, 300, 11}}},
                  {2, {{1, 1, 0, 200, 20, 5, 0x7FFF, 0}}},
                  {42, {}}};
    return f;
}

std::vector<std::uint8_t> pexoltBodyOf(const std::vector<std::uint8_t> &blob)
{
    return {blob.begin() + std::ptrdiff_t(kPexoltBody), blob.end()};
}

TEST(PexoltBlobLayout, AHandWorkedBlobReadsIntoItsFieldsAndWritesBackTheSameBytes)
{
    const std::vector<std::uint8_t> blob = fromHex(kPexoltBlob);
    ASSERT_EQ(blob.size(), 18u + 30 + 136 + 270 + 7 + 2 * 12 + 7 + 16 + 1);
    const PexoltBlobFields read = PexoltBlobLayout::Read(pexoltBodyOf(blob), kPexoltBody);
    EXPECT_EQ(read, handPexoltFields());
    EXPECT_TRUE(support::sameBytes(kPexoltBlob, PexoltBlobLayout::Write(read)));

    // The QRNS tag and the older header are all that change with them.
    PexoltBlobFields qrns = read;
    qrns.qrnsTag = true;
    const std::string current = "32 34 2E 30 31 01  4D 50 58 4C";
    std::string older = kPexoltBlob;
    older.replace(older.find(current), current.size(), "30 38 2E 30 34 30  51 52 4E 53");
    EXPECT_TRUE(support::sameBytes(older, PexoltBlobLayout::Write(qrns, image::BoardBlob::kOlder)));
}

TEST(PexoltBlobLayout, ALineRecordOfAnotherKindIsPassedOver)
{
    // Two lines announced: a 10-byte record of kind 5, then line 2 of kind 11, all zero.
    const std::vector<std::uint8_t> body =
        fromHex("00 1E 00 00 00 00 00 00 00 02 00 00 00 00" + pexoltZeros(16) +
                " 00 0A 00 01 00 05 AA BB CC DD  00 88 00 02 00 0B 00 80" + pexoltZeros(128));
    const PexoltBlobFields f = PexoltBlobLayout::Read(body, 0);
    ASSERT_EQ(f.lines.size(), 1u);
    EXPECT_EQ(f.lines[0].number, 2);
    EXPECT_EQ(f.lines[0].kind, PexoltBlobLayout::kQrnsKind);
    EXPECT_EQ(f.lines[0].params, image::ModbusSerialLineFields{});
}

TEST(PexoltBlobLayout, EveryCutOfTheBlobIsRefused)
{
    const std::vector<std::uint8_t> body = pexoltBodyOf(fromHex(kPexoltBlob));
    for (std::size_t n = 0; n < body.size(); ++n)
        EXPECT_THROW(PexoltBlobLayout::Read(std::span(body).first(n), kPexoltBody),
                     platform::FormatError)
            << "cut after " << n << " bytes";
}

TEST(PexoltBlobLayout, CountsAndLengthsThatDoNotHoldAreRefusedWhereTheyStand)
{
    const support::PatchCase cases[] = {
        {"line count beyond the blob", 8, "FF FF", 30, "line records"},
        // The third record would start in the point sections, with a length word of 0.
        {"line count over the slave", 8, "00 03", 436, "line record length"},
        {"line length", 30, "00 07", 30, "line record length"},
        {"line longer than the blob", 30, "FF 00", 36, "line record"},
        {"slave count", 10, "00 10", 166, "slave records"},
        {"slave length", 166, "00 45", 166, "slave record length"},
        {"section count", 12, "00 04", 491, "point section code"},
        {"point count", 437, "00 09", 443, "point section records"},
        {"measurement count", 468, "00 02", 474, "point section records"},
    };
    support::expectPatchesRefused(pexoltBodyOf(fromHex(kPexoltBlob)), kPexoltBody, cases,
                                  [](std::span<const std::uint8_t> body) {
                                      PexoltBlobLayout::Read(body, kPexoltBody);
                                  });
}

} // namespace
