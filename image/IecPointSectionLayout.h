// The point sections of the IEC 101 and Frenn blobs: a record's fields as one plain struct
// (IecPointRecordFields) and the write and read of a section of one record kind. dbpush's
// board compile and treebridge's IEC 101 card fill the struct and write the sections.
//
// Section: 1 byte code (0-21), BE16 record count, BE32 record bytes, then the records. The
// sections come in the order of kSections, which names each code's record kind.
// Every record starts with: BE16 line number, BE16 front-end number, BE16 COMM_ADDR,
// BE32 POINT_ADDR, BE16 point number. Then, by record kind:
//   point     (14)  12 NEGATO, 13 zero
//   double    (22)  12 NEGATO, 14 BE16 TMO_FILT x 1000, 16 BE16 COMM_ADDR, 18 BE32 POINT_ADDR_2
//   counter   (14)  12 BE16 FREEZE_TIME
//   measure   (16)  12 BE16 half span (HI_FS - LOW_FS) / 2, 14 BE16 DATA_RED
//   unit      (22)  12 BE32 FondoScalaInfUnitTecno, 16 BE32 FondoScalaSupUnitTecno, 20-21 zero
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {
class ByteReader;
class ByteWriter;
} // namespace platform

namespace image {

enum class IecPointRecordKind { Point, Double, Counter, Measure, Unit };

// The fields of every kind; a kind writes and reads only its own.
struct IecPointRecordFields
{
    std::uint16_t line = 0, frontend = 0, commAddr = 0;
    std::uint32_t pointAddr = 0;
    std::uint16_t point = 0;
    std::uint8_t negated = 0;                         // point, double
    std::uint16_t filter = 0, commAddr2 = 0;          // double
    std::uint32_t pointAddr2 = 0;                     // double
    std::uint16_t freeze = 0;                         // counter
    std::uint16_t halfSpan = 0, dataRed = 0;          // measure
    std::int32_t unitLow = 0, unitHigh = 0;           // unit
    bool operator==(const IecPointRecordFields &) const = default;
};

// A section: its code, which names its record kind (IecPointSectionLayout::KindOf), and its
// records.
struct IecPointSectionFields
{
    std::uint8_t code = 0;
    std::vector<IecPointRecordFields> records;
    bool operator==(const IecPointSectionFields &) const = default;
};

struct IecPointSectionKind
{
    std::uint8_t code;
    IecPointRecordKind kind;
};

class IecPointSectionLayout
{
public:
    // The sections at the end of every IEC 101 and Frenn blob.
    static constexpr std::uint16_t kSectionCount = 22;
    // A section's head: code, count, record bytes.
    static constexpr std::size_t kHeadSize = 7;

    // The sections in blob order, with the record kind of each code.
    static constexpr std::array<IecPointSectionKind, kSectionCount> kSections = {{
        {0, IecPointRecordKind::Point},    {1, IecPointRecordKind::Point},
        {15, IecPointRecordKind::Point},   {16, IecPointRecordKind::Point},
        {13, IecPointRecordKind::Double},  {14, IecPointRecordKind::Double},
        {2, IecPointRecordKind::Measure},  {3, IecPointRecordKind::Measure},
        {19, IecPointRecordKind::Unit},    {20, IecPointRecordKind::Unit},
        {4, IecPointRecordKind::Point},    {5, IecPointRecordKind::Point},
        {6, IecPointRecordKind::Measure},  {7, IecPointRecordKind::Counter},
        {8, IecPointRecordKind::Counter},  {9, IecPointRecordKind::Point},
        {10, IecPointRecordKind::Point},   {17, IecPointRecordKind::Point},
        {18, IecPointRecordKind::Point},   {11, IecPointRecordKind::Measure},
        {21, IecPointRecordKind::Unit},    {12, IecPointRecordKind::Point},
    }};

    // The record kind of a section code; nullopt for a code the card does not know.
    static constexpr std::optional<IecPointRecordKind> KindOf(std::uint8_t code)
    {
        for (const IecPointSectionKind &s : kSections)
            if (s.code == code)
                return s.kind;
        return std::nullopt;
    }
    // Whether a program's table of the sections (rows with a code) lists them in blob order.
    template <class Row, std::size_t N> static constexpr bool InBlobOrder(const Row (&rows)[N])
    {
        if (N != kSections.size())
            return false;
        for (std::size_t i = 0; i < N; ++i)
            if (rows[i].code != kSections[i].code)
                return false;
        return true;
    }

    static std::uint16_t RecordSize(IecPointRecordKind kind);

    static void Write(platform::ByteWriter &out, std::uint8_t code, IecPointRecordKind kind,
                      const std::vector<IecPointRecordFields> &records);
    // A section after its code byte; its count is checked against what remains.
    static std::vector<IecPointRecordFields> Read(platform::ByteReader &in,
                                                  IecPointRecordKind kind);
};

} // namespace image
