#include "dbpush/points/PointRecordSet.h"

namespace dbpush {

bool PointRecordSet::insert(KeyedPointRecord entry)
{
    const Key key{entry.wtt, entry.pointNumber};
    return m_entries.try_emplace(key, std::move(entry)).second;
}

void PointRecordSet::merge(PointRecordSet &&other)
{
    for (auto &[key, entry] : other.m_entries)
        m_entries.try_emplace(key, std::move(entry));
    other.m_entries.clear();
}

void PointRecordSet::filterByTimeTag(std::uint8_t wtt)
{
    std::erase_if(m_entries, [wtt](const auto &e) { return e.first.first != wtt; });
}

} // namespace dbpush
