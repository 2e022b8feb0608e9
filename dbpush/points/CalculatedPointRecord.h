// One calculated single point of the automation table of code 0: 89 bytes in the image.
//
// OFFSET SIZE FIELD
//      0    4 automation key of the calculated point (0 when it has none)
//      4    1 cell
//      5    2 0
//      7    2 low 16 bits of the automation key
//      9    3 0
//     12    2 low 16 bits of the automation key
//     14    1 0
//     15    2 point type: 1 single point, 7 single point with time tag
//     17    4 point index of the calculated point
//     21    1 operator code
//     22    1 number of contributors, 0-16
//     23    2 time-tag mask: bit k mod 8 of byte 23 + k / 8 for contributor k
//     25   64 16 slots of 4 bytes: slot k < n holds the low 16 bits of contributor k's
//             index, zero-extended; the slots from n on are 0
// Every multi-byte field is big-endian.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {
class ByteWriter;
}

namespace dbpush {

struct CalculatedPointRecord
{
    static constexpr std::size_t kSize = 89;
    static constexpr int kMaxContributors = 16;

    std::uint32_t automationKey = 0;
    std::uint8_t cell = 0;
    std::uint16_t pointType = 0;
    std::uint32_t pointIndex = 0;
    std::uint8_t operatorCode = 0;
    std::uint8_t contributorCount = 0;
    std::array<std::uint8_t, 2> timeTagMask{};
    std::array<std::uint32_t, kMaxContributors> contributors{};

    void write(platform::ByteWriter &out) const;
    // Reads one record of exactly kSize bytes; the key's 16-bit copies are not kept. Throws
    // platform::FormatError for a record of another size.
    static CalculatedPointRecord read(std::span<const std::uint8_t> record);
};

} // namespace dbpush
