// The 205-byte double-point record of image tables 2 and 8.
//
// OFFSET SIZE FIELD
//      0   64 head (PointRecordHead.h), 9 origin-specific bytes
//     64    8 dataset priority of centres A-H
//     72   16 dataset id of centres A-H, BE16
//     88   16 dataset time of centres A-H, BE16
//    104   20 ten equation numbers, BE16
//    124   81 zero
//
// Older variant, 90 bytes: head (OlderRecordParts.h) 0-54, datasets of centres A-C 55-69, ten
// equation numbers 70-89.
#pragma once

#include "dbpush/points/PointRecordHead.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace dbpush {

struct DoublePointRecord
{
    static constexpr std::uint16_t kSize = 205;
    static constexpr std::size_t kSpecificWidth = 9;

    PointRecordHead head;
    std::array<std::uint8_t, 8> datasetPriority{};
    std::array<std::uint16_t, 8> datasetId{};
    std::array<std::uint16_t, 8> datasetTime{};
    std::array<std::uint16_t, 10> equations{};

    std::vector<std::uint8_t> bytes() const;
    static DoublePointRecord read(std::span<const std::uint8_t> record);
    // A 90-byte record of the older tables 2 and 8.
    static DoublePointRecord readOlder(std::span<const std::uint8_t> record);
};

} // namespace dbpush
