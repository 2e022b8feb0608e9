// The directory form shared by the point tables and the automation tables of the image: one
// 5-byte entry per non-empty table, each followed by the table's records.
//
// OFFSET  SIZE             FIELD
//   0     1                image type code
//   1     2                record size in bytes, big-endian
//   3     2                number of records, big-endian
//   5     size x count     the records
//
// The directory carries no count of its own: the general block holds it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {
class ByteReader;
class ByteWriter;
} // namespace platform

namespace dbpush {

struct ImageTableEntry
{
    std::uint8_t typeCode = 0;
    std::uint16_t recordSize = 0;
    std::uint16_t count = 0;
    std::vector<std::uint8_t> records;

    std::span<const std::uint8_t> recordAt(std::size_t i) const
    {
        return std::span<const std::uint8_t>(records).subspan(i * recordSize, recordSize);
    }
};

// A table a directory may hold: its code and the fixed size of its records.
struct TableKind
{
    std::uint8_t typeCode;
    std::uint16_t recordSize;
};

class TableDirectory
{
public:
    // kinds: every table the directory may hold, in the order the image carries them.
    TableDirectory(std::string name, std::span<const TableKind> kinds);

    // Takes one compiled table, in any order. An empty table is left out. A code the
    // directory does not hold, a code given twice, a record size other than the code's, or
    // records that are not size x count bytes are faults of the caller and throw
    // platform::Error.
    void add(std::uint8_t typeCode, std::uint16_t recordSize, std::uint16_t count,
             std::vector<std::uint8_t> records);
    void add(ImageTableEntry entry);

    // Number of entries written (non-empty tables).
    std::uint16_t tableCount() const;
    const ImageTableEntry *find(std::uint8_t typeCode) const;
    // The held tables in image order.
    std::vector<const ImageTableEntry *> inImageOrder() const;

    void write(platform::ByteWriter &out) const;

    // Reads count entries of an image. An unknown code, a record size other than the code's,
    // a code met twice or records past the end of the data throw platform::FormatError naming
    // the entry; nothing is returned then.
    std::vector<ImageTableEntry> read(platform::ByteReader &in, std::size_t count) const;

    const std::string &name() const { return m_name; }
    const TableKind *kindOf(std::uint8_t typeCode) const;

private:
    std::string m_name;
    std::vector<TableKind> m_kinds;
    std::vector<ImageTableEntry> m_entries;
};

// The point tables are the point-kind table's (PointTableKinds in dbpush/points/PointKinds.h).
// The automation tables in directory order.
std::span<const TableKind> AutomationTableKinds();

} // namespace dbpush
