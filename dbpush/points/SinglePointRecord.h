// The 205-byte single-point record of image tables 1 and 7.
#pragma once

#include "dbpush/points/PointRecordHead.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace dbpush {

struct SinglePointRecord
{
    static constexpr std::uint16_t kSize = 205;

    PointRecordHead head;
    // Event-recording flags of origin 35.
    std::uint8_t rceFlags = 0;
    std::array<std::uint8_t, 8> datasetPriority{};
    std::array<std::uint16_t, 8> datasetId{};
    std::array<std::uint16_t, 8> datasetTime{};
    std::array<std::uint16_t, 10> equations{};
    std::string gooseReference;

    std::vector<std::uint8_t> bytes() const;
    static SinglePointRecord read(std::span<const std::uint8_t> record);
};

} // namespace dbpush
