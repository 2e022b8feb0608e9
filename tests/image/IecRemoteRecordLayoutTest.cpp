// The IEC remote record (front-ends of the IEC 101 and Frenn blobs, relays of the IEC 103
// blob): records worked out by hand read into their fields and write back to the same bytes;
// a short length or a cut record is refused.
#include "image/IecRemoteRecordLayout.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

#include "support/HexCompare.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

using image::IecRemoteRecordFields;
using image::IecRemoteRecordLayout;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A 144-byte record, set byte by byte from offset 0.
Bytes remoteRecord(std::initializer_list<std::pair<std::size_t, std::vector<std::uint8_t>>> at)
{
    Bytes r(144, 0);
    r[1] = 0x90;
    for (const auto &[offset, bytes] : at)
        for (std::size_t i = 0; i < bytes.size(); ++i)
            r[offset + i] = bytes[i];
    return r;
}

// Front-end 3 on line 2, an IEC 104 remote with sub-RTUs, redundant: alarm point 0x0456
// time-tagged, 192.168.1.10 / .11, reconnect 5000, COMM_ADDR 7 / 8, commands 11-15, points
// 21 and 22 (the second time-tagged), cycle 9, SLAVE_INDX 4, flags 0x2C.
Bytes iec104Remote()
{
    return remoteRecord({{2, {0, 2, 0, 3, 0, 0, 0x04, 0x56, 1, 1, 3, 0, 0, 70}},
                         {16, {192, 168, 1, 10, 192, 168, 1, 11, 0, 0, 0x13, 0x88, 0, 7, 0, 8}},
                         {16 + 28, {0, 11, 0, 12, 0, 13, 0, 14, 0, 15, 0, 21, 0, 22, 0, 1, 0, 9}},
                         {16 + 47, {4}},
                         {16 + 69, {0x2C}}});
}

IecRemoteRecordFields remote104Fields()
{
    IecRemoteRecordFields r;
    r.line = 2;
    r.number = 3;
    r.alarmPoint = 0x0456;
    r.alarmWtt = 1;
    r.redundant = 1;
    r.kind = 3;
    r.partLength = 70;
    r.address = 0xC0A8010A;
    r.redundantAddress = 0xC0A8010B;
    r.reconnect = 5000;
    r.commAddr = 7;
    r.redundantCommAddr = 8;
    r.commands = {11, 12, 13, 14, 15};
    r.scanPoint = 21;
    r.testPoint = 22;
    r.testWtt = 1;
    r.cycle = 9;
    r.index = 4;
    r.flags = 0x2C;
    return r;
}

// Front-end 1 on line 1, dial-up: LINK_ADDR 0x01020304, COMM_ADDR 5, call command 0x31, call
// alarm 0x32 time-tagged, RTU_INDX 6, "0039Ü" (Windows-1252 DC), EOI flag 0x80; and relay 2 on
// line 1 of an IEC 103 card with its description 3 (byte 13), TMO_FTRANSF 20.
Bytes dialUpRemote()
{
    return remoteRecord({{2, {0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 2, 0, 0, 70}},
                         {16, {1, 2, 3, 4}},
                         {16 + 12, {0, 5, 0, 0, 0, 0, 0, 0x31, 0, 0, 0, 0x32}},
                         {16 + 44, {1, 0, 0, 6, 0x30, 0x30, 0x33, 0x39, 0xDC}},
                         {16 + 69, {0x80}}});
}

IecRemoteRecordFields dialUpFields()
{
    IecRemoteRecordFields r;
    r.line = 1;
    r.number = 1;
    r.kind = 2;
    r.partLength = 70;
    r.address = 0x01020304;
    r.commAddr = 5;
    r.callCommand = 0x31;
    r.callAlarm = 0x32;
    r.callAlarmWtt = 1;
    r.index = 6;
    r.telephone = "0039\xC3\x9C";
    r.flags = 0x80;
    return r;
}

Bytes relayRecord()
{
    return remoteRecord({{2, {0, 1, 0, 2, 0, 0, 0, 0, 0, 0, 0, 1, 0, 70}},
                         {16, {0, 0, 0, 9}},
                         {16 + 12, {0, 1}},
                         {16 + 24, {0, 0, 0, 3}},
                         {16 + 45, {20, 0, 1}},
                         {16 + 69, {0x81}}});
}

IecRemoteRecordFields relayFields()
{
    IecRemoteRecordFields r;
    r.line = 1;
    r.number = 2;
    r.described = 1;
    r.partLength = 70;
    r.address = 9;
    r.commAddr = 1;
    r.description = 3;
    r.cycle = 20;
    r.index = 1;
    r.flags = 0x81;
    return r;
}

TEST(IecRemoteRecordLayout, HandWorkedRecordsReadIntoTheirFieldsAndWriteBackTheSameBytes)
{
    const struct
    {
        const char *name;
        Bytes bytes;
        IecRemoteRecordFields fields;
    } cases[] = {{"IEC 104", iec104Remote(), remote104Fields()},
                 {"dial-up", dialUpRemote(), dialUpFields()},
                 {"IEC 103 relay", relayRecord(), relayFields()},
                 {"no part", remoteRecord({{2, {0, 4, 0, 5}}}), [] {
                      IecRemoteRecordFields r;
                      r.line = 4;
                      r.number = 5;
                      return r;
                  }()}};
    for (const auto &c : cases) {
        platform::ByteReader in(c.bytes);
        EXPECT_EQ(IecRemoteRecordLayout::Read(in, "front-end"), c.fields) << c.name;
        EXPECT_EQ(in.remaining(), 0u) << c.name;
        platform::ByteWriter out;
        IecRemoteRecordLayout::Write(out, c.fields);
        EXPECT_EQ(support::toHex(out.data()), support::toHex(c.bytes)) << c.name;
    }
}

TEST(IecRemoteRecordLayout, ALongerRecordIsReadToItsEndAndTheNextFollows)
{
    Bytes two = iec104Remote();
    two[1] = 0x92; // 146
    two.insert(two.begin() + 144, {0xAB, 0xCD});
    const Bytes relay = relayRecord();
    two.insert(two.end(), relay.begin(), relay.end());
    platform::ByteReader in(two);
    EXPECT_EQ(IecRemoteRecordLayout::Read(in, "front-end"), remote104Fields());
    EXPECT_EQ(in.offset(), 146u);
    EXPECT_EQ(IecRemoteRecordLayout::Read(in, "relay"), relayFields());
    EXPECT_EQ(in.remaining(), 0u);
}

TEST(IecRemoteRecordLayout, AShortLengthOrACutRecordIsRefused)
{
    for (std::uint16_t length : {0, 2, 16, 143}) {
        Bytes r = relayRecord();
        r[0] = static_cast<std::uint8_t>(length >> 8);
        r[1] = static_cast<std::uint8_t>(length);
        platform::ByteReader in(r);
        try {
            IecRemoteRecordLayout::Read(in, "relay");
            ADD_FAILURE() << length;
        } catch (const platform::FormatError &e) {
            EXPECT_NE(std::string(e.what()).find("relay record length"), std::string::npos)
                << e.what();
        }
    }
    const Bytes r = iec104Remote();
    for (std::size_t n = 0; n < r.size(); ++n) {
        platform::ByteReader in(std::span<const std::uint8_t>(r).first(n));
        EXPECT_THROW(IecRemoteRecordLayout::Read(in, "front-end"), platform::FormatError) << n;
    }
}

} // namespace
