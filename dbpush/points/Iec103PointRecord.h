// The 203-byte record of floating-point measured values (table 29) and protection-equipment
// events (table 27), points of IEC 103 lines: no group byte, a line block, datasets.
//
// OFFSET SIZE FIELD
//      0    4 point number, BE32
//      4    1 cell
//      5   36 description, zero-padded; the last byte is not read back
//     41    1 origin code (23: line of a communication card)
//     42    2 card position, BE16
//     44    1 line kind
//     45    2 line id, BE16
//     47    2 zero
//     49    2 slave address, BE16
//     51   12 treatment block: three BE32 words
//     63    8 dataset priority of centres A-H
//     71   16 dataset id of centres A-H, BE16
//     87   16 dataset time of centres A-H, BE16
//    103   20 ten equation numbers, BE16
//    123   80 zero
//
// Older variant (89 bytes; 54 for the time-tagged floating values of table 28): point number,
// cell, description, origin 0-41, card position 42, line kind 44, ID_LINEA 45, link address 47
// (dropped: the current record keeps none), SLAVE_ADDR 49, treatment flags 51-53, then (89
// only) datasets of centres A-C and ten equation numbers.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace dbpush {

struct PointRecordHead;

struct Iec103PointRecord
{
    static constexpr std::uint16_t kSize = 203;
    // Card position, line kind, line, link address (older records only), remote device.
    static constexpr std::size_t kSpecificWidth = 2 + 1 + 2 + 2 + 2;

    std::uint32_t pointNumber = 0;
    std::uint8_t cell = 1;
    std::string description;
    std::uint8_t origin = 23;
    std::uint16_t cardPosition = 0;
    std::uint8_t lineKind = 0;
    std::uint16_t lineId = 0;
    std::uint16_t slaveAddress = 0;
    std::array<std::uint8_t, 12> treatment{};
    std::array<std::uint8_t, 8> datasetPriority{};
    std::array<std::uint16_t, 8> datasetId{};
    std::array<std::uint16_t, 8> datasetTime{};
    std::array<std::uint16_t, 10> equations{};

    std::vector<std::uint8_t> bytes() const;
    // The description comes back with at most 35 characters.
    static Iec103PointRecord read(std::span<const std::uint8_t> record);
    // An 89-byte record of the older tables 27 and 29, or a 54-byte one of table 28.
    static Iec103PointRecord readOlder(std::span<const std::uint8_t> record);
    // Number and treatment as the shared restore steps take them.
    PointRecordHead head() const;
};

} // namespace dbpush
