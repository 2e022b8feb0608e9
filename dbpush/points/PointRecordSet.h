// The in-memory form of compiled monitor points: each record with its key, ordered by time tag
// and then by point number, the first entry of a key winning.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace dbpush {

struct KeyedPointRecord
{
    std::uint8_t wtt = 0;
    std::int16_t origin = 0;
    std::uint32_t pointNumber = 0;
    // Key of the point in its own table (IndiceSPI, IndiceDPI, ...), for messages.
    std::int32_t pointId = 0;
    std::vector<std::uint8_t> record;
};

class PointRecordSet
{
public:
    using Key = std::pair<std::uint8_t, std::uint32_t>;

    // False (and the set unchanged) when the key is already present.
    bool insert(KeyedPointRecord entry);
    void merge(PointRecordSet &&other);
    // Keeps only the entries of one time-tag value.
    void filterByTimeTag(std::uint8_t wtt);
    void clear() { m_entries.clear(); }
    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }

    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

private:
    std::map<Key, KeyedPointRecord> m_entries;
};

} // namespace dbpush
