// The record of the monitor kinds whose records differ only in widths: the head with its
// origin-specific bytes, optional dataset arrays, the equation numbers and a zero tail.
//
// OFFSET        SIZE FIELD
//      0       55+w head (PointRecordHead.h), w origin-specific bytes
//   55+w          40 with datasets: priority (8), id (8 x BE16), time (8 x BE16) of centres A-H
//   55+w(+40)     20 ten equation numbers, BE16
//   75+w(+40)   tail zero
//
// The kinds' layouts are the constants below, the one home of each.
//
// Older variant: head (OlderRecordParts.h) 55+w-9, datasets of centres A-C (15) when the layout
// has datasets, ten equation numbers, no tail: 90 bytes for bitstrings, 92 for step
// positions, 80 for integrated totals.
#pragma once

#include "dbpush/points/PointRecordHead.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace dbpush {

struct PointRecordLayout
{
    std::size_t specificWidth;
    bool datasets;
    std::size_t tail;

    constexpr std::size_t size() const
    {
        return 4 + 1 + 1 + 36 + 1 + specificWidth + 12 + (datasets ? 40 : 0) + 20 + tail;
    }
};

// Bitstrings (tables 5 and 11): 204 bytes.
inline constexpr PointRecordLayout kBitStringLayout{9, true, 80};
// Step positions (tables 4 and 10): 206 bytes.
inline constexpr PointRecordLayout kStepPositionLayout{11, true, 80};
// Integrated totals (tables 6 and 12): 169 bytes, no datasets.
inline constexpr PointRecordLayout kIntegratedTotalLayout{14, false, 80};
static_assert(kBitStringLayout.size() == 204 && kStepPositionLayout.size() == 206 &&
              kIntegratedTotalLayout.size() == 169);

struct LayoutPointRecord
{
    PointRecordHead head;
    std::array<std::uint8_t, 8> datasetPriority{};
    std::array<std::uint16_t, 8> datasetId{};
    std::array<std::uint16_t, 8> datasetTime{};
    std::array<std::uint16_t, 10> equations{};

    std::vector<std::uint8_t> bytes(const PointRecordLayout &layout) const;
    static LayoutPointRecord read(std::span<const std::uint8_t> record,
                                  const PointRecordLayout &layout);
    // A record of the older variant: the head, datasets of centres A-C when the layout has
    // datasets, the equation numbers, no tail; olderSize is the older table's record size.
    static LayoutPointRecord readOlder(std::span<const std::uint8_t> record,
                                       const PointRecordLayout &layout, std::size_t olderSize,
                                       const char *kind);
};

} // namespace dbpush
