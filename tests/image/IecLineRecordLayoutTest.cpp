// The IEC 101/104/103 line record: records of both parameter forms worked out by hand read into
// their fields and write back to the same bytes; a short length or a cut record is refused.
#include "image/IecLineRecordLayout.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

#include "support/HexCompare.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

using image::IecLineRecordFields;
using image::IecLineRecordLayout;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A record of 266 bytes with the given head; the parameter block set byte by byte.
Bytes lineRecord(std::uint8_t number, std::uint8_t kind, std::uint8_t link,
             std::initializer_list<std::pair<std::size_t, std::vector<std::uint8_t>>> params)
{
    Bytes r = {0x01, 0x0A, 0x00, number, 0x00, kind, 0x00, link, 0x01, 0x00};
    r.resize(266, 0);
    for (const auto &[at, bytes] : params)
        for (std::size_t i = 0; i < bytes.size(); ++i)
            r[10 + at + i] = bytes[i];
    return r;
}

// Line 2, dial-up 101 (3), balanced (7): 9600, 1 stop, even, port B, RS485 (3), the link bytes
// 1..17 in their order, "ATZé" (Windows-1252 E9), "ATDT12", hang-up mode 4, security 1,
// password "pass", diagnostic cycle 30, line-status point 0x0123 time-tagged, DCD present,
// GI time-out 3000, recall delay 5, TMAX_CALL 60, port 0 of a double card.
Bytes iecSerialRecord()
{
    return lineRecord(2, 3, 7,
                  {{0, {0x25, 0x80, 0x01, 0x02, 0x01, 0x03}},
                   {6, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
                   {23, {0x41, 0x54, 0x5A, 0xE9}},
                   {72, {0x41, 0x54, 0x44, 0x54, 0x31, 0x32}},
                   {89, {4, 1}},
                   {99, {0x70, 0x61, 0x73, 0x73}},
                   {107, {30}},
                   {109, {1, 1, 0, 0x01, 0x23}},
                   {152, {0x0B, 0xB8, 5, 60, 1}}});
}

IecLineRecordFields iecSerialFields()
{
    IecLineRecordFields f;
    f.number = 2;
    f.kind = 3;
    f.link = 7;
    f.baud = 9600;
    f.stop = 1;
    f.parity = 2;
    f.port = 1;
    f.interfaceCode = 3;
    std::uint8_t n = 0;
    for (std::uint8_t *b : {&f.linkAddrLen, &f.dirBit, &f.comAddrLen, &f.origAddrUsed,
                            &f.causeLen, &f.objAddrLen, &f.nRetry, &f.pollCycle, &f.modemType,
                            &f.pream, &f.txTout, &f.rtsTx, &f.txRts, &f.recallRetry,
                            &f.delayCall, &f.tmaxConn, &f.hangupTmo})
        *b = ++n;
    f.initStr = "ATZ\xC3\xA9";
    f.dialStr = "ATDT12";
    f.hangupMode = 4;
    f.securityProc = 1;
    f.password = "pass";
    f.diagCallCycle = 30;
    f.statusWtt = 1;
    f.dcdPresent = 1;
    f.statusPoint = 0x0123;
    f.giActTermTmo = 3000;
    f.recallDelay = 5;
    f.tmaxCall = 60;
    f.doubleCard = 1;
    return f;
}

// Line 3, IEC 104 (7, 8): the fixed 2 2 2 3, originator address used, 10.0.0.1, partner
// 10.0.0.2, 255.255.255.0 twice, gateway 10.0.0.254 twice, T0..W 30 15 10 20 12 8, GI 10,
// double card.
Bytes iec104Record()
{
    return lineRecord(3, 7, 8,
                  {{4, {2}},
                   {8, {2, 1, 2, 3}},
                   {116, {10, 0, 0, 1, 10, 0, 0, 2, 255, 255, 255, 0, 255, 255, 255, 0}},
                   {132, {10, 0, 0, 254, 10, 0, 0, 254}},
                   {140, {0, 30, 0, 15, 0, 10, 0, 20, 0, 12, 0, 8, 0, 10}},
                   {156, {1}}});
}

IecLineRecordFields iec104Fields()
{
    IecLineRecordFields f;
    f.number = 3;
    f.kind = 7;
    f.link = 8;
    f.port = 2;
    f.comAddrLen = 2;
    f.origAddrUsed = 1;
    f.causeLen = 2;
    f.objAddrLen = 3;
    f.cardIp = 0x0A000001;
    f.partnerIp = 0x0A000002;
    f.netMask = f.netMaskCopy = 0xFFFFFF00;
    f.gateway = f.gatewayCopy = 0x0A0000FE;
    f.timers = {30, 15, 10, 20, 12, 8};
    f.giActTermTmo = 10;
    f.doubleCard = 1;
    return f;
}

IecLineRecordFields readLine(const Bytes &bytes)
{
    platform::ByteReader in(bytes);
    IecLineRecordFields f = IecLineRecordLayout::Read(in);
    EXPECT_EQ(in.remaining(), 0u);
    return f;
}

TEST(IecLineRecordLayout, HandWorkedRecordsReadIntoTheirFieldsAndWriteBackTheSameBytes)
{
    const struct
    {
        const char *name;
        Bytes bytes;
        IecLineRecordFields fields;
    } cases[] = {{"serial", iecSerialRecord(), iecSerialFields()}, {"IEC 104", iec104Record(), iec104Fields()}};
    for (const auto &c : cases) {
        EXPECT_EQ(readLine(c.bytes), c.fields) << c.name;
        platform::ByteWriter out;
        IecLineRecordLayout::Write(out, c.fields);
        EXPECT_EQ(support::toHex(out.data()), support::toHex(c.bytes)) << c.name;
    }
}

TEST(IecLineRecordLayout, ALongerRecordIsReadToItsEndAndTheNextFollows)
{
    Bytes two = iecSerialRecord();
    two[1] = 0x0E; // 270: four bytes past the parameter block
    two.insert(two.begin() + 266, {0xDE, 0xAD, 0xBE, 0xEF});
    const Bytes tcp = iec104Record();
    two.insert(two.end(), tcp.begin(), tcp.end());
    platform::ByteReader in(two);
    EXPECT_EQ(IecLineRecordLayout::Read(in), iecSerialFields());
    EXPECT_EQ(in.offset(), 270u);
    EXPECT_EQ(IecLineRecordLayout::Read(in), iec104Fields());
    EXPECT_EQ(in.remaining(), 0u);
}

TEST(IecLineRecordLayout, AShortLengthOrACutRecordIsRefused)
{
    for (std::uint16_t length : {0, 2, 10, 265}) {
        Bytes r = iecSerialRecord();
        r[0] = static_cast<std::uint8_t>(length >> 8);
        r[1] = static_cast<std::uint8_t>(length);
        platform::ByteReader in(r);
        EXPECT_THROW(IecLineRecordLayout::Read(in), platform::FormatError) << length;
    }
    const Bytes r = iec104Record();
    for (std::size_t n = 0; n < r.size(); ++n) {
        platform::ByteReader in(std::span<const std::uint8_t>(r).first(n));
        EXPECT_THROW(IecLineRecordLayout::Read(in), platform::FormatError) << n;
    }
}

} // namespace
