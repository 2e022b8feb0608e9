// One point table of the image: the 5-byte entry (type code, BE16 record size, BE16 count)
// and its records back to back.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace platform {
class ByteWriter;
class ByteReader;
} // namespace platform

namespace dbpush {

struct PointTable
{
    std::uint8_t typeCode = 0;
    std::uint16_t recordSize = 0;
    std::uint16_t count = 0;
    std::vector<std::uint8_t> records;

    std::span<const std::uint8_t> recordAt(std::size_t i) const
    {
        return std::span<const std::uint8_t>(records).subspan(i * recordSize, recordSize);
    }

    void write(platform::ByteWriter &out) const;
    // Reads one entry and its records; a count or size that passes the end of the data throws
    // platform::FormatError, and nothing is taken.
    static PointTable read(platform::ByteReader &in);
};

} // namespace dbpush
