// The BRIX/BRAX blob's layout: a blob worked out by hand reads into its fields and writes back
// to the same bytes; a blob that does not hold is refused wherever it breaks.
#include "image/BrixBlobLayout.h"

#include "platform/core/Error.h"

#include "support/HexCompare.h"
#include "support/PatchedRead.h"

#include <gtest/gtest.h>

#include <span>
#include <stdexcept>
#include <string>
#include <vector>

using image::BrixBlobFields;
using image::BrixBlobLayout;
using support::fromHex;

namespace {
namespace brix {

std::string zeros(std::size_t n)
{
    std::string out;
    for (std::size_t i = 0; i < n; ++i)
        out += " 00";
    return out;
}

// Three lines (a BRIX master with its backup port, a BRAX slave, a BRIX slave), a slave with
// the BRIX body of two ranges and one without, and six point sections of every form.
const std::string kBody =
    // 3 lines
    "00 03"
    // line 1, BRIX master: 9600, 1 stop, even, port B, backup port C, RS485, POLL_CYC 10
    "00 01 00 01 00 80  25 80 01 01 01 02 03 00 00 0A" + zeros(118) +
    // line 2, BRAX slave: 1200, 2 stop, none, port C, RS232, 254
    "00 02 00 02 00 80  04 B0 02 00 02 01 00 FE" + zeros(120) +
    // line 3, BRIX slave: 19200, 1 stop, odd, port D, RS422, 1, LOC_ADDR 5
    "00 03 00 04 00 80  4B 00 01 02 03 05 01 05" + zeros(120) +
    // 2 slaves
    "00 02"
    // slave 1 on line 1: alarm point 300 time-tagged, address 7, ranges 1 10..20 and 2 256..261
    "00 01 00 01 00 00 01 2C 01 00 00 7C  00 07 00 02 00 01 00 0A 00 14 00 02 01 00 01 05" +
    zeros(108) + zeros(132) +
    // slave 2 on line 2: no alarm point, no body
    "00 02 00 02 00 00 00 00 00 00 00 00" + zeros(256) +
    // 6 point sections
    "00 06"
    // code 0, one negated single point: line 1, slave 1, COMM_ADDR 5, POINT_ADDR 16, point 40
    "00 00 01 00 00 00 0E  00 01 00 01 00 05 00 00 00 10 00 28 01 00"
    // code 13, one double point: TMO_FILT 3 s, second address 18
    "0D 00 01 00 00 00 16  00 01 00 01 00 05 00 00 00 11 00 29 00 00 0B B8 00 05 00 00 00 12"
    // code 2, one measurement: half span -100, mid 50, DATA_RED 2
    "02 00 01 00 00 00 12  00 01 00 01 00 05 00 00 00 20 00 2A FF 9C 00 32 00 02"
    // code 11, one set point: half span 500, mid 0
    "0B 00 01 00 00 00 12  00 01 00 01 00 05 00 00 00 30 00 2B 01 F4 00 00 00 00"
    // code 7, one counter: FREEZE_TIME 60
    "07 00 01 00 00 00 0E  00 01 00 01 00 05 00 00 00 40 00 2C 00 3C"
    // code 10, no single commands
    "0A 00 00 00 00 00 00";

constexpr std::size_t kLines = 2;
constexpr std::size_t kSlaves = kLines + 3 * 134 + 2;
constexpr std::size_t kSections = kSlaves + 2 * 268;

BrixBlobFields handFields()
{
    BrixBlobFields f;
    BrixBlobFields::Line master;
    master.number = 1;
    master.kind = 1;
    master.baud = 9600;
    master.stop = 1;
    master.parity = 1;
    master.port = 1;
    master.backupPort = 2;
    master.serType = 3;
    master.pollCycle = 10;
    BrixBlobFields::Line brax;
    brax.number = 2;
    brax.kind = 2;
    brax.baud = 1200;
    brax.stop = 2;
    brax.port = 2;
    brax.serType = 1;
    BrixBlobFields::Line slave;
    slave.number = 3;
    slave.kind = 4;
    slave.baud = 19200;
    slave.stop = 1;
    slave.parity = 2;
    slave.port = 3;
    slave.serType = 5;
    slave.localAddress = 5;
    f.lines = {master, brax, slave};
    f.slaves = {{1, 1, 300, 1, true, 7, {{1, 10, 20}, {2, 256, 261}}}, {2, 2, 0, 0, false, 0, {}}};

    const auto point = [](std::uint32_t address, std::uint16_t number) {
        BrixBlobFields::Point p;
        p.line = 1;
        p.slave = 1;
        p.commonAddress = 5;
        p.address = address;
        p.number = number;
        return p;
    };
    BrixBlobFields::Point negated = point(16, 40);
    negated.negated = 1;
    BrixBlobFields::Point dp = point(17, 41);
    dp.filter = 3000;
    dp.commonAddress2 = 5;
    dp.address2 = 18;
    BrixBlobFields::Point measure = point(32, 42);
    measure.halfSpan = -100;
    measure.mid = 50;
    measure.dataRed = 2;
    BrixBlobFields::Point setPoint = point(48, 43);
    setPoint.halfSpan = 500;
    BrixBlobFields::Point counter = point(64, 44);
    counter.freezeTime = 60;
    f.sections = {{0, {negated}}, {13, {dp}}, {2, {measure}},
                  {11, {setPoint}}, {7, {counter}}, {10, {}}};
    return f;
}

TEST(BrixBlobLayout, AHandWorkedBlobReadsIntoItsFieldsAndWritesBackTheSameBytes)
{
    const std::vector<std::uint8_t> body = fromHex(kBody);
    ASSERT_EQ(body.size(), kSections + 2 + 2 * 21 + 2 * 25 + 29 + 7);
    const BrixBlobFields read = BrixBlobLayout::Read(body, 4);
    EXPECT_EQ(read, handFields());
    EXPECT_TRUE(support::sameBytes("42 52 49 58 " + kBody, BrixBlobLayout::Write(read)));
}

TEST(BrixBlobLayout, ALineRecordOfAnotherKindIsPassedOver)
{
    // Two lines announced: line 1 of kind 7, then line 2, a BRAX slave.
    const std::vector<std::uint8_t> body =
        fromHex("00 02  00 01 00 07 00 80 AA BB" + zeros(126) + "00 02 00 02 00 80" + zeros(128) +
                "00 00  00 00");
    const BrixBlobFields f = BrixBlobLayout::Read(body, 0);
    ASSERT_EQ(f.lines.size(), 1u);
    EXPECT_EQ(f.lines[0].number, 2);
    EXPECT_EQ(f.lines[0].kind, 2);
}

TEST(BrixBlobLayout, EveryCutOfTheBlobIsRefused)
{
    const std::vector<std::uint8_t> body = fromHex(kBody);
    for (std::size_t n = 0; n < body.size(); ++n)
        EXPECT_THROW(BrixBlobLayout::Read(std::span(body).first(n), 4), platform::FormatError)
            << "cut after " << n << " bytes";
}

TEST(BrixBlobLayout, CountsAndCodesThatDoNotHoldAreRefusedWhereTheyStand)
{
    const support::PatchCase cases[] = {
        {"line count", 0, "FF FF", kLines, "line records"},
        {"slave count", kSlaves - 2, "00 03", kSlaves, "slave records"},
        {"range count", kSlaves + 14, "00 15", kSlaves + 14, "range count"},
        {"section code", kSections + 2, "13", kSections + 2, "point section code"},
        {"point count", kSections + 2 + 21 + 1, "01 00", kSections + 2 + 21 + 7,
         "point section records"},
        {"section count", kSections, "00 07", kSections + 2 + 2 * 21 + 2 * 25 + 29 + 7,
         "point section code"},
    };
    support::expectPatchesRefused(fromHex(kBody), 4, cases, [](std::span<const std::uint8_t> body) {
        BrixBlobLayout::Read(body, 4);
    });
}

TEST(BrixBlobLayout, FieldsTheCardCannotHoldAreNotWritten)
{
    BrixBlobFields unknownCode = handFields();
    unknownCode.sections.push_back({19, {}});
    EXPECT_THROW(BrixBlobLayout::Write(unknownCode), std::invalid_argument);

    BrixBlobFields tooManyRanges = handFields();
    tooManyRanges.slaves[0].ranges.resize(21);
    EXPECT_THROW(BrixBlobLayout::Write(tooManyRanges), std::invalid_argument);
}

} // namespace brix
} // namespace
