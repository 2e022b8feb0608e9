// The (automation key, point id) pairs that link points to the automation tables of the image.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace dbpush {

class CAutomationTable
{
public:
    // The key of a point that already has one; otherwise the next running key (1, 2, ...).
    // So both compiler runs of one compile give a point the same key.
    std::uint32_t AddWithNextKey(std::int32_t pointId);
    // A pair read back from an image.
    void AddPair(std::uint32_t key, std::int32_t pointId);
    // Key of the last pair with the id, 0 when none.
    std::uint32_t KeyOf(std::int32_t pointId) const;
    // Point id of the last pair with the key, 0 when none.
    std::int32_t IdOf(std::uint32_t key) const;

    void clear()
    {
        m_pairs.clear();
        m_nextKey = 1;
    }
    const std::vector<std::pair<std::uint32_t, std::int32_t>> &pairs() const { return m_pairs; }

private:
    std::vector<std::pair<std::uint32_t, std::int32_t>> m_pairs;
    std::uint32_t m_nextKey = 1;
};

} // namespace dbpush
