// Bytes 0-63 that every monitor-point record of 203-205 bytes starts with: point number,
// group, cell, description, origin code, nine origin-specific bytes and the treatment block.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace platform {
class ByteReader;
class ByteWriter;
}

namespace dbpush {

struct PointRecordHead
{
    static constexpr std::size_t kDescriptionWidth = 36;

    std::uint32_t pointNumber = 0;
    std::uint8_t group = 0;
    std::uint8_t cell = 1;
    std::string description;
    std::uint8_t origin = 0;
    std::array<std::uint8_t, 9> specific{};
    std::array<std::uint8_t, 12> treatment{};

    void write(platform::ByteWriter &out) const;
    // The description comes back with at most 35 characters: its last byte is not kept.
    static PointRecordHead read(platform::ByteReader &in);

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
// The origin-specific bytes as written so far, zero-filled to nine.
std::array<std::uint8_t, 9> SpecificBytes(const platform::ByteWriter &fields);
} // namespace dbpush
