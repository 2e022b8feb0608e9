// The record of the monitor kinds whose records differ only in widths: the head with its
// origin-specific bytes, optional dataset arrays, the equation numbers and a zero tail.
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

    std::size_t size() const
    {
        return 4 + 1 + 1 + 36 + 1 + specificWidth + 12 + (datasets ? 40 : 0) + 20 + tail;
    }
};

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
};

} // namespace dbpush
