// The blobs of the Modbus serial cards ("MDBS" kind 23, "MDBD" kind 24) and of the
// Modbus-over-Ethernet cards ("METH" kind 44, "METD" kind 45), in both image variants: their
// fields as one plain struct (ModbusBlobFields), their named offsets, and one walk of each
// record in ModbusBlobLayout.cpp that writes the struct and reads it back. dbpush's board
// compile fills the struct from the plant and its restore turns it into rows; treebridge's
// standard Modbus card fills it from the XML.
//
// OFFSET           SIZE    FIELD
//    0             14      BoardBlobHeader
//   14              4      tag
//   18             34      generic board block (GenericBoardBlockLayout)
//   52          136 L      line records (ModbusLineRecordLayout)
//   then         18 S      slave records (Ethernet card: 22 S)
//   then         12 P      poll table (its byte size in the block)
//   then                   the point sections
//
// Slave record, serial card: 0 BE16 18, 2 BE16 line number, 4 BE16 slave number (from 1 over
// the card), 6 BE32 point number of the address-alarm point, 10 its WTT, 12 SLV_ADDR, 13 poll
// entry count, 14 bit 0 READ_EXC_REG, bit 1 DISABLE_EXC_REPLY, 16 BE16 index of the first poll
// entry. Ethernet card: 0 BE16 22, 2, 4 as above, 6 REM_IP_ADDR (4 bytes), 10 BE32 alarm point,
// 14 WTT, 16 SLV_ADDR, 17 entry count, 18 READ_EXC_REG, 20 BE16 first entry.
//
// Poll entry: 0 point kind (1 single, 2 double, 4 measurement, 6 short float: two registers,
// 101 set point, 102 bitstring output), 1 function code, 2 BE16 first register, 4 BE16 last
// register, 6 BE16 register count, 8 four zero bytes.
//
// Point section: 1 byte kind, BE16 record count, BE32 record bytes, then the records; a kind
// the card does not know is its kind byte alone. Kinds: 0, 1 (single points), 15, 16
// (bitstrings), 10 (single commands), 12 (bitstring outputs): point records; 13, 14 (double
// points): double records; 2, 3 (measurements), 11 (set points): measure records; 22, 23
// (short floats, serial card only): float records. Every record starts with BE16 line number,
// BE16 slave number; then by record:
//   point   (12)  4 BE16 read word, 6 BE16 POINT_ADDR, 8 BE16 point number, 10 0
//   double  (18)  4 read word, 6 POINT_ADDR, 8 second read word, 10 POINT_ADDR_2, 12 point
//                 number, 14 NEGATO, 15 0, 16 BE16 filter time
//   measure (24)  4 read word, 6 POINT_ADDR, 8 point number, 10 DATA_RED, 12 scale marker,
//                 14 16 18 20 the four threshold words, 22 threshold and state bits, 23 0
//   float   (40)  4 read word, 6 POINT_ADDR, 8 point number, 10 14 18 three big-endian floats
//                 (TMSF_DATA_RED, TMA_Isteresi, TMSF_SupZeroVal), 22 26 30 34 the four
//                 thresholds, 38 bits as above, 39 0
#pragma once

#include "image/BoardBlob.h"
#include "image/GenericBoardBlockLayout.h"
#include "image/ModbusLineRecordLayout.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace image {

// Every field of the blob as the image holds it; counts and record lengths are the vectors'
// (the block's count words are written from them).
struct ModbusBlobFields
{
    struct Line
    {
        std::uint16_t number = 0;
        std::uint16_t kind = 8;
        ModbusSerialLineFields serial; // every kind but the Ethernet card's TCP kind
        ModbusTcpLineFields tcp;       // kind ModbusLineRecordLayout::kTcpKind
        bool operator==(const Line &) const = default;
    };
    struct Slave
    {
        std::uint16_t line = 0, number = 0;
        std::uint32_t remoteIp = 0; // Ethernet card only
        std::uint32_t alarmPoint = 0;
        std::uint8_t alarmWtt = 0;
        std::uint8_t address = 0; // SLV_ADDR
        std::uint8_t entryCount = 0;
        std::uint8_t flags = 0;
        std::uint16_t firstEntry = 0;
        bool operator==(const Slave &) const = default;
    };
    struct PollEntry
    {
        std::uint8_t kind = 0, function = 0;
        std::uint16_t first = 0, last = 0, count = 0;
        bool operator==(const PollEntry &) const = default;
    };
    struct Point
    {
        std::uint16_t line = 0, slave = 0, read = 0, address = 0, point = 0;
        bool operator==(const Point &) const = default;
    };
    struct DoublePoint
    {
        std::uint16_t line = 0, slave = 0, read = 0, address = 0, read2 = 0, address2 = 0,
                      point = 0;
        std::uint8_t negato = 0;
        std::uint16_t filter = 0;
        bool operator==(const DoublePoint &) const = default;
    };
    struct Measure
    {
        std::uint16_t line = 0, slave = 0, read = 0, address = 0, point = 0, dataRed = 0, scale = 0;
        std::array<std::uint16_t, 4> thresholds{};
        std::uint8_t bits = 0;
        bool operator==(const Measure &) const = default;
    };
    struct FloatMeasure
    {
        std::uint16_t line = 0, slave = 0, read = 0, address = 0, point = 0;
        float dataRed = 0, hysteresis = 0, zeroValue = 0;
        std::array<float, 4> thresholds{};
        std::uint8_t bits = 0;
        bool operator==(const FloatMeasure &) const = default;
    };
    // The records are in the vector of the kind's record (ModbusBlobLayout::RecordOf).
    struct PointSection
    {
        std::uint8_t kind = 0;
        std::vector<Point> points;
        std::vector<DoublePoint> doubles;
        std::vector<Measure> measures;
        std::vector<FloatMeasure> floats;
        bool operator==(const PointSection &) const = default;
    };

    bool ethernet = false, doubleCard = false; // the tag
    GenericBoardBlockFields block;
    std::vector<Line> lines;
    std::vector<Slave> slaves;
    std::vector<PollEntry> poll;
    std::vector<PointSection> sections;
    bool operator==(const ModbusBlobFields &) const = default;
};

class ModbusBlobLayout
{
public:
    // The block, counted from the start of the blob's data.
    static constexpr std::size_t kBlockAt = BoardBlob::kHeaderSize + 4;
    static constexpr std::uint16_t kSlaveSize = 18;
    static constexpr std::uint16_t kEthernetSlaveSize = 22;
    static constexpr std::uint16_t kPollEntrySize = 12;

    enum class Record { None, Point, Double, Measure, Float };
    // The record of a section kind on the card; None: a kind the card does not know.
    static Record RecordOf(std::uint8_t kind, bool ethernet);
    static std::uint16_t SizeOf(Record r);
    static std::string_view Tag(bool ethernet, bool doubleCard);

    // The whole data of the blob: header of the variant, tag, block, records, sections.
    static std::vector<std::uint8_t> Write(const ModbusBlobFields &fields,
                                           const BoardBlobVariant &variant = BoardBlob::kCurrent);
    // The bytes after the tag, as the board restore hands them (baseOffset: where they start,
    // for the messages). Every count, length and poll entry range is checked against what
    // remains; line records of a kind the card does not know are passed over. FormatError on
    // a blob that does not hold.
    static ModbusBlobFields Read(std::span<const std::uint8_t> body, std::size_t baseOffset,
                                 bool ethernet, bool doubleCard);
};

} // namespace image
