// The Modbus line record in its serial and TCP forms: records worked out by hand read into
// their fields and write back to the same bytes; a cut parameter block is refused.
#include "image/ModbusLineRecordLayout.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

#include "support/HexCompare.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

using image::ModbusLineRecordLayout;
using image::ModbusSerialLineFields;
using image::ModbusTcpLineFields;
using support::fromHex;

namespace {

std::string zeros(std::size_t n)
{
    std::string out;
    for (std::size_t i = 0; i < n; ++i)
        out += " 00";
    return out;
}

// Line 2 of kind 8: port B, 9600, 8 data, 1 stop, even, RS485 (3), end 13, idle 5, carrier 1,
// preamble -1, 3/4, time-out 6, 2 retries, 1, slave, POLL 5, STATUS_WORD unused (-1),
// SP_EV_BUFFER 2000, TMO_SEND 40, POLL_MIS 7, BACKUP 1.
const std::string kSerial = "00 88 00 02 00 08 00 80"
                            "01 00 25 80 08 01 02 03 0D 05 01 FF 00 03 00 04 06 02 01 01 00 05"
                            "FF FF 07 D0 00 00 00 00 00 28 07 00 01" +
                            zeros(128 - 35);

// Line 3, Modbus TCP (10): 10.0.0.1, companion 10.0.0.2, 255.255.255.0, gateway 10.0.0.254,
// time-out 50, 3 retries, 1, POLL 100.
const std::string kTcp = "00 88 00 03 00 0A 00 80"
                         "0A 00 00 01 0A 00 00 02 FF FF FF 00 0A 00 00 FE 32 03 01 00 00 64" +
                         zeros(128 - 22);

ModbusSerialLineFields serialFields()
{
    ModbusSerialLineFields f;
    f.port = 1;
    f.baud = 9600;
    f.data = 8;
    f.stop = 1;
    f.parity = 2;
    f.interfaceCode = 3;
    f.endCh = 13;
    f.tmoCh = 5;
    f.portante = 1;
    f.preamble = -1;
    f.rtsTx = 3;
    f.txRts = 4;
    f.tmoRx = 6;
    f.retry = 2;
    f.tmoRetry = 1;
    f.tipoSlave = 1;
    f.poll = 5;
    f.words = {0xFFFF, 2000, 0, 0, 40};
    f.pollMis = 7;
    f.backup = 1;
    return f;
}

// The parameter block of a whole record.
platform::ByteReader paramsOf(const std::vector<std::uint8_t> &record)
{
    return platform::ByteReader(std::span(record).subspan(8), 8);
}

TEST(ModbusLineRecordLayout, HandWorkedRecordsReadIntoTheirFieldsAndWriteBackTheSameBytes)
{
    const std::vector<std::uint8_t> serial = fromHex(kSerial);
    ASSERT_EQ(serial.size(), ModbusLineRecordLayout::kSize);
    platform::ByteReader s = paramsOf(serial);
    EXPECT_EQ(ModbusLineRecordLayout::ReadSerial(s), serialFields());
    platform::ByteWriter out;
    ModbusLineRecordLayout::WriteSerial(out, 2, 8, serialFields());
    EXPECT_TRUE(support::sameBytes(kSerial, out.data()));

    const std::vector<std::uint8_t> tcp = fromHex(kTcp);
    ASSERT_EQ(tcp.size(), ModbusLineRecordLayout::kSize);
    platform::ByteReader t = paramsOf(tcp);
    const ModbusTcpLineFields expected{0x0A000001, 0x0A000002, 0xFFFFFF00, 0x0A0000FE,
                                       50,         3,          1,          100};
    EXPECT_EQ(ModbusLineRecordLayout::ReadTcp(t), expected);
    platform::ByteWriter tcpOut;
    ModbusLineRecordLayout::WriteTcp(tcpOut, 3, expected);
    EXPECT_TRUE(support::sameBytes(kTcp, tcpOut.data()));
}

// The TCP form at the ends of its fields: signed and unsigned bytes, the top bits of the
// addresses and the polling word all come back as written, at their offsets.
TEST(ModbusLineRecordLayout, TcpRecordsRoundTripAtTheEndsOfTheirFields)
{
    const struct
    {
        const char *what;
        ModbusTcpLineFields fields;
        std::string params; // the block's first 22 bytes
    } cases[] = {
        {"zero", {}, zeros(22)},
        {"top", {0xFFFFFFFF, 0x80000001, 0xFFFFFFFE, 0x7FFFFFFF, -1, -128, 255, 0xFFFF},
         "FF FF FF FF 80 00 00 01 FF FF FF FE 7F FF FF FF FF 80 FF 00 FF FF"},
        {"mixed", {0xC0A80001, 0, 0xFFFF0000, 0xC0A800FE, 127, 1, 128, 0x8000},
         "C0 A8 00 01 00 00 00 00 FF FF 00 00 C0 A8 00 FE 7F 01 80 00 80 00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string record = "00 88 00 07 00 0A 00 80 " + c.params + zeros(128 - 22);
        platform::ByteWriter out;
        ModbusLineRecordLayout::WriteTcp(out, 7, c.fields);
        EXPECT_TRUE(support::sameBytes(record, out.data()));
        const std::vector<std::uint8_t> bytes = fromHex(record);
        platform::ByteReader in = paramsOf(bytes);
        EXPECT_EQ(ModbusLineRecordLayout::ReadTcp(in), c.fields);
        EXPECT_EQ(in.offset(), 8u + 22);
    }
}

TEST(ModbusLineRecordLayout, ACutParameterBlockIsRefused)
{
    const std::vector<std::uint8_t> serial = fromHex(kSerial);
    const std::vector<std::uint8_t> tcp = fromHex(kTcp);
    for (std::size_t n = 0; n < 35; ++n) {
        platform::ByteReader in(std::span<const std::uint8_t>(serial).subspan(8, n), 8);
        EXPECT_THROW(ModbusLineRecordLayout::ReadSerial(in), platform::FormatError) << n;
    }
    for (std::size_t n = 0; n < 22; ++n) {
        platform::ByteReader in(std::span<const std::uint8_t>(tcp).subspan(8, n), 8);
        EXPECT_THROW(ModbusLineRecordLayout::ReadTcp(in), platform::FormatError) << n;
    }
}

} // namespace
