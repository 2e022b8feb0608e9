// The automation keys of one compile: every calculated single point and every sequence-
// activation command gets one running key when its record compiles, and the automation
// tables find the point's key again. Keys start from 1 on every compile, so compiling a plant
// twice gives the same image.
#pragma once

#include <cstdint>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

namespace dbpush {

class PlantProblems;

class AutomationKeys
{
public:
    // The records carry keys in 16-bit fields.
    static constexpr std::uint32_t kMaxKey = 0xFFFF;

    // A fresh compile: no pairs, the next key is 1.
    void clear();
    // The point's key when it already has one, otherwise the next running key. When that key
    // would not fit 16 bits: a compile message naming the point, no pair, and 0 (no key).
    std::uint32_t AddWithNextKey(std::int32_t pointId, PlantProblems &problems,
                                 std::string_view table);
    // A pair read back from an image; the running key is not touched.
    void AddPair(std::uint32_t key, std::int32_t pointId);
    // Key of the last pair with the id; 0 when none.
    std::uint32_t KeyOf(std::int32_t pointId) const;
    // Point id of the last pair with the key; 0 when none.
    std::int32_t IdOf(std::uint32_t key) const;

    std::uint32_t lastKey() const { return m_lastKey; }
    const std::vector<std::pair<std::uint32_t, std::int32_t>> &pairs() const { return m_pairs; }

private:
    std::vector<std::pair<std::uint32_t, std::int32_t>> m_pairs;
    // The last pair of each id and of each key.
    std::map<std::int32_t, std::uint32_t> m_keyOf;
    std::map<std::uint32_t, std::int32_t> m_idOf;
    std::uint32_t m_lastKey = 0;
};

} // namespace dbpush
