// The IEC 1107 blob's layout: a blob worked out by hand reads into its fields and writes back
// to the same bytes; a blob that does not hold is refused wherever it breaks.
#include "image/Iec1107BlobLayout.h"

#include "platform/core/Error.h"

#include "support/HexCompare.h"
#include "support/PatchedRead.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

using image::Iec1107BlobFields;
using image::Iec1107BlobLayout;
using support::fromHex;
using support::toHex;

namespace {

// A card with one line of two meters, a counter section of three counters and a section of an
// unknown code.
const std::string kBlob =
    // header, "1107"
    "56 52 4E 4F 2D 52 54 55 32 34 2E 30 31 01  31 31 30 37"
    // block: 10, fault point 85, 1 line, 2 meters, 2 sections
    "00 0A 00 55 00 01 00 02 00 02"
    // line 1: port C, 2400, 7 data, 1 stop, even, RS485 (3), end 13, idle 5, carrier -1,
    // 300/20, time-out 50, 3 retries, 1, POLL 5 as 300, rest 1000, inter-frame -200
    "00 24 00 01 00 09 02 00 09 60 07 01 02 03 0D 05 FF 00 01 2C 00 14 32 03 01 00 01 2C"
    "00 00 03 E8 FF FF FF 38"
    // meter 1 of line 1: alarm point 86 time-tagged, "7", mask 15, "ALARMREG", register point
    // 95 time-tagged, 2 counters from 0
    "00 30 00 01 00 01 00 00 00 56 FF 00 37 00 00 00 00 00 00 00 00 00 00 00 0F"
    "41 4C 41 52 4D 52 45 47 00 00 00 00 00 00 00 00 00 00 5F FF 02 00 00"
    // meter 2 of line 1: "12", 1 counter from 2
    "00 30 00 01 00 02 00 00 00 00 00 00 31 32 00 00 00 00 00 00 00 00 00 00 00"
    "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 02"
    // counter section: 3 records, 84 bytes
    "13 00 03 00 00 00 54"
    "00 01 00 01 00 00 00 00 00 3D 31 2E 38 2E 30 00 00 00 00 00 00 00 00 00 00 00 0F 00"
    "00 01 00 01 00 00 00 00 00 3E 31 2E 38 2E 31 00 00 00 00 00 00 00 00 00 00 00 0F 00"
    // "Zähler" in Windows-1252
    "00 01 00 02 00 00 00 00 00 40 5A E4 68 6C 65 72 00 00 00 00 00 00 00 00 00 00 3C 00"
    // a section of code 42: its byte alone
    "2A";

constexpr std::size_t kBody = Iec1107BlobLayout::kBlockAt;

Iec1107BlobFields handFields()
{
    Iec1107BlobFields f;
    f.faultPoint = 85;
    Iec1107BlobFields::Line l;
    l.number = 1;
    l.port = 2;
    l.baud = 2400;
    l.data = 7;
    l.stop = 1;
    l.parity = 2;
    l.interfaceCode = 3;
    l.endCh = 13;
    l.tmoCh = 5;
    l.portante = -1;
    l.rtsTx = 300;
    l.txRts = 20;
    l.tmoRx = 50;
    l.retry = 3;
    l.tmoRetry = 1;
    l.poll = 300;
    l.restTimer = 1000;
    l.interframeTimer = -200;
    f.lines = {l};
    f.meters = {{1, 1, 86, 0xFF, "7", 15, "ALARMREG", 95, 0xFF, 2, 0},
                {1, 2, 0, 0, "12", 0, "", 0, 0, 1, 2}};
    f.sections = {{19, {{1, 1, 61, "1.8.0", 15}, {1, 1, 62, "1.8.1", 15}, {1, 2, 64, "Zähler", 60}}},
                  {42, {}}};
    return f;
}

std::vector<std::uint8_t> bodyOf(const std::vector<std::uint8_t> &blob)
{
    return {blob.begin() + std::ptrdiff_t(kBody), blob.end()};
}

TEST(Iec1107BlobLayout, AHandWorkedBlobReadsIntoItsFieldsAndWritesBackTheSameBytes)
{
    const std::vector<std::uint8_t> blob = fromHex(kBlob);
    ASSERT_EQ(blob.size(), 18u + 10 + 36 + 2 * 48 + 7 + 3 * 28 + 1);
    const Iec1107BlobFields read = Iec1107BlobLayout::Read(bodyOf(blob), kBody);
    EXPECT_EQ(read, handFields());
    EXPECT_EQ(read.sections.at(0).counters.at(2).id, "Zähler");
    EXPECT_TRUE(support::sameBytes(kBlob, Iec1107BlobLayout::Write(read)));
}

TEST(Iec1107BlobLayout, TheOlderVariantDiffersOnlyInItsHeader)
{
    std::string older = kBlob;
    older.replace(older.find("32 34 2E 30 31 01"), 17, "30 38 2E 30 34 30");
    EXPECT_TRUE(support::sameBytes(
        older, Iec1107BlobLayout::Write(handFields(), image::BoardBlob::kOlder)));
}

TEST(Iec1107BlobLayout, ALineRecordOfAnotherKindIsPassedOver)
{
    // Two lines announced: a 10-byte record of kind 5, then line 2 of kind 9, all zero.
    const std::vector<std::uint8_t> body = fromHex(
        "00 0A 00 00 00 02 00 00 00 00  00 0A 00 01 00 05 AA BB CC DD"
        "00 24 00 02 00 09 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
        "00 00 00 00 00 00");
    const Iec1107BlobFields f = Iec1107BlobLayout::Read(body, 0);
    ASSERT_EQ(f.lines.size(), 1u);
    EXPECT_EQ(f.lines[0].number, 2);
}

TEST(Iec1107BlobLayout, EveryCutOfTheBlobIsRefused)
{
    const std::vector<std::uint8_t> body = bodyOf(fromHex(kBlob));
    for (std::size_t n = 0; n < body.size(); ++n)
        EXPECT_THROW(Iec1107BlobLayout::Read(std::span(body).first(n), kBody),
                     platform::FormatError)
            << "cut after " << n << " bytes";
}

TEST(Iec1107BlobLayout, CountsAndLengthsThatDoNotHoldAreRefusedWhereTheyStand)
{
    const support::PatchCase cases[] = {
        {"block length", 0, "00 0B", 0, "board block length"},
        {"line count", 4, "04 00", 10, "line records"},
        {"line length", 10, "00 07", 10, "line record length"},
        {"line shorter than its fields", 10, "00 23", 42, "INTERFRAME_TIMER"},
        {"meter count", 6, "00 04", 46, "meter records"},
        {"meter length", 46, "00 2F", 46, "meter record length"},
        {"meter longer than the blob", 46, "01 00", 48, "meter record"},
        {"counter count", 143, "00 04", 149, "counter records"},
        {"section count", 8, "00 03", 234, "point section code"},
    };
    support::expectPatchesRefused(bodyOf(fromHex(kBlob)), kBody, cases,
                                  [](std::span<const std::uint8_t> body) {
                                      Iec1107BlobLayout::Read(body, kBody);
                                  });
}

} // namespace
