// The bytes every command record starts with, and the 6-byte ending block of the commands that
// end on a monitor point.
//
// OFFSET  SIZE  FIELD
//   0      4    point number (running number of the command)
//   4      1    cell, always 1
//   5     36    description, zero-filled, no terminator when full
//  41      1    origin code
//  42      w    origin-specific bytes (w: 10 single commands, 15 set points, 9 the others)
//  42+w   12    treatment block (three BE32 words; commands use the first)
//
// Ending block:
//   +0     1    kind: 0 none, else the monitor table code of the ending point (1/7, 2/8, 3/9, 4/10)
//   +1     2    ending point number, low 16 bits (filled when the table is written)
//   +3     1    parameter
//   +4     2    value: byte +4 alone for single and double points, BE16 for telemeasures
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class ByteReader;
class ByteWriter;
} // namespace platform

namespace dbpush {

struct CommandRecordHead
{
    static constexpr std::size_t kDescriptionWidth = 36;
    static constexpr std::size_t kSize(std::size_t specificWidth)
    {
        return 4 + 1 + kDescriptionWidth + 1 + specificWidth + 12;
    }

    std::uint32_t pointNumber = 0;
    std::uint8_t cell = 1;
    std::string description;
    std::uint8_t origin = 0;
    std::vector<std::uint8_t> specific;
    std::array<std::uint8_t, 12> treatment{};

    void write(platform::ByteWriter &out, std::size_t specificWidth) const;
    // The description comes back with at most 35 characters.
    static CommandRecordHead read(platform::ByteReader &in, std::size_t specificWidth);

    // Treatment word i, big-endian in the block.
    std::uint32_t word(int i) const;
};

struct EndingBlock
{
    static constexpr std::size_t kSize = 6;

    std::uint8_t kind = 0;
    std::uint16_t point = 0;
    std::uint8_t parameter = 0;
    std::uint16_t value = 0;

    void write(platform::ByteWriter &out) const;
    static EndingBlock read(platform::ByteReader &in, const char *field);
    bool operator==(const EndingBlock &) const = default;
};

} // namespace dbpush
