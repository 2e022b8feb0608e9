// The Marlux blob's layout: a blob worked out by hand reads into its fields and writes back to
// the same bytes; a blob that does not hold is refused wherever it breaks.
#include "image/MarluxBlobLayout.h"

#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

#include "support/HexCompare.h"
#include "support/PatchedRead.h"

#include <gtest/gtest.h>

#include <span>
#include <stdexcept>
#include <string>
#include <vector>

using image::MarluxBlobFields;
using image::MarluxBlobLayout;
using support::fromHex;

namespace {
namespace marlux {

std::string zeros(std::size_t n)
{
    std::string out;
    for (std::size_t i = 0; i < n; ++i)
        out += " 00";
    return out;
}

// The first 33 bytes of a Modbus line body: port B, 9600, 1 stop, even, RS485, the PARMS_MODBUS
// bytes 4..13, POLL 100, STATUS_WORD 16, SP_EV_BUFFER not set, DP_EV 32, RCE 48, TMO_SEND 500,
// POLL_MIS 2, DATA_RED 1, BACKUP 1.
const std::string kLineBody = "01 00 25 80 01 01 02 03  04 05 06 07 08 09 0A 0B 0C 0D"
                              "00 64 00 10 FF FF 00 20 00 30 01 F4  02 01 01";

// A diagnostic block of two entries, one line, a slave with the Marlux body of two ranges and
// one without, and point sections of a register, a measurement and no double commands.
const std::string kBody =
    // diagnostic block: 1000 this card point 42 time-tagged, 1001 this card point 43
    "00 14  01 00 00 2A 01  00 00 00 00  01 00 2B 00  00 00 00 00  00"
    // 1 line, number 1, kind 8
    "00 01  00 01 00 08 00 80 " + kLineBody + zeros(95) +
    // 2 slaves
    "00 02"
    // slave 1 on line 1: alarm point 300 time-tagged; address 7, backup 8, ranges MSP 10..20
    // and MBO 100..101; FUN_READ_DIG 1, FUN_READ_ANA 3, READ_EXC_REG 4
    "00 01 00 01 00 00 01 2C 01 00 00 38  07 08 02 00 00 01 00 0A 00 14 00 03 00 64 00 65" +
    zeros(36) + "01 03 04 00" + zeros(200) +
    // slave 2 on line 1: no alarm point, no body
    "00 01 00 02 00 00 00 00 00 00 00 00" + zeros(256) +
    // 3 point sections
    "00 03"
    // code 0, one single point: line 1, slave 1, POINT_ADDR 16, PT_BIT 3, point 40
    "00 00 01 00 00 00 0A  00 01 00 01 00 10 03 00 00 28"
    // code 2, one measurement: POINT_ADDR 32, point 41, DATARED 5
    "02 00 01 00 00 00 0C  00 01 00 01 00 20 00 00 00 29 00 05"
    // code 17, no double commands
    "11 00 00 00 00 00 00";

constexpr std::size_t kLines = 20;
constexpr std::size_t kSlaves = kLines + 2 + 134;
constexpr std::size_t kSlaveBody = kSlaves + 2 + 12;
constexpr std::size_t kSections = kSlaves + 2 + 2 * 268;
constexpr std::size_t kEnd = kSections + 2 + 17 + 19 + 7;

MarluxBlobFields::Line handLine()
{
    MarluxBlobFields::Line l;
    l.number = 1;
    l.kind = 8;
    l.port = 1;
    l.baud = 9600;
    l.stop = 1;
    l.parity = 2;
    l.serType = 3;
    l.endCh = 4;
    l.tmoCh = 5;
    l.portante = 6;
    l.preamble = 7;
    l.rtsTx = 8;
    l.txRts = 9;
    l.tmoRx = 10;
    l.retry = 11;
    l.tmoRetry = 12;
    l.tipoSlave = 13;
    l.poll = 100;
    l.statusWord = 16;
    l.spEvBuffer = 0xFFFF;
    l.dpEvBuffer = 32;
    l.rceBuffer = 48;
    l.tmoSend = 500;
    l.pollMis = 2;
    l.dataRed = 1;
    l.backup = 1;
    return l;
}

MarluxBlobFields handFields()
{
    MarluxBlobFields f;
    f.diag = {{{1, 42, 1}, {0, 0, 0}, {1, 43, 0}, {0, 0, 0}}};
    f.lines = {handLine()};
    MarluxBlobFields::Slave body;
    body.line = 1;
    body.number = 1;
    body.alarmPoint = 300;
    body.alarmWtt = 1;
    body.address = 7;
    body.marluxBody = true;
    body.addressBackup = 8;
    body.ranges = {{1, 10, 20}, {3, 100, 101}};
    body.funReadDig = 1;
    body.funReadAna = 3;
    body.readExcReg = 4;
    MarluxBlobFields::Slave bare;
    bare.line = 1;
    bare.number = 2;
    f.slaves = {body, bare};
    f.sections = {{0, {{1, 1, 16, 3, 40, 0}}}, {2, {{1, 1, 32, 0, 41, 5}}}, {17, {}}};
    return f;
}

TEST(MarluxBlobLayout, AHandWorkedBlobReadsIntoItsFieldsAndWritesBackTheSameBytes)
{
    const std::vector<std::uint8_t> body = fromHex(kBody);
    ASSERT_EQ(body.size(), kEnd);
    const MarluxBlobFields read = MarluxBlobLayout::Read(body, 4);
    EXPECT_EQ(read, handFields());
    EXPECT_TRUE(support::sameBytes("41 54 53 44 " + kBody, MarluxBlobLayout::Write(read)));
}

TEST(MarluxBlobLayout, TheLineBodyAloneIsTheLineRecordsFirstBytes)
{
    platform::ByteWriter out;
    MarluxBlobLayout::WriteLineBody(out, handLine());
    EXPECT_TRUE(support::sameBytes(kLineBody, out.take()));
}

TEST(MarluxBlobLayout, EveryCutOfTheBlobIsRefused)
{
    const std::vector<std::uint8_t> body = fromHex(kBody);
    for (std::size_t n = 0; n < body.size(); ++n)
        EXPECT_THROW(MarluxBlobLayout::Read(std::span(body).first(n), 4), platform::FormatError)
            << "cut after " << n << " bytes";
}

TEST(MarluxBlobLayout, CountsLengthsAndCodesThatDoNotHoldAreRefusedWhereTheyStand)
{
    const support::PatchCase cases[] = {
        {"diagnostic block length", 0, "00 15", 0, "diagnostic block length"},
        {"line count", kLines, "FF FF", kLines + 2, "line records"},
        {"slave count", kSlaves, "00 03", kSlaves + 2, "slave records"},
        {"range count", kSlaveBody + 2, "09", kSlaveBody + 2, "range count"},
        {"section code", kSections + 2, "12", kSections + 2, "point section code"},
        {"point count", kSections + 3, "01 00", kSections + 2 + 7, "point section records"},
        {"section count", kSections, "00 04", kEnd, "point section code"},
    };
    support::expectPatchesRefused(fromHex(kBody), 4, cases, [](std::span<const std::uint8_t> body) {
        MarluxBlobLayout::Read(body, 4);
    });
}

TEST(MarluxBlobLayout, FieldsTheCardCannotHoldAreNotWritten)
{
    MarluxBlobFields unknownCode = handFields();
    unknownCode.sections.push_back({4, {}});
    EXPECT_THROW(MarluxBlobLayout::Write(unknownCode), std::invalid_argument);

    MarluxBlobFields tooManyRanges = handFields();
    tooManyRanges.slaves[0].ranges.resize(9);
    EXPECT_THROW(MarluxBlobLayout::Write(tooManyRanges), std::invalid_argument);
}

} // namespace marlux
} // namespace
