#include "dbpush/compiler/AutomationKeys.h"

#include "dbpush/compiler/PlantProblems.h"

#include <string>

namespace dbpush {

void AutomationKeys::clear()
{
    m_pairs.clear();
    m_keyOf.clear();
    m_idOf.clear();
    m_lastKey = 0;
}

std::uint32_t AutomationKeys::AddWithNextKey(std::int32_t pointId, PlantProblems &problems,
                                             std::string_view table)
{
    if (const std::uint32_t key = KeyOf(pointId))
        return key;
    if (m_lastKey >= kMaxKey) {
        problems.report(table, "point " + std::to_string(pointId),
                        "needs automation key " + std::to_string(std::uint64_t{m_lastKey} + 1) +
                            ", the image holds keys up to " + std::to_string(kMaxKey));
        return 0;
    }
    AddPair(m_lastKey + 1, pointId);
    return ++m_lastKey;
}

void AutomationKeys::AddPair(std::uint32_t key, std::int32_t pointId)
{
    m_pairs.emplace_back(key, pointId);
    m_keyOf[pointId] = key;
    m_idOf[key] = pointId;
}

std::uint32_t AutomationKeys::KeyOf(std::int32_t pointId) const
{
    const auto it = m_keyOf.find(pointId);
    return it == m_keyOf.end() ? 0 : it->second;
}

std::int32_t AutomationKeys::IdOf(std::uint32_t key) const
{
    const auto it = m_idOf.find(key);
    return it == m_idOf.end() ? 0 : it->second;
}

} // namespace dbpush
