// The bytes every monitor-point record starts with (w: the kind's origin-specific width, 9 for
// single and double points and bitstrings, 11 for step positions, 14 for integrated totals).
//
// OFFSET  SIZE FIELD
//      0     4 point number, BE32
//      4     1 group, 1-16 (0 for none)
//      5     1 cell
//      6    36 description, zero-padded; the last byte is not read back
//     42     1 origin code
//     43     w origin-specific bytes, zero-filled
//   43+w    12 treatment block: three BE32 words
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {
class ByteReader;
class ByteWriter;
} // namespace platform

namespace dbpush {

struct PointRecordHead
{
    static constexpr std::size_t kDescriptionWidth = 36;

    std::uint32_t pointNumber = 0;
    std::uint8_t group = 0;
    std::uint8_t cell = 1;
    std::string description;
    std::uint8_t origin = 0;
    std::vector<std::uint8_t> specific = std::vector<std::uint8_t>(9);
    std::array<std::uint8_t, 12> treatment{};

    void write(platform::ByteWriter &out) const;
    // The description comes back with at most 35 characters: its last byte is not kept.
    static PointRecordHead read(platform::ByteReader &in, std::size_t specificWidth = 9);

    // The treatment words, big-endian in the block.
    std::uint32_t word(int i) const;
};

// Gruppo when it is 1-16, else 0.
std::uint8_t GroupByte(std::int32_t gruppo);

} // namespace dbpush

namespace platform {
class ByteWriter;
}

namespace dbpush {
// The origin-specific bytes as written so far, zero-filled to width.
std::vector<std::uint8_t> SpecificBytes(const platform::ByteWriter &fields, std::size_t width = 9);
std::vector<std::uint8_t> SpecificBytes(std::span<const std::uint8_t> fields, std::size_t width = 9);
} // namespace dbpush
