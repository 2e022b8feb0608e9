// The general block read into its fields and written back, against a block put together by
// hand: distinct values at offsets worked out from the block's layout.
#include "ImageBytes.h"

#include "dbpush/compiler/GeneralBlock.h"

#include "platform/core/Error.h"

#include <gtest/gtest.h>

namespace {

using dbpush::GeneralBlock;
using dbpush::GeneralBlockFields;
using testing_image::fromHex;
using testing_image::toHex;

struct Placed
{
    std::size_t offset;
    const char *hex;
};

// Centre 5's record starts at 533 + 5 x 484 = 2953; file-transfer record 6 at 5586 + 6 x 45 =
// 5856; the last route of CPU 2's port C B at 6457 + 444 + 2 x 148 + 8 + 9 x 14 = 7331.
const Placed kBlock[] = {
    {0, "56 52 4E 4F 56 4F 4C 51"},    // "VRNOVOLQ"
    {18, "4E 6F 72 64"},               // Impianto "Nord"
    {212, "32 34 2E 30 31"},           // "24.01"
    {217, "00 00 24 92"},              // cell area
    {221, "01 06"},                    // point tables
    {253, "0A 0B 0C 0D 11 12 13 14"},  // zone 3: command point, single point
    {525, "C0 A8 01 02"},              // CPU 2 slot 4 (port C A)
    {2953, "02"},                      // centre 5 line record, kind byte
    {3404, "39"},                      // centre 5 procedure flags (2953 + 451)
    {3425, "00 00 01 2C"},             // centre 5 scan time (2953 + 452 + 4 x 5)
    {4561, "25 80 00 08 00 01 00 01"}, // printer line: baud, data, parity, stop
    {4569, "03 01 F4 02 04 05"},       // retries, transmit time-out, flags, RTS, TX delays
    {4423, "FB 1E"},                   // time zone -5 h 30 min
    {4580, "00 02 08 09"},             // flag word LE: bits 9, 19, 24, 27
    {4652, "67 70 72 73"},             // CPU 1 slot 1 login "gprs"
    {4682, "70 77"},                   // its password "pw"
    {4712, "FF FF 00 00"},             // its mask
    {5419, "6F 70"},                   // user 2 "op"
    {5429, "78 31"},                   // its password "x1"
    {5437, "01"},                      // its privilege
    {5466, "01"},                      // CPU 2 slot 1 assigned
    {5504, "07"},                      // last structured-address code
    {5582, "00 00 03 E8"},             // centre 7 command validity
    {5856, "12 34"},                   // file transfer 6: CA transparent
    {5890, "56 78"},                   // its CA RCE Elkan (+34)
    {5900, "01"},                      // its RAR RCE Elkan (+44)
    {5999, "0E"},                      // stamp hour
    {6004, "07 E8"},                   // stamp year
    {6030, "01"},                      // centre 2 routing used (6008 + 2 x 11)
    {6040, "2A"},                      // its tenth originator address
    {6113, "03"},                      // Centro 8 sync and reset
    {6114, "05 0A 00 00 01 00 00 0E 10"}, // SNTP flags, server, period
    {6125, "00 00 00 64 00 00 00 C8"}, // fault recorder first, last
    {6357, "0A 01 02 03"},             // centre 7 REM_IP_ADDR_10 (6137 + 7 x 28 + 6 x 4)
    {6453, "00 00 00 2A"},             // diagnostic group 7, third point
    {7331, "00 01 C0 A8 04 00 0A 00 00 FE FF FF FF 00"}, // route: kind, dst, gtw, mask
    {7349, "00 64"},                   // PTP VLAN 2
    {7391, "00 00 75 30"},             // centre 7 confirmation time-out
};

std::vector<std::uint8_t> handBlock()
{
    std::vector<std::uint8_t> block(GeneralBlock::kSize, 0);
    for (const Placed &p : kBlock) {
        const std::vector<std::uint8_t> bytes = fromHex(p.hex);
        std::copy(bytes.begin(), bytes.end(), block.begin() + std::ptrdiff_t(p.offset));
    }
    return block;
}

TEST(GeneralBlockFields, AHandMadeBlockReadsIntoItsFieldsAndWritesBackTheSameBytes)
{
    const std::vector<std::uint8_t> bytes = handBlock();
    const GeneralBlockFields g = GeneralBlock::Read(bytes);

    EXPECT_EQ(g.rtuKind, "VRNOVOLQ");
    EXPECT_EQ(g.impianto, "Nord");
    EXPECT_EQ(g.localita, "");
    EXPECT_EQ(g.version, "24.01");
    EXPECT_EQ(g.cellAreaSize, 0x2492u);
    EXPECT_EQ(g.pointTableCount, 0x0106);
    EXPECT_EQ(g.zones[3].commandPoint, 0x0A0B0C0Du);
    EXPECT_EQ(g.zones[3].singlePoint, 0x11121314u);
    EXPECT_EQ(g.portAddresses[1][4], (dbpush::Ipv4{192, 168, 1, 2}));
    EXPECT_EQ(g.centres[5].line[0], 2);
    EXPECT_EQ(g.centres[5].procedureFlags, 0x39);
    EXPECT_EQ(g.centres[5].scanTime, 300u);
    EXPECT_EQ(g.centres[4].scanTime, 0u);

    const GeneralBlockFields::SerialLine &printer = g.serialLines[9];
    EXPECT_EQ(printer.baud, 9600);
    EXPECT_EQ(printer.dataBits, 8);
    EXPECT_EQ(printer.parity, 1);
    EXPECT_EQ(printer.stopBits, 1);
    EXPECT_EQ(printer.retries, 3);
    EXPECT_EQ(printer.transmitTimeout, 500);
    EXPECT_EQ(printer.flags, 2);
    EXPECT_EQ(printer.rtsDelay, 4);
    EXPECT_EQ(printer.transmitDelay, 5);
    EXPECT_EQ(g.timeZoneHours, -5);
    EXPECT_EQ(g.timeZoneMinutes, 30);

    EXPECT_EQ(g.flagWord, 0x09080200u);
    EXPECT_TRUE(g.flag(GeneralBlock::kIdentificationTwoBit));
    EXPECT_FALSE(g.flag(GeneralBlock::kIdentificationOneBit));
    EXPECT_TRUE(g.flag(GeneralBlock::kNoCp56Bit + 3));
    EXPECT_FALSE(g.flag(GeneralBlock::kNoCp56Bit + 2));
    EXPECT_TRUE(g.flag(GeneralBlock::kInitSpontBit));
    EXPECT_TRUE(g.flag(GeneralBlock::kCpuSlaveOpenBit + 2));
    EXPECT_FALSE(g.flag(GeneralBlock::kCpuSlaveOpenBit));

    EXPECT_EQ(g.ports[0][1].login, "gprs");
    EXPECT_EQ(g.ports[0][1].password, "pw");
    EXPECT_EQ(g.ports[0][1].mask, (dbpush::Ipv4{255, 255, 0, 0}));
    EXPECT_EQ(g.users[1].name, "op");
    EXPECT_EQ(g.users[1].password, "x1");
    EXPECT_EQ(g.users[1].privilege, 1);
    EXPECT_EQ(g.assigned[1][1], 1);
    EXPECT_EQ(g.structAddr[27], 7);
    EXPECT_EQ(g.commandValidity[7], 1000u);
    EXPECT_EQ(g.fileTransfer[6].caTransparent, 0x1234);
    EXPECT_EQ(g.fileTransfer[6].caRceElkan, 0x5678);
    EXPECT_EQ(g.fileTransfer[6].rarRceElkan, 1);
    EXPECT_EQ(g.stamp.hour, 14);
    EXPECT_EQ(g.stamp.year, 2024);
    EXPECT_EQ(g.routingOrigins[2].used, 1);
    EXPECT_EQ(g.routingOrigins[2].addresses[9], 42);
    EXPECT_EQ(g.procedureSync[7], 3);
    EXPECT_EQ(g.sntpFlags, 5);
    EXPECT_EQ(g.sntpServer, (dbpush::Ipv4{10, 0, 0, 1}));
    EXPECT_EQ(g.sntpPeriod, 3600u);
    EXPECT_EQ(g.faultRecorderStart, 100u);
    EXPECT_EQ(g.faultRecorderEnd, 200u);
    EXPECT_EQ(g.remoteAddresses[7][6], (dbpush::Ipv4{10, 1, 2, 3}));
    EXPECT_EQ(g.diagnosticGroups[7][2], 42u);
    const GeneralBlockFields::EthRoute &route = g.ethernet[1][2].routes[9];
    EXPECT_EQ(route.kind, 1);
    EXPECT_EQ(route.destination, (dbpush::Ipv4{192, 168, 4, 0}));
    EXPECT_EQ(route.gateway, (dbpush::Ipv4{10, 0, 0, 254}));
    EXPECT_EQ(route.mask, (dbpush::Ipv4{255, 255, 255, 0}));
    EXPECT_EQ(g.ptpVlan2, 100);
    EXPECT_EQ(g.confirmTimeout[7], 30000u);

    GeneralBlock written;
    written.assign(g);
    EXPECT_EQ(toHex(written.bytes()), toHex(bytes));
}

// Each framing count put in its place gives the bytes of the whole block rewritten from its
// fields with that count, and leaves every other field of the hand-made block as it was.
TEST(GeneralBlockFields, ACountPutInPlaceIsTheFieldRewritten)
{
    struct Count
    {
        std::size_t offset;
        int width;
        std::uint32_t value;
        void (*set)(GeneralBlockFields &, std::uint32_t);
    };
    const Count kCounts[] = {
        {GeneralBlock::kPointTableCount, 2, 0x0203,
         [](GeneralBlockFields &f, std::uint32_t v) { f.pointTableCount = std::uint16_t(v); }},
        {GeneralBlock::kAutomationTableCount, 2, 0x0405,
         [](GeneralBlockFields &f, std::uint32_t v) { f.automationTableCount = std::uint16_t(v); }},
        {GeneralBlock::kBoardBlobCount, 2, 0x0607,
         [](GeneralBlockFields &f, std::uint32_t v) { f.boardBlobCount = std::uint16_t(v); }},
        {GeneralBlock::kRoutingCount, 2, 0x0809,
         [](GeneralBlockFields &f, std::uint32_t v) { f.routingCount = std::uint16_t(v); }},
        {GeneralBlock::kFrontEndCount, 2, 0x0A0B,
         [](GeneralBlockFields &f, std::uint32_t v) { f.frontEndCount = std::uint16_t(v); }},
        {GeneralBlock::kCellAreaSize, 4, 0x01020304,
         [](GeneralBlockFields &f, std::uint32_t v) { f.cellAreaSize = v; }},
        {GeneralBlock::kIecAddrRows, 4, 0x05060708,
         [](GeneralBlockFields &f, std::uint32_t v) { f.iecAddrRows = v; }},
        {GeneralBlock::kDatasetBytes, 4, 0x090A0B0C,
         [](GeneralBlockFields &f, std::uint32_t v) { f.datasetBytes = v; }},
        {GeneralBlock::kEquationLength, 4, 0x0D0E0F10,
         [](GeneralBlockFields &f, std::uint32_t v) { f.equationLength = v; }},
        {GeneralBlock::kEquationCount, 4, 0x11121314,
         [](GeneralBlockFields &f, std::uint32_t v) { f.equationCount = v; }},
        {GeneralBlock::kOscDescriptionCount, 4, 0x15161718,
         [](GeneralBlockFields &f, std::uint32_t v) { f.oscDescriptionCount = v; }},
    };
    const GeneralBlockFields hand = GeneralBlock::Read(handBlock());
    for (const Count &c : kCounts) {
        SCOPED_TRACE(c.offset);
        GeneralBlock put;
        put.assign(hand);
        put.setCount(c.offset, c.width, c.value);
        GeneralBlockFields f = hand;
        c.set(f, c.value);
        GeneralBlock rewritten;
        rewritten.assign(f);
        EXPECT_EQ(toHex(put.bytes()), toHex(rewritten.bytes()));
        EXPECT_THROW(put.setCount(c.offset, 6 - c.width, c.value), platform::Error);
    }
    GeneralBlock block;
    EXPECT_THROW(block.setCount(GeneralBlock::kPointTableCount + 1, 2, 1), platform::Error);
}

TEST(GeneralBlockFields, AShortBlockIsRefused)
{
    const std::vector<std::uint8_t> bytes(GeneralBlock::kSize - 1, 0);
    EXPECT_THROW(GeneralBlock::Read(bytes), platform::FormatError);
}

} // namespace
