// The IEC 103 blob's layout: a blob worked out by hand reads into its fields and writes back to
// the same bytes; its counts come from the fields' records alone; a blob that does not hold is
// refused wherever it breaks.
#include "image/Iec103BlobLayout.h"

#include "platform/core/Error.h"

#include "support/HexCompare.h"
#include "support/PatchedRead.h"

#include <gtest/gtest.h>

#include <span>
#include <stdexcept>
#include <string>
#include <vector>

using image::Iec103BlobFields;
using image::Iec103BlobLayout;
using support::fromHex;

namespace iec103_blob_layout_test {
namespace {

std::string zeros(std::size_t n)
{
    std::string s;
    for (std::size_t i = 0; i < n; ++i)
        s += " 00";
    return s;
}

// A double card with one line, one relay and three point sections: one single record, one
// measurands-I record, and an empty general-command section.
const std::string kBlob =
    // header, "103M"
    "56 52 4E 4F 2D 52 54 55 32 34 2E 30 31 01  31 30 33 4D"
    // block: 32, scan command 17, switch-over command 18, 1 line, 1 relay, 3 sections;
    // diagnostics: point 33 time-tagged at the card's slot, point 34 at the next; time-out
    // 120, no routing
    "00 20 00 11 00 12 00 01 00 01 00 03  01 01 00 21 01 00 00 22" +
    zeros(8) +
    "00 78 00 00"
    // line 1, kind 1, link 11: 9600, 1 stop, even, port 0, interface 3, LINK_ADDR_LEN 1,
    // COM_ADDR_LEN 1, CAUSE_LEN 1, OBJ_ADDR_LEN 2, 3 retries, poll 10, TX_TOUT 5, RTS_TX 6,
    // TX_RTS 7; GI_ACT_TERM_TMO 30; port 0 of a double card
    "01 0A 00 01 00 01 00 0B 01 00"
    "25 80 01 02 00 03  01 00 01 00 01 02 03 0A 00 00 05 06 07" +
    zeros(152 - 19) + " 00 1E 00 00 01" + zeros(256 - 157) +
    // relay 1 of line 1: alarm point 35 time-tagged, described; LINK_ADDR 5, COMM_ADDR 6,
    // description 2, TMO_FTRANSF 20, RTU_INDX 3, flags EOI 1, SELECT_RESP, TIME_SYNC_RESP,
    // CONF_CLOCK_SYNC
    " 00 90 00 01 00 01 00 00 00 23 01 00 00 01 00 46"
    "00 00 00 05" +
    zeros(8) + " 00 06" + zeros(10) + " 00 00 00 02" + zeros(17) + " 14 00 03" + zeros(21) + " A5" +
    zeros(58) +
    // section 30: relay 1 COMM_ADDR 6, FUN_TYPE 160, INFO 64, point 49, GI, channel 2
    " 1E 00 01 00 00 00 0E  00 01 00 01 00 06 00 A0 00 40 00 31 01 02"
    // section 32: FUN_TYPE 134, INFO 144, GI, slot 1 point 65
    "20 00 01 00 00 00 18  00 01 00 01 00 06 00 86 00 90 01 00  00 41" +
    zeros(10) +
    // section 36, empty
    " 24 00 00 00 00 00 00";

constexpr std::size_t kBody = Iec103BlobLayout::kBlockAt;
// Where each part starts in the body.
constexpr std::size_t kLine = 32, kRelay = kLine + 266, kSections = kRelay + 144;

Iec103BlobFields handFields()
{
    // Both point records on relay 1 of line 1, COMM_ADDR 6, GI.
    // clang-format off
    return {
        .doubleCard = true,
        .block = {.scanCommand = 17, .switchCommand = 18, .lineCount = 1, .frontendCount = 1,
                  .sectionCount = 3, .diagnostics = {{{1, 1, 33}, {1, 0, 34}, {}, {}}},
                  .switchTimeout = 120},
        .lines = {{.number = 1, .kind = 1, .link = 11, .baud = 9600, .stop = 1, .parity = 2,
                   .interfaceCode = 3, .linkAddrLen = 1, .comAddrLen = 1, .causeLen = 1,
                   .objAddrLen = 2, .nRetry = 3, .pollCycle = 10, .txTout = 5, .rtsTx = 6,
                   .txRts = 7, .giActTermTmo = 30, .doubleCard = 1}},
        .relays = {{.line = 1, .number = 1, .alarmPoint = 35, .alarmWtt = 1, .described = 1,
                    .partLength = 70, .address = 5, .commAddr = 6, .description = 2,
                    .cycle = 20, .index = 3, .flags = 0xA5}},
        .sections = {
            {30, {{.line = 1, .relay = 1, .commAddr = 6, .funType = 160, .info = 64, .point = 49,
                   .gi = 1, .channel = 2}}},
            {32, {{.line = 1, .relay = 1, .commAddr = 6, .funType = 134, .info = 144, .gi = 1,
                   .slots = {65, 0, 0, 0, 0, 0}}}},
            {36, {}}},
    };
    // clang-format on
}

std::vector<std::uint8_t> bodyOf(const std::vector<std::uint8_t> &blob)
{
    return {blob.begin() + std::ptrdiff_t(kBody), blob.end()};
}

Iec103BlobFields readBody(std::span<const std::uint8_t> body)
{
    return Iec103BlobLayout::Read(body, kBody, true);
}

TEST(Iec103BlobLayout, AHandWorkedBlobReadsIntoItsFieldsAndWritesBackTheSameBytes)
{
    const std::vector<std::uint8_t> blob = fromHex(kBlob);
    ASSERT_EQ(blob.size(), kBody + kSections + 21 + 31 + 7);
    const Iec103BlobFields read = readBody(bodyOf(blob));
    EXPECT_EQ(read, handFields());
    EXPECT_TRUE(support::sameBytes(kBlob, Iec103BlobLayout::Write(read)));
}

TEST(Iec103BlobLayout, TheCountsComeFromTheRecordsAndTheTagFromTheCard)
{
    // Counts left wrong in the block and a multi record short of its slots change nothing.
    Iec103BlobFields f = handFields();
    f.block.lineCount = 7;
    f.block.frontendCount = 0;
    f.block.sectionCount = 1;
    f.sections[1].records[0].slots = {65};
    EXPECT_TRUE(support::sameBytes(kBlob, Iec103BlobLayout::Write(f)));

    std::string single = kBlob;
    single.replace(single.find("31 30 33 4D"), 11, "49 31 30 33");
    f.doubleCard = false;
    EXPECT_TRUE(support::sameBytes(single, Iec103BlobLayout::Write(f)));
    Iec103BlobFields expected = handFields();
    expected.doubleCard = false;
    EXPECT_EQ(Iec103BlobLayout::Read(bodyOf(fromHex(single)), kBody, false), expected);
}

TEST(Iec103BlobLayout, TheOlderVariantDiffersOnlyInItsHeader)
{
    std::string older = kBlob;
    older.replace(older.find("32 34 2E 30 31 01"), 17, "30 38 2E 30 34 30");
    EXPECT_TRUE(support::sameBytes(
        older, Iec103BlobLayout::Write(handFields(), image::BoardBlob::kOlder)));
}

TEST(Iec103BlobLayout, ASectionOfAnUnknownCodeIsNotWritten)
{
    Iec103BlobFields f = handFields();
    f.sections.push_back({37, {}});
    EXPECT_THROW(Iec103BlobLayout::Write(f), std::invalid_argument);
}

TEST(Iec103BlobLayout, EveryCutOfTheBlobIsRefused)
{
    const std::vector<std::uint8_t> body = bodyOf(fromHex(kBlob));
    for (std::size_t n = 0; n < body.size(); ++n)
        EXPECT_THROW(readBody(std::span(body).first(n)), platform::FormatError)
            << "cut after " << n << " bytes";
}

TEST(Iec103BlobLayout, CountsAndLengthsThatDoNotHoldAreRefusedWhereTheyStand)
{
    const support::PatchCase cases[] = {
        {"block length", 0, "00 21", 0, "board block length"},
        {"line count", 6, "01 00", kLine, "line records"},
        {"line length", kLine, "01 09", kLine, "line record length"},
        {"line longer than the blob", kLine, "FF FF", kLine + 2, "line record"},
        {"relay count", 8, "00 04", kRelay, "relay records"},
        {"relay length", kRelay, "00 8F", kRelay, "relay record length"},
        {"section count", 10, "00 09", kSections, "103 point sections"},
        {"unknown section code", kSections, "25", kSections, "103 section code"},
        {"record count", kSections + 1, "00 04", kSections + 7, "103 section records"},
        {"multi record count", kSections + 21 + 1, "00 02", kSections + 21 + 7,
         "103 section records"},
    };
    support::expectPatchesRefused(bodyOf(fromHex(kBlob)), kBody, cases,
                                  [](std::span<const std::uint8_t> body) { readBody(body); });
}

} // namespace
} // namespace iec103_blob_layout_test
