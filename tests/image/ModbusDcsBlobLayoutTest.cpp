// The Modbus DCS (P/B) blob's layout: a whole blob and its records worked out by hand read into
// their fields and write back to the same bytes; a blob that does not hold is refused where it
// breaks; the older variant's form is written from the same fields.
#include "image/ModbusDcsBlobLayout.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

#include "support/HexCompare.h"
#include "support/PatchedRead.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

using image::MarluxBlobFields;
using image::ModbusDcsBlobFields;
using image::ModbusDcsBlobLayout;
using image::ModbusDcsPointFields;
using image::ModbusDcsSlaveFields;
using support::fromHex;

namespace {

constexpr std::size_t kDcsBase = 300;

// Slave 3 on line 2: alarm point 86 time-tagged, address 17, MSP 100..199 and MME 300..304.
std::vector<std::uint8_t> dcsHandRecord()
{
    std::vector<std::uint8_t> r = fromHex("00 02 00 03 00 00 00 56 01 00 00 32"
                                          "11 02 00 01 00 64 00 C7 00 04 01 2C 01 30");
    r.resize(268);
    return r;
}

ModbusDcsSlaveFields dcsHandFields()
{
    ModbusDcsSlaveFields f;
    f.line = 2;
    f.number = 3;
    f.alarmPoint = 86;
    f.alarmWtt = 1;
    f.body = true;
    f.address = 17;
    f.ranges = {{1, 100, 199}, {4, 300, 304}};
    return f;
}

ModbusDcsSlaveFields readDcs(std::span<const std::uint8_t> bytes)
{
    platform::ByteReader in(bytes, kDcsBase);
    return ModbusDcsBlobLayout::ReadSlave(in);
}

std::vector<std::uint8_t> writeDcs(const ModbusDcsSlaveFields &f)
{
    platform::ByteWriter out;
    ModbusDcsBlobLayout::WriteSlave(out, f);
    return out.take();
}

TEST(ModbusDcsBlobLayout, HandWorkedRecordReadsIntoItsFieldsAndWritesBack)
{
    const std::vector<std::uint8_t> bytes = dcsHandRecord();
    EXPECT_EQ(readDcs(bytes), dcsHandFields());
    EXPECT_EQ(support::toHex(writeDcs(dcsHandFields())), support::toHex(bytes));
}

TEST(ModbusDcsBlobLayout, SlaveWithoutBodyKeepsItsHeadAndAddressByte)
{
    // A slave of another line kind: body length 0, no ranges; the restore still takes byte 12.
    std::vector<std::uint8_t> bytes = fromHex("00 01 00 04 00 00 01 00 00 00 00 00 2A 05");
    bytes.resize(268);
    const ModbusDcsSlaveFields f = readDcs(bytes);
    EXPECT_FALSE(f.body);
    EXPECT_EQ(f.line, 1);
    EXPECT_EQ(f.number, 4);
    EXPECT_EQ(f.alarmPoint, 256u);
    EXPECT_EQ(f.address, 42);
    EXPECT_TRUE(f.ranges.empty());

    // Written, the body stays zero whatever the address.
    std::vector<std::uint8_t> expected = fromHex("00 01 00 04 00 00 01 00 00 00 00 00");
    expected.resize(268);
    EXPECT_EQ(support::toHex(writeDcs(f)), support::toHex(expected));
}

TEST(ModbusDcsBlobLayout, EightRangesFillTheBodyAndANinthIsRefusedOnWrite)
{
    ModbusDcsSlaveFields f = dcsHandFields();
    f.ranges.assign(8, {5, 0xFFFF, 0x0102});
    const std::vector<std::uint8_t> bytes = writeDcs(f);
    ASSERT_EQ(bytes.size(), 268u);
    EXPECT_EQ(bytes[13], 8);
    EXPECT_EQ(support::toHex(std::span(bytes).subspan(56, 6)),
              support::toHex(fromHex("00 05 FF FF 01 02")));
    EXPECT_EQ(bytes[62], 0);
    EXPECT_EQ(readDcs(bytes), f);

    f.ranges.push_back({1, 0, 0});
    EXPECT_THROW(writeDcs(f), std::invalid_argument);
}

TEST(ModbusDcsBlobLayout, EveryTruncationIsRefused)
{
    const std::vector<std::uint8_t> bytes = dcsHandRecord();
    // The hand record's last field ends at byte 26.
    for (std::size_t n = 0; n < 26; ++n)
        EXPECT_THROW(readDcs(std::span(bytes).first(n)), platform::FormatError) << n << " bytes";
    EXPECT_EQ(readDcs(std::span(bytes).first(26)), dcsHandFields());
}

TEST(ModbusDcsBlobLayout, RangeCountAboveEightIsRefused)
{
    const support::PatchCase cases[] = {
        {"nine ranges", 13, "09", 13, "range count"},
        {"all ones", 13, "FF", 13, "range count"},
    };
    support::expectPatchesRefused(dcsHandRecord(), kDcsBase, cases,
                                  [](std::span<const std::uint8_t> b) { readDcs(b); });
}

} // namespace

namespace {

// A negated single point of slave 2 on line 1: register 0x1234, bit 7, point number 300.
const char *const kDcsPoint = "00 01 00 02 12 34 00 07 01 2C 01 00 00 00";

TEST(ModbusDcsBlobLayout, HandWorkedPointRecordReadsAndWritesBack)
{
    const std::vector<std::uint8_t> bytes = fromHex(kDcsPoint);
    ModbusDcsPointFields expected;
    expected.line = 1;
    expected.slave = 2;
    expected.address = 0x1234;
    expected.byte = 7;
    expected.number = 300;
    expected.negated = 1;

    platform::ByteReader in(bytes, kDcsBase);
    EXPECT_EQ(ModbusDcsBlobLayout::ReadPoint(in), expected);
    EXPECT_EQ(in.offset(), kDcsBase + ModbusDcsBlobLayout::kPointRecord);

    platform::ByteWriter out;
    ModbusDcsBlobLayout::WritePoint(out, expected);
    EXPECT_EQ(support::toHex(out.take()), support::toHex(bytes));

    for (std::size_t n = 0; n < bytes.size(); ++n) {
        platform::ByteReader cut(std::span<const std::uint8_t>(bytes).first(n), kDcsBase);
        EXPECT_THROW(ModbusDcsBlobLayout::ReadPoint(cut), platform::FormatError) << n << " bytes";
    }
}

} // namespace

namespace {
namespace whole {

std::string zeros(std::size_t n)
{
    std::string out;
    for (std::size_t i = 0; i < n; ++i)
        out += " 00";
    return out;
}

std::string emptySection(int code)
{
    char head[8];
    std::snprintf(head, sizeof head, "%02X", code);
    return std::string(" ") + head + zeros(6);
}

// The diagnostic block: 1000 this card point 42 time-tagged, 1001 this card point 43.
const std::string kDiag = "00 14  01 00 00 2A 01  00 00 00 00  01 00 2B 00  00 00 00 00  00";

// Two lines: line 1 a Modbus line (port 2, 9600, DATA 1, 2 stop, odd, RS232, end 13, idle 5,
// carrier 1, preamble -1, 3/4, time-out 6, 2 retries, 1, POLL 500, STATUS_WORD 1000,
// SP_EV_BUFFER not set, DP_EV 32, RCE 48, TMO_SEND 40, POLL_MIS 7, DATA_RED 0, BACKUP 1); line 2
// of kind 9, all zero (DATA 0).
const std::string kLines = "00 02"
                           "00 01 00 08 00 80  02 00 25 80 01 02 01 00 0D 05 01 FF 03 04 06 02"
                           "01 00 01 F4 03 E8 FF FF 00 20 00 30 00 28 07 00 01" +
                           zeros(95) + " 00 02 00 09 00 80" + zeros(128);

// Two slaves: slave 1 on line 1 with alarm point 176 time-tagged, address 6, MSP 1..50 and
// MME 100..200; slave 2 on line 2 without alarm point and without body.
const std::string kSlaves = "00 02"
                            "00 01 00 01 00 00 00 B0 01 00 00 32"
                            "06 02 00 01 00 01 00 32 00 04 00 64 00 C8" +
                            zeros(36 + 206) + " 00 02 00 02" + zeros(264);

// The 16 sections: a time-tagged single point (code 1) of slave 1, register 10, BYTE 3, point
// 171, negated; two step positions (code 4) at registers 500 and 501, points 173 and 174.
const std::string kSections =
    "00 10" + emptySection(0) + " 01 00 01 00 00 00 0E  00 01 00 01 00 0A 00 03 00 AB 01 00 00 00" +
    emptySection(15) + emptySection(16) + emptySection(13) + emptySection(14) + emptySection(2) +
    emptySection(3) +
    " 04 00 02 00 00 00 1C  00 01 00 01 01 F4 00 00 00 AD 00 00 00 00"
    " 00 01 00 01 01 F5 00 00 00 AE 00 00 00 00" +
    emptySection(5) + emptySection(6) + emptySection(7) + emptySection(8) + emptySection(10) +
    emptySection(11) + emptySection(12);

const std::string kBody = kDiag + " " + kLines + " " + kSlaves + " " + kSections;

// Offsets in the body.
constexpr std::size_t kLineCount = 20;
constexpr std::size_t kSlaveCount = kLineCount + 2 + 2 * 134;
constexpr std::size_t kSectionCount = kSlaveCount + 2 + 2 * 268;
constexpr std::size_t kFirstPoints = kSectionCount + 2 + 7; // code 1's section
constexpr std::size_t kEnd = kSectionCount + 2 + 16 * 7 + 3 * 14;
constexpr std::size_t kBase = 4; // after the tag

ModbusDcsBlobFields handFields()
{
    ModbusDcsBlobFields f;
    f.doubleCard = true;
    f.diag = {{{1, 42, 1}, {0, 0, 0}, {1, 43, 0}, {0, 0, 0}}};
    MarluxBlobFields::Line l;
    l.number = 1;
    l.kind = 8;
    l.port = 2;
    l.baud = 9600;
    l.data = 1;
    l.stop = 2;
    l.parity = 1;
    l.serType = 0;
    l.endCh = 13;
    l.tmoCh = 5;
    l.portante = 1;
    l.preamble = -1;
    l.rtsTx = 3;
    l.txRts = 4;
    l.tmoRx = 6;
    l.retry = 2;
    l.tmoRetry = 1;
    l.poll = 500;
    l.statusWord = 1000;
    l.spEvBuffer = 0xFFFF;
    l.dpEvBuffer = 32;
    l.rceBuffer = 48;
    l.tmoSend = 40;
    l.pollMis = 7;
    l.backup = 1;
    MarluxBlobFields::Line other;
    other.number = 2;
    other.kind = 9;
    other.data = 0;
    f.lines = {l, other};

    ModbusDcsSlaveFields one;
    one.line = 1;
    one.number = 1;
    one.alarmPoint = 176;
    one.alarmWtt = 1;
    one.body = true;
    one.address = 6;
    one.ranges = {{1, 1, 50}, {4, 100, 200}};
    ModbusDcsSlaveFields two;
    two.line = 2;
    two.number = 2;
    f.slaves = {one, two};

    for (std::uint8_t code : ModbusDcsBlobLayout::kSectionCodes)
        f.sections.push_back({code, {}});
    f.sections[1].points = {{1, 1, 10, 3, 171, 1}};
    f.sections[8].points = {{1, 1, 500, 0, 173, 0}, {1, 1, 501, 0, 174, 0}};
    return f;
}

ModbusDcsBlobFields readBody(std::span<const std::uint8_t> body)
{
    return ModbusDcsBlobLayout::Read(body, kBase);
}

TEST(ModbusDcsBlobLayout, AHandWorkedBlobReadsIntoItsFieldsAndWritesBackTheSameBytes)
{
    const std::vector<std::uint8_t> body = fromHex(kBody);
    ASSERT_EQ(body.size(), kEnd);
    ModbusDcsBlobFields read = readBody(body);
    // The tag before the body tells the card.
    EXPECT_FALSE(read.doubleCard);
    read.doubleCard = true;
    EXPECT_EQ(read, handFields());
    EXPECT_TRUE(support::sameBytes("4D 4F 44 50 " + kBody, ModbusDcsBlobLayout::Write(read)));
    read.doubleCard = false;
    EXPECT_TRUE(support::sameBytes("4D 4F 44 42 " + kBody, ModbusDcsBlobLayout::Write(read)));
}

TEST(ModbusDcsBlobLayout, TheOlderVariantCountsItsSlavesAfterThemAndAnnouncesItsSections)
{
    ModbusDcsBlobFields f = handFields();
    for (ModbusDcsBlobFields::PointSection &s : f.sections)
        s.points.clear();
    // The slave records without their count before them; the count, a zero word and the
    // section count close the blob.
    const std::string older = "4D 4F 44 50 " + kDiag + " " + kLines + " " +
                              kSlaves.substr(std::string("00 02").size()) + " 00 02 00 00 00 10";
    EXPECT_TRUE(support::sameBytes(older, ModbusDcsBlobLayout::Write(f, image::BoardBlob::kOlder)));

    // It has no room for points.
    EXPECT_THROW(ModbusDcsBlobLayout::Write(handFields(), image::BoardBlob::kOlder),
                 std::invalid_argument);
}

TEST(ModbusDcsBlobLayout, FieldsTheBlobCannotHoldAreRefusedOnWrite)
{
    ModbusDcsBlobFields unknownCode = handFields();
    unknownCode.sections[0].code = 9;
    EXPECT_THROW(ModbusDcsBlobLayout::Write(unknownCode), std::invalid_argument);
    EXPECT_THROW(ModbusDcsBlobLayout::Write(unknownCode, image::BoardBlob::kOlder),
                 std::invalid_argument);
    ModbusDcsBlobFields nineRanges = handFields();
    nineRanges.slaves[0].ranges.resize(9);
    EXPECT_THROW(ModbusDcsBlobLayout::Write(nineRanges), std::invalid_argument);
}

TEST(ModbusDcsBlobLayout, EveryCutOfTheBlobIsRefused)
{
    const std::vector<std::uint8_t> body = fromHex(kBody);
    for (std::size_t n = 0; n < body.size(); ++n)
        EXPECT_THROW(readBody(std::span(body).first(n)), platform::FormatError)
            << "cut after " << n << " bytes";
}

TEST(ModbusDcsBlobLayout, CountsThatDoNotHoldAreRefusedWhereTheyStand)
{
    const support::PatchCase cases[] = {
        {"diagnostic block length", 0, "00 13", 0, "diagnostic block length"},
        {"line count", kLineCount, "00 08", kLineCount + 2, "line records"},
        {"slave count", kSlaveCount, "00 03", kSlaveCount + 2, "slave records"},
        {"range count", kSlaveCount + 2 + 13, "09", kSlaveCount + 2 + 13, "range count"},
        {"section count past the sections", kSectionCount, "00 11", kEnd, "point section code"},
        {"section count past the bytes", kSectionCount, "00 17", kSectionCount + 2,
         "point sections"},
        {"unknown section code", kSectionCount + 2, "09", kSectionCount + 2,
         "point section code"},
        {"point count", kFirstPoints + 1, "00 0B", kFirstPoints + 7, "point section records"},
    };
    support::expectPatchesRefused(fromHex(kBody), kBase, cases,
                                  [](std::span<const std::uint8_t> b) { readBody(b); });
}

// The older form of the hand-worked blob, after its tag: the slave records without a count
// before them, then the slave count, a zero word and the section count.
const std::string kOlderSlaveRecords = kSlaves.substr(std::string("00 02").size());
const std::string kOlderBody =
    kDiag + " " + kLines + " " + kOlderSlaveRecords + " 00 02 00 00 00 10";
constexpr std::size_t kOlderTail = kSlaveCount + 2 * 268;

ModbusDcsBlobFields olderHandFields()
{
    ModbusDcsBlobFields f = handFields();
    for (ModbusDcsBlobFields::PointSection &s : f.sections)
        s.points.clear();
    return f;
}

ModbusDcsBlobFields readOlderBody(std::span<const std::uint8_t> body)
{
    return ModbusDcsBlobLayout::Read(body, kBase, image::BoardBlob::kOlder);
}

TEST(ModbusDcsBlobLayout, AnOlderBlobReadsIntoItsFieldsAndWritesBackTheSameBytes)
{
    const std::vector<std::uint8_t> records = fromHex(kOlderSlaveRecords);
    const struct
    {
        const char *what;
        std::size_t slaves;
        const char *tail;
        std::size_t sections;
    } cases[] = {
        {"two slaves", 2, "00 02 00 00 00 10", 16},
        {"one slave", 1, "00 01 00 00 00 10", 16},
        {"no slave", 0, "00 00 00 00 00 10", 16},
        {"no section announced", 2, "00 02 00 00 00 00", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> body = fromHex(kDiag + " " + kLines);
        body.insert(body.end(), records.begin(), records.begin() + std::ptrdiff_t(268 * c.slaves));
        const std::vector<std::uint8_t> tail = fromHex(c.tail);
        body.insert(body.end(), tail.begin(), tail.end());
        ModbusDcsBlobFields expected = olderHandFields();
        expected.slaves.resize(c.slaves);
        expected.sections.resize(c.sections);
        ModbusDcsBlobFields read = readOlderBody(body);
        EXPECT_FALSE(read.doubleCard);
        read.doubleCard = true;
        EXPECT_EQ(read, expected);
        EXPECT_TRUE(support::sameBytes("4D 4F 44 50 " + support::toHex(body),
                                       ModbusDcsBlobLayout::Write(read, image::BoardBlob::kOlder)));
    }
    // The two forms are not each other's: the current blob does not hold as an older one.
    EXPECT_THROW(readOlderBody(fromHex(kBody)), platform::FormatError);
}

TEST(ModbusDcsBlobLayout, EveryCutOfAnOlderBlobIsRefused)
{
    const std::vector<std::uint8_t> body = fromHex(kOlderBody);
    ASSERT_EQ(body.size(), kOlderTail + 6);
    for (std::size_t n = 0; n < body.size(); ++n)
        EXPECT_THROW(readOlderBody(std::span(body).first(n)), platform::FormatError)
            << "cut after " << n << " bytes";
}

TEST(ModbusDcsBlobLayout, AnOlderTailThatDoesNotHoldIsRefusedWhereItStands)
{
    const support::PatchCase cases[] = {
        {"slave count above the records", kOlderTail, "00 03", kOlderTail, "slave count"},
        {"slave count below the records", kOlderTail, "00 01", kOlderTail, "slave count"},
        {"word after the count", kOlderTail + 2, "00 01", kOlderTail + 2,
         "word after the slave count"},
        {"more sections than the blob knows", kOlderTail + 4, "00 11", kOlderTail + 4,
         "point section count"},
        {"range count", kSlaveCount + 13, "09", kSlaveCount + 13, "range count"},
    };
    support::expectPatchesRefused(fromHex(kOlderBody), kBase, cases,
                                  [](std::span<const std::uint8_t> b) { readOlderBody(b); });

    // A byte beyond the tail leaves no whole number of records before it.
    std::vector<std::uint8_t> longer = fromHex(kOlderBody);
    longer.push_back(0);
    try {
        readOlderBody(longer);
        ADD_FAILURE() << "read";
    } catch (const platform::FormatError &e) {
        EXPECT_EQ(e.offset(), kBase + kSlaveCount) << e.what();
        EXPECT_EQ(e.field(), "slave records") << e.what();
    }
}

} // namespace whole
} // namespace
