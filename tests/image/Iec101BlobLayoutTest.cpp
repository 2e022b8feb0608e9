// The IEC 101 / Frenn blob's layout: a blob worked out by hand reads into its fields and writes
// back to the same bytes; a blob that does not hold is refused wherever it breaks.
#include "image/Iec101BlobLayout.h"

#include "platform/core/Error.h"

#include "support/HexCompare.h"
#include "support/PatchedRead.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace iec101_blob_layout_test {
namespace {

using image::Iec101BlobFields;
using image::Iec101BlobLayout;
using support::fromHex;

std::string zeros(std::size_t n)
{
    std::string out;
    for (std::size_t i = 0; i < n; ++i)
        out += " 00";
    return out;
}

// A double Frenn card with one IEC 104 line, one router remote on it, one routing entry and
// four point sections: a single point, a double point, a measurement and an empty unit section.
const std::string kBlob =
    // header, "FRNM"
    "56 52 4E 4F 2D 52 54 55 32 34 2E 30 31 01  46 52 4E 4D"
    // block: 32, scan 9, switch 10, 1 line, 1 front-end, 4 sections; first diagnostic point 21
    // time-tagged; switch-over time-out 30, 1 routing entry
    "00 20 00 09 00 0A 00 01 00 01 00 04  01 01 00 15" + zeros(12) + " 00 1E 00 01"
    // line 1: IEC 104 (7, 8), 256 bytes of parameters: port 2, lengths 2 1 2 3
    " 01 0A 00 01 00 07 00 08 01 00  00 00 00 00 02 00 00 00 02 01 02 03" + zeros(104) +
    // card IP 192.168.1.10, partner .11, mask and copy, gateway .1 and copy
    " C0 A8 01 0A C0 A8 01 0B FF FF FF 00 FF FF FF 00 C0 A8 01 01 C0 A8 01 01"
    // T0 30, T1 15, T2 10, T3 20, K 12, W 8; GI time-out 300; double card
    " 00 1E 00 0F 00 0A 00 14 00 0C 00 08  01 2C 00 00 01" + zeros(99) +
    // front-end 1 of line 1: alarm point 86 time-tagged, redundant, router, part 70
    " 00 90 00 01 00 01 00 00 00 56 01 01 04 00 00 46"
    // 192.168.2.1, redundant .2, reconnect 3000, common addresses 300 and 301
    " C0 A8 02 01 C0 A8 02 02 00 00 0B B8 01 2C 01 2D" + zeros(12) +
    // commands 11-15, scan-state point 16 time-tagged, test point 17, cycle 5, SLAVE_INDX 3
    " 00 0B 00 0C 00 0D 00 0E 00 0F 00 10 00 11 01 00 00 05 00 03" + zeros(21) +
    // flags: SELECT_RESP, EXECUTE_RESP 3
    " 1C" + zeros(58) +
    // routing: front-end index 0, common address 300
    " 00 00 01 2C"
    // section 0: one point, 1001 -> point 42, negated
    " 00 00 01 00 00 00 0E  00 01 00 01 01 2C 00 00 03 E9 00 2A 01 00"
    // section 13: one double point, 2001/2002, point 43, filter 3000
    " 0D 00 01 00 00 00 16  00 01 00 01 01 2C 00 00 07 D1 00 2B 00 00 0B B8 01 2C 00 00 07 D2"
    // section 2: one measurement at 4000, point 44, half span 1000, DATA_RED 2
    " 02 00 01 00 00 00 10  00 01 00 01 01 2C 00 00 0F A0 00 2C 03 E8 00 02"
    // section 21: empty
    " 15 00 00 00 00 00 00";

constexpr std::size_t kBody = Iec101BlobLayout::kBlockAt;
// Places in the body.
constexpr std::size_t kLine = 32, kFrontend = 298, kRouting = 442, kSections = 446,
                      kUnitSection = 519, kEnd = 526;

Iec101BlobFields handFields()
{
    Iec101BlobFields f;
    f.frenn = true;
    f.doubleCard = true;
    f.block.scanCommand = 9;
    f.block.switchCommand = 10;
    f.block.lineCount = 1;
    f.block.frontendCount = 1;
    f.block.sectionCount = 4;
    f.block.diagnostics[0] = {1, 1, 21};
    f.block.switchTimeout = 30;
    f.block.routingCount = 1;

    image::IecLineRecordFields &l = f.lines.emplace_back();
    l.number = 1;
    l.kind = 7;
    l.link = 8;
    l.port = 2;
    l.comAddrLen = 2;
    l.origAddrUsed = 1;
    l.causeLen = 2;
    l.objAddrLen = 3;
    l.cardIp = 0xC0A8010A;
    l.partnerIp = 0xC0A8010B;
    l.netMask = l.netMaskCopy = 0xFFFFFF00;
    l.gateway = l.gatewayCopy = 0xC0A80101;
    l.timers = {30, 15, 10, 20, 12, 8};
    l.giActTermTmo = 300;
    l.doubleCard = 1;

    image::IecRemoteRecordFields &r = f.frontends.emplace_back();
    r.line = 1;
    r.number = 1;
    r.alarmPoint = 86;
    r.alarmWtt = 1;
    r.redundant = 1;
    r.kind = 4;
    r.partLength = 70;
    r.address = 0xC0A80201;
    r.redundantAddress = 0xC0A80202;
    r.reconnect = 3000;
    r.commAddr = 300;
    r.redundantCommAddr = 301;
    r.commands = {11, 12, 13, 14, 15};
    r.scanPoint = 16;
    r.testPoint = 17;
    r.scanWtt = 1;
    r.cycle = 5;
    r.index = 3;
    r.flags = 0x1C;

    f.routes = {{0, 300}};

    image::IecPointRecordFields point{1, 1, 300, 1001, 42};
    point.negated = 1;
    image::IecPointRecordFields dp{1, 1, 300, 2001, 43};
    dp.filter = 3000;
    dp.commAddr2 = 300;
    dp.pointAddr2 = 2002;
    image::IecPointRecordFields measure{1, 1, 300, 4000, 44};
    measure.halfSpan = 1000;
    measure.dataRed = 2;
    f.sections = {{0, {point}}, {13, {dp}}, {2, {measure}}, {21, {}}};
    return f;
}

std::vector<std::uint8_t> bodyOf(const std::vector<std::uint8_t> &blob)
{
    return {blob.begin() + std::ptrdiff_t(kBody), blob.end()};
}

TEST(Iec101BlobLayout, AHandWorkedBlobReadsIntoItsFieldsAndWritesBackTheSameBytes)
{
    const std::vector<std::uint8_t> blob = fromHex(kBlob);
    ASSERT_EQ(blob.size(), kBody + kEnd);
    ASSERT_EQ(blob.size(), 18u + 32 + 266 + 144 + 4 + (7 + 14) + (7 + 22) + (7 + 16) + 7);
    const Iec101BlobFields read = Iec101BlobLayout::Read(bodyOf(blob), kBody, true, true);
    EXPECT_EQ(read, handFields());
    EXPECT_TRUE(support::sameBytes(kBlob, Iec101BlobLayout::Write(read)));
}

TEST(Iec101BlobLayout, WriteCountsWhatTheFieldsHoldAndTheOlderVariantDiffersInItsHeader)
{
    // Counts left 0 in the block are written from the vectors.
    Iec101BlobFields f = handFields();
    f.block.lineCount = f.block.frontendCount = f.block.sectionCount = f.block.routingCount = 0;
    std::string older = kBlob;
    older.replace(older.find("32 34 2E 30 31 01"), 17, "30 38 2E 30 34 30");
    EXPECT_TRUE(support::sameBytes(older, Iec101BlobLayout::Write(f, image::BoardBlob::kOlder)));
}

TEST(Iec101BlobLayout, TheTagFollowsTheCard)
{
    Iec101BlobFields f;
    const std::pair<bool, bool> cards[] = {
        {false, false}, {false, true}, {true, false}, {true, true}};
    const char *tags[] = {"49 31 30 31", "31 30 31 4D", "46 52 4E 45", "46 52 4E 4D"};
    for (std::size_t i = 0; i < std::size(cards); ++i) {
        std::tie(f.frenn, f.doubleCard) = cards[i];
        const std::vector<std::uint8_t> blob = Iec101BlobLayout::Write(f);
        EXPECT_EQ(support::toHex(std::span(blob).subspan(14, 4)), tags[i]);
        // The empty blob: its block with every count 0.
        EXPECT_EQ(blob.size(), kBody + 32);
    }
}

TEST(Iec101BlobLayout, ASectionOfACodeTheCardDoesNotKnowIsNotWritten)
{
    Iec101BlobFields f = handFields();
    f.sections.push_back({22, {}});
    EXPECT_THROW(Iec101BlobLayout::Write(f), platform::Error);
}

TEST(Iec101BlobLayout, EveryCutOfTheBlobIsRefused)
{
    const std::vector<std::uint8_t> body = bodyOf(fromHex(kBlob));
    for (std::size_t n = 0; n < body.size(); ++n)
        EXPECT_THROW(Iec101BlobLayout::Read(std::span(body).first(n), kBody, true, true),
                     platform::FormatError)
            << "cut after " << n << " bytes";
}

TEST(Iec101BlobLayout, CountsAndLengthsThatDoNotHoldAreRefusedWhereTheyStand)
{
    const support::PatchCase cases[] = {
        {"block length", 0, "00 21", 0, "board block length"},
        {"line count", 6, "00 02", kLine, "line records"},
        {"line length", kLine, "01 09", kLine, "line record length"},
        {"line longer than the blob", kLine, "FF 00", kLine + 2, "line record"},
        {"front-end count", 8, "00 02", kFrontend, "front-end records"},
        {"front-end length", kFrontend, "00 8F", kFrontend, "front-end record length"},
        {"routing count", 30, "00 16", kRouting, "routing records"},
        {"section count past the bytes", 10, "00 0C", kSections, "point sections"},
        {"one section more", 10, "00 05", kEnd, "point section code"},
        {"unknown section code", kUnitSection, "16", kUnitSection, "point section code"},
        {"section record count", kSections + 1, "00 07", kSections + 7, "point section records"},
    };
    support::expectPatchesRefused(bodyOf(fromHex(kBlob)), kBody, cases,
                                  [](std::span<const std::uint8_t> body) {
                                      Iec101BlobLayout::Read(body, kBody, true, true);
                                  });
}

} // namespace
} // namespace iec101_blob_layout_test
