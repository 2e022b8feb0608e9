// The blob of an MPXL (kind 37) or QRNS (kind 40) card, in both image variants: its fields as
// one plain struct (PexoltBlobFields) and one walk of each record in PexoltBlobLayout.cpp that
// writes the struct and reads it back. dbpush's board compile fills the struct from the plant
// and its restore turns it into rows.
//
// OFFSET           SIZE    FIELD
//    0             14      BoardBlobHeader
//   14              4      "MPXL" or "QRNS"
//   18             30      generic board block, 30-byte form (GenericBoardBlockLayout)
//   48          136 L      line records (ModbusLineRecordLayout; kind 10 Pexolt, 11 QRNS)
//   then        270 S      slave records
//   then                   point sections: code, BE16 count, BE32 byte length, the records;
//                          codes 0, 1, 7, 8, 15, 16 of 12-byte records, 2, 3 of 16-byte ones;
//                          a section of another code is its code byte alone
//
// Slave record: 0 BE16 270, 2 BE16 line number, 4 BE16 slave number (from 1 over the card),
// 6 BE32 point number of the address-alarm point, 10 its WTT, 12 BE16 56, 14 the 56-byte device
// part: 0 SLV_ADDR, 1 QRNS_TYPE, 50 FUN_READ_DIG, 51 FUN_READ_ANA, 52 READ_EXC_REG,
// 53 oscillography flag, 54 BE16 description index; 70-269 zero.
//
// Point record (12): 0 BE16 line, 2 BE16 slave, 4 BE16 BYTE, 6 BE16 POINT_ADDR, 8 BE16 point
// number, 10 0. Measurement record (16): the same, then 10 BE16 DATA_RED, 12 BE16 raw upper
// limit, 14 BE16 raw lower limit.
#pragma once

#include "image/BoardBlob.h"
#include "image/GenericBoardBlockLayout.h"
#include "image/ModbusLineRecordLayout.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace image {

// Every field of the blob as the image holds it; counts and record lengths are the vectors'.
struct PexoltBlobFields
{
    struct Line
    {
        std::uint16_t number = 0, kind = 0;
        ModbusSerialLineFields params;
        bool operator==(const Line &) const = default;
    };
    struct Slave
    {
        std::uint16_t line = 0, number = 0;
        std::uint32_t alarmPoint = 0;
        std::uint8_t alarmWtt = 0;
        std::uint8_t address = 0, qrnsType = 0; // SLV_ADDR, QRNS_TYPE
        std::uint8_t funReadDig = 0, funReadAna = 0, readExcReg = 0;
        std::uint8_t osc = 0;
        std::uint16_t oscIndex = 0;
        bool operator==(const Slave &) const = default;
    };
    struct Point
    {
        std::uint16_t line = 0, slave = 0, byte = 0, address = 0, point = 0;
        // Measurement records only.
        std::uint16_t dataRed = 0, rawUpper = 0, rawLower = 0;
        bool operator==(const Point &) const = default;
    };
    struct Section
    {
        std::uint8_t code = 0;
        std::vector<Point> points; // none in a section of an unknown code
        bool operator==(const Section &) const = default;
    };

    bool qrnsTag = false;
    GenericBoardBlockFields block; // its counts are the vectors' on write
    std::vector<Line> lines;
    std::vector<Slave> slaves;
    std::vector<Section> sections;
    bool operator==(const PexoltBlobFields &) const = default;
};

class PexoltBlobLayout
{
public:
    static constexpr std::string_view kMpxlTag = "MPXL";
    static constexpr std::string_view kQrnsTag = "QRNS";
    static constexpr std::uint16_t kPexoltKind = 10;
    static constexpr std::uint16_t kQrnsKind = 11;
    static constexpr std::uint16_t kSlaveSize = 270;
    static constexpr std::uint16_t kDevicePart = 56;
    static constexpr std::uint16_t kPointSize = 12;
    static constexpr std::uint16_t kMeasureSize = 16;

    // The record size of a section code; nothing for a code the card does not know.
    static std::optional<std::size_t> RecordSize(std::uint8_t code);

    // The whole data of the blob: header of the variant, tag, block, records, sections.
    static std::vector<std::uint8_t> Write(const PexoltBlobFields &fields,
                                           const BoardBlobVariant &variant = BoardBlob::kCurrent);
    // The bytes after the tag (baseOffset: where they start, for the messages); qrnsTag is
    // left false. Every count and length is checked against what remains; line records of a
    // kind other than 10 or 11 are passed over. FormatError on a blob that does not hold.
    static PexoltBlobFields Read(std::span<const std::uint8_t> body, std::size_t baseOffset);
};

} // namespace image
