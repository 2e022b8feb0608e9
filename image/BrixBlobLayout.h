// The blob of a BRIX/BRAX card (kind 5, tag "BRIX"; no header and no board block): its fields
// as one plain struct (BrixBlobFields) and one walk of each record in BrixBlobLayout.cpp that
// writes the struct and reads it back. dbpush's board compile fills the struct from the plant
// and its restore turns it into rows; treebridge fills its lines from the XML.
//
// OFFSET  SIZE   FIELD
//    0     4     "BRIX"
//    4     2     line count L, then L line records of 134 bytes:
//                0 BE16 line number, 2 BE16 kind (1 BRIX master, 2 BRAX slave, 3 BRAX master,
//                4 BRIX slave), 4 BE16 128, 6 the 128-byte body (the rest 0)
//    then  2     slave count S, then S slave records of 268 bytes:
//                0 BE16 line number, 2 BE16 slave number, 4 BE32 point number of the slave's
//                address-alarm point, 8 its time tag, 10 BE16 body length (124 or 0), 12 body
//    then  2     point section count P (BE16), then P sections: code, BE16 record count,
//                BE32 record bytes, the records
//
// Line body:
//    0  2  BAUD      2  1 STOP      3  1 PARITY     4  1 LINE_Elkan
//    5  1  masters: backup port (LINE_Elkan + 1) or 255; slaves: SER_TYPE
//    6  1  masters: SER_TYPE; BRIX slave: 1
//    7  1  BRAX slave: 254; BRIX slave: LOC_ADDR
//    8  2  masters: POLL_CYC
//
// BRIX slave body (124):
//    0  1  0
//    1  1  slave address (SLAVE_ADDR when 1..63, else 254)
//    2  2  number of ranges n (at most 20)
//    4 120 20 slots of BE16 range kind, first and last POINT_ADDR
//
// Point records (head: BE16 line, BE16 slave, BE16 COMM_ADDR, BE32 POINT_ADDR, BE16 point
// number), by the section's code:
//   point     (14) codes 4, 5, 9, 10, 12, 15..18: 12 0, 13 0
//   negated   (14) codes 0, 1: 12 NEGATO, 13 0
//   double    (22) codes 13, 14: 12 NEGATO, 14 BE16 TMO_FILT x 1000, 16 BE16 COMM_ADDR,
//                  18 BE32 POINT_ADDR_2
//   counter   (14) codes 7, 8: 12 BE16 FREEZE_TIME
//   measure   (18) codes 2, 3, 6: 12 BE16 half span, 14 BE16 mid value, 16 BE16 DATA_RED
//   set point (18) code 11: as measure with 16 0
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace image {

// Every field of the blob as the image holds it; counts are the vectors'.
struct BrixBlobFields
{
    struct Line
    {
        std::uint16_t number = 0;
        std::uint16_t kind = 0;
        std::uint16_t baud = 0;
        std::int8_t stop = 0, parity = 0, port = 0;
        std::uint8_t backupPort = 255; // masters
        std::int8_t serType = 0;
        std::uint8_t localAddress = 0; // BRIX slave
        std::uint16_t pollCycle = 0;   // masters
        bool operator==(const Line &) const = default;
    };
    struct Range
    {
        std::uint16_t kind = 0, first = 0, last = 0;
        bool operator==(const Range &) const = default;
    };
    struct Slave
    {
        std::uint16_t line = 0, number = 0;
        std::uint32_t alarmPoint = 0;
        std::uint8_t alarmWtt = 0;
        bool brixBody = false; // the 124-byte body of a slave on a master line
        std::uint8_t address = 0;
        std::vector<Range> ranges;
        bool operator==(const Slave &) const = default;
    };
    struct Point
    {
        std::uint16_t line = 0, slave = 0, commonAddress = 0;
        std::uint32_t address = 0;
        std::uint16_t number = 0;
        std::uint8_t negated = 0;                      // negated, double
        std::uint16_t filter = 0, commonAddress2 = 0;  // double
        std::uint32_t address2 = 0;                    // double
        std::uint16_t freezeTime = 0;                  // counter
        std::int16_t halfSpan = 0, mid = 0;            // measure, set point
        std::uint16_t dataRed = 0;                     // measure
        bool operator==(const Point &) const = default;
    };
    struct PointSection
    {
        std::uint8_t code = 0;
        std::vector<Point> points;
        bool operator==(const PointSection &) const = default;
    };

    std::vector<Line> lines;
    std::vector<Slave> slaves;
    std::vector<PointSection> sections;
    bool operator==(const BrixBlobFields &) const = default;
};

class BrixBlobLayout
{
public:
    static constexpr std::string_view kTag = "BRIX";
    static constexpr std::uint16_t kLineRecord = 134;
    static constexpr std::uint16_t kLineBody = 128;
    static constexpr std::uint16_t kSlaveRecord = 268;
    static constexpr std::uint16_t kSlaveBody = 124;
    static constexpr std::size_t kRangeSlots = 20;

    enum class Form { Point, Negated, Double, Counter, Measure, SetPoint };
    // The record form of a point section's code; nullopt for a code the card does not know.
    static std::optional<Form> FormOf(std::uint8_t code);
    static std::size_t RecordSize(Form form);

    // The whole blob: tag, lines, slaves, point sections. std::invalid_argument for a section
    // of an unknown code or a slave of more than 20 ranges: the caller keeps to the card.
    static std::vector<std::uint8_t> Write(const BrixBlobFields &fields);
    // The bytes after the tag (baseOffset: where they start, for the messages). Every count is
    // checked against what remains; line records of a kind other than 1..4 are passed over.
    // FormatError on a blob that does not hold or a point section of an unknown code.
    static BrixBlobFields Read(std::span<const std::uint8_t> body, std::size_t baseOffset);
};

} // namespace image
