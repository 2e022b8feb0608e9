// The Modbus blob's layout: blobs worked out by hand read into their fields and write back to
// the same bytes; a blob that does not hold is refused wherever it breaks.
#include "image/ModbusBlobLayout.h"

#include "platform/core/Error.h"

#include "support/HexCompare.h"
#include "support/PatchedRead.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

using image::ModbusBlobFields;
using image::ModbusBlobLayout;
using support::fromHex;

// Named apart from the other layout tests, which share a unity build's file.
namespace modbus_blob_layout_test {
namespace {

using F = ModbusBlobFields;

std::string zeros(std::size_t n)
{
    std::string out;
    for (std::size_t i = 0; i < n; ++i)
        out += " 00";
    return out;
}

const std::string kHeader = "56 52 4E 4F 2D 52 54 55 32 34 2E 30 31 01";

// A serial card with one line, two slaves over three poll entries and a section of each record,
// an empty set-point section and a section of an unknown kind.
const std::string kBlob =
    kHeader +
    " 4D 44 42 53"
    // block: scan 7, switch 8, 1 line, 2 slaves, 6 sections; diagnostics: point 90
    // time-tagged, point 91; switch time-out 120, 36 bytes of poll table
    " 00 22 00 00 00 07 00 08 00 01 00 02 00 06 01 01 00 5A 00 00 00 00 01 00 00 5B 00 00 00 00"
    " 00 78 00 24"
    // line 1 of kind 8: port C, 9600, 8 data, 1 stop, no parity, RS232 (1)
    " 00 88 00 01 00 08 00 80 02 00 25 80 08 01 00 01" +
    zeros(120) +
    // slave 1 on line 1: alarm point 86 time-tagged, SLV_ADDR 17, 2 entries from 0, both
    // exception flags; slave 2: SLV_ADDR 18, 1 entry from 2
    " 00 12 00 01 00 01 00 00 00 56 01 00 11 02 03 00 00 00"
    " 00 12 00 01 00 02 00 00 00 00 00 00 12 01 00 00 00 02"
    // poll table: single points 10-40 by function 1, measurements 100-101 by 3, set point 200
    // by 6
    " 01 01 00 0A 00 28 00 1F 00 00 00 00"
    " 04 03 00 64 00 65 00 02 00 00 00 00"
    " 65 06 00 C8 00 C8 00 01 00 00 00 00"
    // single points: line 1, slave 1, READ_FUNC 1, register 10, point 61
    " 00 00 01 00 00 00 0C  00 01 00 01 01 00 00 0A 00 3D 00 00"
    // double points: slave 2, registers 20 and 21 by function 1, point 62, inverted, 5 s filter
    " 0D 00 01 00 00 00 12  00 01 00 02 01 00 00 14 01 00 00 15 00 3E 01 00 13 88"
    // measurements: register 100 by 3, point 80, DATA_RED 10, symmetric, thresholds, bits 0x31
    " 02 00 01 00 00 00 18  00 01 00 01 03 00 00 64 00 50 00 0A 7F FF 80 00 80 00 7F FF 7F FF"
    " 31 00"
    // short floats: register 200 by 4, point 81, 1.0 2.0 0.0, thresholds -1 0 0 100, bits 0x09
    " 16 00 01 00 00 00 28  00 01 00 01 04 00 00 C8 00 51 3F 80 00 00 40 00 00 00 00 00 00 00"
    " BF 80 00 00 00 00 00 00 00 00 00 00 42 C8 00 00 09 00"
    // set points: none
    " 0B 00 00 00 00 00 00"
    // kind 42: its byte alone
    " 2A";

constexpr std::size_t kBody = ModbusBlobLayout::kBlockAt;

F handFields()
{
    F f;
    f.block.scanCommand = 7;
    f.block.switchCommand = 8;
    f.block.lineCount = 1;
    f.block.slaveCount = 2;
    f.block.sectionCount = 6;
    f.block.diagnostics = {{{1, 1, 90}, {}, {1, 0, 91}, {}}};
    f.block.switchTimeout = 120;
    f.block.pollBytes = 36;
    F::Line l;
    l.number = 1;
    l.kind = 8;
    l.serial.port = 2;
    l.serial.baud = 9600;
    l.serial.data = 8;
    l.serial.stop = 1;
    l.serial.interfaceCode = 1;
    f.lines = {l};
    f.slaves = {{1, 1, 0, 86, 1, 17, 2, 3, 0}, {1, 2, 0, 0, 0, 18, 1, 0, 2}};
    f.poll = {{1, 1, 10, 40, 31}, {4, 3, 100, 101, 2}, {101, 6, 200, 200, 1}};
    f.sections.resize(6);
    f.sections[0].kind = 0;
    f.sections[0].points = {{1, 1, 0x0100, 10, 61}};
    f.sections[1].kind = 13;
    f.sections[1].doubles = {{1, 2, 0x0100, 20, 0x0100, 21, 62, 1, 5000}};
    f.sections[2].kind = 2;
    f.sections[2].measures = {
        {1, 1, 0x0300, 100, 80, 10, 0x7FFF, {0x8000, 0x8000, 0x7FFF, 0x7FFF}, 0x31}};
    f.sections[3].kind = 22;
    f.sections[3].floats = {{1, 1, 0x0400, 200, 81, 1.0f, 2.0f, 0.0f, {-1.0f, 0, 0, 100.0f}, 9}};
    f.sections[4].kind = 11;
    f.sections[5].kind = 42;
    return f;
}

std::vector<std::uint8_t> bodyOf(const std::vector<std::uint8_t> &blob)
{
    return {blob.begin() + std::ptrdiff_t(kBody), blob.end()};
}

TEST(ModbusBlobLayout, AHandWorkedBlobReadsIntoItsFieldsAndWritesBackTheSameBytes)
{
    const std::vector<std::uint8_t> blob = fromHex(kBlob);
    ASSERT_EQ(blob.size(), 18u + 34 + 136 + 2 * 18 + 3 * 12 + 19 + 25 + 31 + 47 + 7 + 1);
    const F read = ModbusBlobLayout::Read(bodyOf(blob), kBody, false, false);
    EXPECT_EQ(read, handFields());
    EXPECT_TRUE(support::sameBytes(kBlob, ModbusBlobLayout::Write(read)));
}

TEST(ModbusBlobLayout, TheBlockCountsAreTheRecordsWritten)
{
    F f = handFields();
    f.block.lineCount = f.block.slaveCount = f.block.sectionCount = f.block.pollBytes = 0;
    EXPECT_TRUE(support::sameBytes(kBlob, ModbusBlobLayout::Write(f)));
}

TEST(ModbusBlobLayout, EthernetCardTcpLineAndSlaveWithAddress)
{
    // Two lines: a 10-byte record of kind 5, passed over, and line 2 of Modbus TCP; one slave;
    // one poll entry; a short-float section, which the Ethernet card does not know.
    const std::string tail = " 00 88 00 02 00 0A 00 80"
                             " 0A 00 00 01 00 00 00 00 FF FF FF 00 0A 00 00 FE 32 03 01 00 00 64" +
                             zeros(106) +
                             // slave 1 of line 2 at 192.168.0.5: alarm point 86, SLV_ADDR 1, 1
                             // entry from 0, READ_EXC_REG 1
                             " 00 16 00 02 00 01 C0 A8 00 05 00 00 00 56 00 00 01 01 01 00 00 00"
                             " 66 10 00 05 00 05 00 01 00 00 00 00"
                             " 16";
    const std::string block =
        " 00 22 00 00 00 00 00 00 00 02 00 01 00 01" + zeros(16) + " 00 00 00 0C";
    const std::vector<std::uint8_t> body = fromHex(block + " 00 0A 00 01 00 05 AA BB CC DD" + tail);
    const F f = ModbusBlobLayout::Read(body, kBody, true, false);
    ASSERT_EQ(f.lines.size(), 1u);
    EXPECT_EQ(f.lines[0].number, 2);
    EXPECT_EQ(f.lines[0].kind, 10);
    EXPECT_EQ(f.lines[0].tcp.cardIp, 0x0A000001u);
    EXPECT_EQ(f.lines[0].tcp.gateway, 0x0A0000FEu);
    EXPECT_EQ(f.lines[0].tcp.poll, 100);
    ASSERT_EQ(f.slaves.size(), 1u);
    EXPECT_EQ(f.slaves[0], (F::Slave{2, 1, 0xC0A80005, 86, 0, 1, 1, 1, 0}));
    EXPECT_EQ(f.poll, (std::vector<F::PollEntry>{{102, 16, 5, 5, 1}}));
    ASSERT_EQ(f.sections.size(), 1u);
    EXPECT_EQ(f.sections[0], F::PointSection{22});
    // Written back without the record of the other kind, so counting one line.
    std::string written = kHeader + " 4D 45 54 48" + block + tail;
    written.replace(written.find("00 00 00 02 00 01 00 01"), 23, "00 00 00 01 00 01 00 01");
    EXPECT_TRUE(support::sameBytes(written, ModbusBlobLayout::Write(f)));
}

TEST(ModbusBlobLayout, EveryCutOfTheBlobIsRefused)
{
    const std::vector<std::uint8_t> body = bodyOf(fromHex(kBlob));
    for (std::size_t n = 0; n < body.size(); ++n)
        EXPECT_THROW(ModbusBlobLayout::Read(std::span(body).first(n), kBody, false, false),
                     platform::FormatError)
            << "cut after " << n << " bytes";
}

TEST(ModbusBlobLayout, CountsLengthsAndEntryRangesThatDoNotHoldAreRefusedWhereTheyStand)
{
    const support::PatchCase cases[] = {
        {"block length", 0, "00 21", 0, "board block length"},
        {"line count", 8, "04 00", 34, "line records"},
        {"line length", 34, "00 07", 34, "line record length"},
        {"line without its parameter block", 34, "00 80", 42, "line parameter block"},
        {"slave count", 10, "04 00", 170, "slave records"},
        {"slave length", 170, "00 11", 170, "slave record length"},
        {"poll table past the end", 32, "FF FF", 206, "poll table"},
        {"slave entries past the table", 204, "00 03", 242, "poll entry"},
        {"slave entry count past the table", 183, "04", 206, "poll entry"},
        {"section count", 12, "00 07", 372, "point section kind"},
        {"section record count", 243, "10 00", 249, "point section records"},
    };
    support::expectPatchesRefused(bodyOf(fromHex(kBlob)), kBody, cases,
                                  [](std::span<const std::uint8_t> body) {
                                      ModbusBlobLayout::Read(body, kBody, false, false);
                                  });
}

} // namespace
} // namespace modbus_blob_layout_test
