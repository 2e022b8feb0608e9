// Bounds and records the point numbers of the point tables of one image written or read back.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace dbpush {

class PointIndexRegistry
{
public:
    static constexpr std::size_t kCapacity = 10000;
    static constexpr std::size_t kTypeCodes = 30;

    PointIndexRegistry();

    // Clears the counters of every type code; the stored numbers stay.
    bool ResetTypeSlots();
    // Gives the code a slice of count slots after those reserved so far; refused when the
    // code already has one or the total would pass the capacity.
    bool ReserveTypeSlots(std::uint8_t typeCode, std::uint16_t count);
    // Stores a point number in the code's slice; the new fill, or 0 when the slice is full.
    std::uint16_t AppendTypeIndex(std::uint8_t typeCode, std::int32_t pointNumber);

    std::uint16_t reserved(std::uint8_t typeCode) const;

private:
    struct Slice
    {
        std::uint16_t start = 0;
        std::uint16_t fill = 0;
        std::uint16_t reserved = 0;
    };
    const Slice &slice(std::uint8_t typeCode) const;

    std::vector<std::int32_t> m_points;
    std::array<Slice, kTypeCodes> m_slices{};
};

} // namespace dbpush
