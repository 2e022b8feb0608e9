// The 278-byte measured-value record of image tables 3 and 9.
//
// OFFSET SIZE FIELD
//      0    4 point number, BE32
//      4    1 group, 1-16 (0 for none)
//      5    1 cell
//      6   36 description, zero-padded; the last byte is not read back
//     42    1 origin code
//     43   24 origin-specific bytes, zero-filled
//     67    6 unit, zero-padded (no terminator when it takes all six)
//     73    4 upper full scale, BE float
//     77    4 lower full scale, BE float
//     81    1 digits before the decimal point
//     82    1 digits after it
//     83   12 treatment block: three BE32 words
//     95    4 measure flags, BE32: unbuffered bits per centre, kScaled, kEngineeringThresholds,
//             kNormalized
//     99    8 dataset priority of centres A-H
//    107   16 dataset id of centres A-H, BE16
//    123   16 dataset time of centres A-H, BE16
//    139    8 invert bits of centres A-H
//    147   20 ten equation numbers, BE16
//    167   30 threshold block of a BRIX line point in engineering units
//    197   81 zero
//
// Older variant, 125 bytes: point index, group, cell, description, origin 0-42, 24 origin bytes
// 43-66, unit (6) 67, upper and lower full scale (BE float) 73 and 77, digits before and after
// 81-82, treatment flags 83-85, measure flags 86 (0x07 unbuffered A-C, 0x20 scaled, 0x80
// unipolar), datasets of centres A-C 87-101, 3 spare, ten equation numbers 105-124.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace dbpush {

struct PointRecordHead;

struct MeasuredValueRecord
{
    static constexpr std::uint16_t kSize = 278;
    // The acquisition bytes and the three threshold groups.
    static constexpr std::size_t kSpecificWidth = 24;
    static constexpr std::size_t kUnitWidth = 6;

    // Measure flags beyond the per-centre unbuffered bits.
    static constexpr std::uint32_t kScaled = 0x100;
    static constexpr std::uint32_t kEngineeringThresholds = 0x200;
    static constexpr std::uint32_t kNormalized = 0x400;

    std::uint32_t pointNumber = 0;
    std::uint8_t group = 0;
    std::uint8_t cell = 1;
    std::string description;
    std::uint8_t origin = 0;
    std::vector<std::uint8_t> specific = std::vector<std::uint8_t>(24);
    // Conversion line.
    std::string unit;
    float upper = 0, lower = 0;
    std::uint8_t digitsBefore = 0, digitsAfter = 0;
    std::array<std::uint8_t, 12> treatment{};
    std::uint32_t measureFlags = 0;
    std::array<std::uint8_t, 8> datasetPriority{};
    std::array<std::uint16_t, 8> datasetId{};
    std::array<std::uint16_t, 8> datasetTime{};
    std::array<std::uint8_t, 8> invert{};
    std::array<std::uint16_t, 10> equations{};
    // Threshold block of a BRIX line point in engineering units.
    std::vector<std::uint8_t> thresholds = std::vector<std::uint8_t>(30);

    std::vector<std::uint8_t> bytes() const;
    // Description and unit come back with at most 35 and 5 characters.
    static MeasuredValueRecord read(std::span<const std::uint8_t> record);
    // A 125-byte record of the older tables 3 and 9.
    static MeasuredValueRecord readOlder(std::span<const std::uint8_t> record);
    PointRecordHead head() const;
};

} // namespace dbpush
