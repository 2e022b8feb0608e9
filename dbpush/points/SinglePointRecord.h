// The 205-byte single-point record of image tables 1 and 7.
//
// OFFSET SIZE FIELD
//      0   64 head (PointRecordHead.h), 9 origin-specific bytes
//     64    1 event-recording flags (origin 35)
//     65    8 dataset priority of centres A-H
//     73   16 dataset id of centres A-H, BE16
//     89   16 dataset time of centres A-H, BE16
//    105   20 ten equation numbers, BE16
//    125   80 goose reference, zero-padded
//
// Older variant, 91 bytes: head (OlderRecordParts.h) 0-54, event-recording flags 55, datasets
// of centres A-C 56-70, ten equation numbers 71-90.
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
    static constexpr std::size_t kSpecificWidth = 9;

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
    // A 91-byte record of the older tables 1 and 7.
    static SinglePointRecord readOlder(std::span<const std::uint8_t> record);
};

} // namespace dbpush
