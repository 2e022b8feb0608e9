#include "dbpush/points/CAutomationTable.h"

#include <algorithm>

namespace dbpush {

std::uint32_t CAutomationTable::AddWithNextKey(std::int32_t pointId)
{
    if (const std::uint32_t key = KeyOf(pointId))
        return key;
    const std::uint32_t key = m_nextKey++;
    m_pairs.emplace_back(key, pointId);
    return key;
}

void CAutomationTable::AddPair(std::uint32_t key, std::int32_t pointId)
{
    m_pairs.emplace_back(key, pointId);
    m_nextKey = std::max(m_nextKey, key + 1);
}

std::uint32_t CAutomationTable::KeyOf(std::int32_t pointId) const
{
    for (auto it = m_pairs.rbegin(); it != m_pairs.rend(); ++it)
        if (it->second == pointId)
            return it->first;
    return 0;
}

std::int32_t CAutomationTable::IdOf(std::uint32_t key) const
{
    for (auto it = m_pairs.rbegin(); it != m_pairs.rend(); ++it)
        if (it->first == key)
            return it->second;
    return 0;
}

} // namespace dbpush
