// The blob of a Marlux card (kind 25, tag "ATSD"; no header and no board block): its fields as
// one plain struct (MarluxBlobFields) and one walk of each record in MarluxBlobLayout.cpp that
// writes the struct and reads it back. dbpush's board compile fills the struct from the plant
// and its restore turns it into rows.
//
// OFFSET   SIZE  FIELD
//    0      4    "ATSD"
//    4     20    diagnostic-point block: BE16 20, then 4 x (1 present, [1 zero only for the
//                first], BE16 point number, 1 time tag), 1 zero
//   24      L    BE16 line count, then 134-byte line records: BE16 line number, BE16 kind (8),
//                BE16 128, the Modbus line body below (the rest 0)
//   24+L    S    BE16 slave count, then 268-byte slave records: BE16 line number, BE16 slave
//                number, BE32 point number of the address-alarm point, its time tag, 0,
//                BE16 body length (56 or 0), the Marlux slave body below (the rest 0)
//   24+L+S  P    BE16 point section count, then sections: code, BE16 record count, BE32 record
//                bytes, the records
//
// Modbus line body (128; also the Modbus P/B line, which leaves DATA_RED 0):
//    0 LINE_Elkan  1 0  2 BE16 BAUD  4 DATA (1; the XML converter's Modbus P/B lines 0)  5 STOP  6 PARITY  7 SER_TYPE  8 END_CH  9 TMO_CH
//   10 PORTANTE  11 PREAMBLE  12 RTS_TX  13 TX_RTS  14 TMO_RX  15 RETRY  16 TMO_RETRY
//   17 TIPO_SLAVE  18 BE16 POLL  20 STATUS_WORD  22 SP_EV_BUFFER  24 DP_EV_BUFFER
//   26 RCE_BUFFER  28 TMO_SEND (BE16 each)  30 POLL_MIS  31 DATA_RED  32 BACKUP  33-127 0
//
// Marlux slave body (56): 0 SLAVE_ADDR, 1 SLV_ADDR_BCK, 2 item count n, 3 0, 4 up to eight
// range items (BE16 kind, low, high), 52 FUN_READ_DIG, 53 FUN_READ_ANA, 54 READ_EXC_REG, 55 0.
//
// Point records by the section's code: register (10; codes 0, 1, 7, 8, 10, 11, 13, 14) BE16
// line, BE16 slave, BE16 POINT_ADDR, 6 PT_BIT, 7 0, BE16 point number; measurement (12; codes
// 2, 3) the same and 10 BE16 DATARED.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace platform {
class ByteReader;
class ByteWriter;
} // namespace platform

namespace image {

// Every field of the blob as the image holds it; counts are the vectors'.
struct MarluxBlobFields
{
    struct DiagEntry
    {
        std::uint8_t present = 0;
        std::uint16_t point = 0;
        std::uint8_t wtt = 0;
        bool operator==(const DiagEntry &) const = default;
    };
    // The Modbus line body.
    struct Line
    {
        std::uint16_t number = 0, kind = 8;
        std::int8_t port = 0; // LINE_Elkan
        std::uint16_t baud = 0;
        std::int8_t data = 1;
        std::int8_t stop = 0, parity = 0, serType = 0;
        std::int8_t endCh = 0, tmoCh = 0, portante = 0, preamble = 0, rtsTx = 0, txRts = 0;
        std::int8_t tmoRx = 0, retry = 0, tmoRetry = 0;
        std::uint8_t tipoSlave = 0;
        std::uint16_t poll = 0, statusWord = 0, spEvBuffer = 0, dpEvBuffer = 0, rceBuffer = 0,
                      tmoSend = 0;
        std::uint8_t pollMis = 0, dataRed = 0, backup = 0;
        bool operator==(const Line &) const = default;
    };
    struct Range
    {
        std::uint16_t kind = 0, low = 0, high = 0;
        bool operator==(const Range &) const = default;
    };
    struct Slave
    {
        std::uint16_t line = 0, number = 0;
        std::uint32_t alarmPoint = 0;
        std::uint8_t alarmWtt = 0;
        std::uint8_t address = 0;  // the body's first byte, also read when it has no body
        bool marluxBody = false;   // the 56-byte body; any other length than 0 is read as it
        std::uint8_t addressBackup = 0;
        std::vector<Range> ranges;
        std::uint8_t funReadDig = 0, funReadAna = 0, readExcReg = 0;
        bool operator==(const Slave &) const = default;
    };
    struct Point
    {
        std::uint16_t line = 0, slave = 0, address = 0;
        std::uint8_t bit = 0;
        std::uint16_t number = 0;
        std::uint16_t dataRed = 0; // measurement
        bool operator==(const Point &) const = default;
    };
    struct PointSection
    {
        std::uint8_t code = 0;
        std::vector<Point> points;
        bool operator==(const PointSection &) const = default;
    };

    // TIPOGUASTO 1000 this card, 1000 next slot, 1001 this card, 1001 next slot.
    std::array<DiagEntry, 4> diag{};
    std::vector<Line> lines;
    std::vector<Slave> slaves;
    std::vector<PointSection> sections;
    bool operator==(const MarluxBlobFields &) const = default;
};

class MarluxBlobLayout
{
public:
    static constexpr std::string_view kTag = "ATSD";
    static constexpr std::uint16_t kDiagBlock = 20;
    static constexpr std::uint16_t kLineRecord = 134;
    static constexpr std::uint16_t kLineBody = 128;
    static constexpr std::uint16_t kLineKind = 8;
    static constexpr std::uint16_t kSlaveRecord = 268;
    static constexpr std::uint16_t kSlaveBody = 56;
    static constexpr std::size_t kRangeSlots = 8;

    // The record size of a point section's code; 0 for a code the card does not know.
    static std::size_t RecordSize(std::uint8_t code);

    // The whole blob: tag, diagnostic block, lines, slaves, point sections.
    // std::invalid_argument for a section of an unknown code or a slave of more than 8 ranges:
    // the caller keeps to the card.
    static std::vector<std::uint8_t> Write(const MarluxBlobFields &fields);
    // The bytes after the tag (baseOffset: where they start, for the messages). Every count is
    // checked against what remains. FormatError on a blob that does not hold or a point section
    // of an unknown code.
    static MarluxBlobFields Read(std::span<const std::uint8_t> body, std::size_t baseOffset);

    // The pieces the Modbus P/B blob shares. The diagnostic block with its length word;
    // FormatError for another length than 20 or a cut block.
    using Diag = std::array<MarluxBlobFields::DiagEntry, 4>;
    static void WriteDiagBlock(platform::ByteWriter &out, const Diag &diag);
    static Diag ReadDiagBlock(platform::ByteReader &in);
    // The line section: count, then 134-byte records of the Modbus line body; every record is
    // read as that body, whatever its kind.
    static void WriteLines(platform::ByteWriter &out,
                           const std::vector<MarluxBlobFields::Line> &lines);
    static std::vector<MarluxBlobFields::Line> ReadLines(platform::ByteReader &in);

    // The fields of the Modbus line body alone (its first 33 bytes; the rest of the 128 is 0).
    static void WriteLineBody(platform::ByteWriter &out, const MarluxBlobFields::Line &line);
    // Reads the body's fields into line (number and kind stay as they are).
    static void ReadLineBody(platform::ByteReader &body, MarluxBlobFields::Line &line);
};

} // namespace image
