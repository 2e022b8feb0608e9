// The 136-byte line record of the Modbus serial, Modbus-over-Ethernet, MPXL and QRNS blobs, in
// both image variants: the fields of its two parameter forms as plain structs, its write and
// read. dbpush's board compile and treebridge's Modbus card fill the structs and write them.
//
// OFFSET SIZE  FIELD
//    0     2   BE16 136, the record length
//    2     2   BE16 line number on the card, from 1
//    4     2   BE16 line kind: Modbus serial card 8; Ethernet card 8 master, 9 slave, 10 Modbus
//              TCP; MPXL and QRNS cards 10 Pexolt (TYPE 19), 11 QRNS (TYPE 20)
//    6     2   BE16 128, the parameter block length
//    8   128   parameter block, serial or TCP form
//
// Serial form (offsets in the block): 0 LINE_Elkan, 2 BE16 BAUD, 4 DATA, 5 STOP, 6 PARITY,
// 7 interface code (SER_TYPE 0 -> 1, 1 -> 3, 2 -> 5, other -> 0), 8 END_CH, 9 TMO_CH,
// 10 PORTANTE, 11 PREAMBLE, 12 BE16 RTS_TX, 14 BE16 TX_RTS, 16 TMO_RX, 17 RETRY, 18 TMO_RETRY,
// 19 TIPO_SLAVE, 20 BE16 POLL, 22 BE16 STATUS_WORD, 24 BE16 SP_EV_BUFFER, 26 BE16
// DP_EV_BUFFER, 28 BE16 RCE_BUFFER, 30 BE16 TMO_SEND, 32 POLL_MIS, 34 BACKUP.
//
// TCP form: 0 card IP, 4 companion card IP (double card), 8 net mask, 12 gateway, 16 TMO_RX,
// 17 RETRY, 18 TMO_RETRY, 20 BE16 POLL.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {
class ByteReader;
class ByteWriter;
} // namespace platform

namespace image {

struct ModbusSerialLineFields
{
    std::int8_t port = 0; // LINE_Elkan
    std::uint16_t baud = 0;
    std::int8_t data = 0, stop = 0, parity = 0;
    std::uint8_t interfaceCode = 0;
    std::int8_t endCh = 0, tmoCh = 0, portante = 0, preamble = 0;
    std::uint16_t rtsTx = 0, txRts = 0;
    std::int8_t tmoRx = 0, retry = 0, tmoRetry = 0;
    std::uint8_t tipoSlave = 0;
    std::uint16_t poll = 0;
    // STATUS_WORD, SP_EV_BUFFER, DP_EV_BUFFER, RCE_BUFFER, TMO_SEND
    std::array<std::uint16_t, 5> words{};
    std::uint8_t pollMis = 0, backup = 0;
    bool operator==(const ModbusSerialLineFields &) const = default;
};

struct ModbusTcpLineFields
{
    std::uint32_t cardIp = 0, companionIp = 0, netMask = 0, gateway = 0;
    std::int8_t tmoRx = 0, retry = 0;
    std::uint8_t tmoRetry = 0;
    std::uint16_t poll = 0;
    bool operator==(const ModbusTcpLineFields &) const = default;
};

class ModbusLineRecordLayout
{
public:
    static constexpr std::uint16_t kSize = 136;
    static constexpr std::uint16_t kParams = 128;
    static constexpr std::uint16_t kTcpKind = 10;

    // The whole record: head, then the parameter block padded to 128 bytes.
    static void WriteSerial(platform::ByteWriter &out, std::uint16_t number, std::uint16_t kind,
                            const ModbusSerialLineFields &fields);
    static void WriteTcp(platform::ByteWriter &out, std::uint16_t number,
                         const ModbusTcpLineFields &fields);

    // A parameter block (the 128 bytes after the head); FormatError when cut short.
    static ModbusSerialLineFields ReadSerial(platform::ByteReader &params);
    static ModbusTcpLineFields ReadTcp(platform::ByteReader &params);
};

} // namespace image
