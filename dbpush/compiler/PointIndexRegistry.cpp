#include "dbpush/compiler/PointIndexRegistry.h"

#include "platform/core/Error.h"

#include <string>

namespace dbpush {

PointIndexRegistry::PointIndexRegistry() : m_points(kCapacity, 0) {}

const PointIndexRegistry::Slice &PointIndexRegistry::slice(std::uint8_t typeCode) const
{
    if (typeCode >= kTypeCodes)
        throw platform::Error("image type code " + std::to_string(typeCode) + " out of range");
    return m_slices[typeCode];
}

bool PointIndexRegistry::ResetTypeSlots()
{
    m_slices.fill(Slice{});
    return true;
}

bool PointIndexRegistry::ReserveTypeSlots(std::uint8_t typeCode, std::uint16_t count)
{
    if (slice(typeCode).reserved != 0)
        return false;
    std::size_t total = 0;
    for (const Slice &s : m_slices)
        total += s.reserved;
    if (total + count > kCapacity)
        return false;
    Slice &s = m_slices[typeCode];
    s.reserved = count;
    s.start = s.fill = static_cast<std::uint16_t>(total);
    return true;
}

std::uint16_t PointIndexRegistry::AppendTypeIndex(std::uint8_t typeCode, std::int32_t pointNumber)
{
    slice(typeCode);
    Slice &s = m_slices[typeCode];
    if (s.fill - s.start >= s.reserved)
        return 0;
    m_points[s.fill] = pointNumber;
    return ++s.fill;
}

std::uint16_t PointIndexRegistry::reserved(std::uint8_t typeCode) const
{
    return slice(typeCode).reserved;
}

} // namespace dbpush
