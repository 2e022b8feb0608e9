// The 203-byte record of floating-point measured values (table 29) and protection-equipment
// events (table 27), points of IEC 103 lines: no group byte, a line block, datasets.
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
    // Number and treatment as the shared restore steps take them.
    PointRecordHead head() const;
};

} // namespace dbpush
