// The blob of the Modbus P/B (DCS) cards (kinds 21 "MODP" and 20 "MODB"; no header and no
// board block): its fields as one plain struct (ModbusDcsBlobFields) and one walk of each
// record that writes it and reads it back. dbpush's board compile fills the struct from the
// plant and its restore turns it into rows; treebridge's Modbus DCS card fills it from the XML.
//
// OFFSET   SIZE  FIELD
//    0      4    "MODP" or "MODB"
//    4     20    diagnostic-point block (MarluxBlobLayout)
//   24      L    BE16 line count, then 134-byte line records: BE16 line number, BE16 kind (8),
//                BE16 128, the Modbus line body (MarluxBlobLayout; DATA_RED 0)
//   24+L    S    BE16 slave count, then the 268-byte slave records below
//   24+L+S  P    BE16 point section count (16), then sections: code, BE16 record count, BE32
//                record bytes, 14-byte point records
// The older variant, as the XML converter writes it, puts the slave count after the slave
// records and a zero word after it, and its point part is the section count alone.
//
// Slave record (268): 0 BE16 line number, 2 BE16 slave number, 4 BE32 point number of the
// slave's address-alarm point, 8 its time tag, 10 BE16 body length (50 or 0), 12 body, the
// rest 0.
// Body (50): 0 SLAVE_ADDR, 1 range count n, 2 up to eight ranges of BE16 kind, low, high
// (kinds 1 MSP, 2 MDP, 3 MBO, 4 MME, 5 MIT, 100 CSC, 102 CBO, 101 CSE).
// Point record (14): 0 BE16 line, 2 BE16 slave, 4 BE16 POINT_ADDR, 6 BE16 BYTE (single and
// double points), 8 BE16 point number, 10 NEGATO (single and double points), 11-13 0.
#pragma once

#include "image/BoardBlob.h"
#include "image/MarluxBlobLayout.h"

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

struct ModbusDcsSlaveFields
{
    struct Range
    {
        std::uint16_t kind = 0, low = 0, high = 0;
        bool operator==(const Range &) const = default;
    };
    std::uint16_t line = 0, number = 0;
    std::uint32_t alarmPoint = 0;
    std::uint8_t alarmWtt = 0;
    bool body = false;         // a slave of a Modbus line carries the 50-byte body
    std::uint8_t address = 0;  // SLAVE_ADDR, also read when there is no body
    std::vector<Range> ranges; // at most 8
    bool operator==(const ModbusDcsSlaveFields &) const = default;
};

struct ModbusDcsPointFields
{
    std::uint16_t line = 0, slave = 0, address = 0;
    std::uint16_t byte = 0; // single and double points
    std::uint16_t number = 0;
    std::uint8_t negated = 0; // single and double points
    bool operator==(const ModbusDcsPointFields &) const = default;
};

// Every field of the blob as the image holds it; counts are the vectors'.
struct ModbusDcsBlobFields
{
    struct PointSection
    {
        std::uint8_t code = 0;
        std::vector<ModbusDcsPointFields> points;
        bool operator==(const PointSection &) const = default;
    };

    bool doubleCard = false; // "MODP", else "MODB"
    // TIPOGUASTO 1000 this card, 1000 next slot, 1001 this card, 1001 next slot.
    MarluxBlobLayout::Diag diag{};
    // Kind 8 is the Modbus line; a line of another kind is read as the same body.
    std::vector<MarluxBlobFields::Line> lines;
    std::vector<ModbusDcsSlaveFields> slaves;
    std::vector<PointSection> sections;
    bool operator==(const ModbusDcsBlobFields &) const = default;
};

class ModbusDcsBlobLayout
{
public:
    static constexpr std::uint16_t kLineKind = MarluxBlobLayout::kLineKind;
    static constexpr std::uint16_t kSlaveRecord = 268;
    static constexpr std::uint16_t kSlaveBody = 50;
    static constexpr std::size_t kRanges = 8;
    // Range count in the slave record.
    static constexpr std::size_t kRangeCount = 13;
    static constexpr std::uint16_t kPointRecord = 14;
    // The point section codes in blob order; the blob knows no other.
    static constexpr std::array<std::uint8_t, 16> kSectionCodes = {0, 1, 15, 16, 13, 14, 2, 3,
                                                                   4, 5, 6,  7,  8,  10, 11, 12};

    static std::string_view Tag(bool doubleCard);

    // The whole blob: tag, diagnostic block, lines, slaves, point sections, in the form of the
    // image variant. std::invalid_argument for a section of an unknown code, a slave of more
    // than 8 ranges, or points in the older variant, whose point part has no room for them.
    static std::vector<std::uint8_t> Write(const ModbusDcsBlobFields &fields,
                                           const BoardBlobVariant &variant = BoardBlob::kCurrent);
    // The bytes after the tag in the form of the image variant (baseOffset: where they start,
    // for the messages); doubleCard is left false, the tag before them tells it. Every count is
    // checked against what remains. The older form's slave records are what its 6-byte tail
    // leaves, and its sections the first codes of kSectionCodes, without points. FormatError on
    // a blob that does not hold, a point section of an unknown code, or an older tail whose
    // slave count or zero word disagrees.
    static ModbusDcsBlobFields Read(std::span<const std::uint8_t> body, std::size_t baseOffset,
                                    const BoardBlobVariant &variant = BoardBlob::kCurrent);

    // The whole 268-byte record. std::invalid_argument for more than 8 ranges.
    static void WriteSlave(platform::ByteWriter &out, const ModbusDcsSlaveFields &slave);
    // One 268-byte record; FormatError when cut short or holding more than 8 ranges.
    static ModbusDcsSlaveFields ReadSlave(platform::ByteReader &record);

    static void WritePoint(platform::ByteWriter &out, const ModbusDcsPointFields &point);
    // One 14-byte record; FormatError when cut short.
    static ModbusDcsPointFields ReadPoint(platform::ByteReader &record);
};

} // namespace image
