// Column look-up by name for results read row after row: the column names are taken once, and
// each name a caller asks for is resolved once and then found again by where the caller keeps
// its text (a literal, mostly). A hit is confirmed against the column's name, so a buffer
// reused for another name falls back to the search.
#pragma once

#include "platform/db/SqlToken.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform::db {

class ColumnNameCache
{
public:
    // The first of `count` columns whose name (nameAt(i), read once) equals `name` without
    // regard to case, -1 when none does.
    template<class NameAt> int find(std::string_view name, int count, NameAt &&nameAt)
    {
        if (!m_read || static_cast<int>(m_names.size()) != count) {
            clear();
            m_read = true;
            for (int i = 0; i < count; ++i)
                m_names.emplace_back(nameAt(i));
        }
        // Rows are mostly read field after field in the same order: the slot after the last
        // one found is tried first.
        const std::size_t used = m_slots.size();
        std::size_t at = m_next < used ? m_next : 0;
        for (std::size_t n = 0; n < used; ++n, at = at + 1 == used ? 0 : at + 1) {
            Slot &s = m_slots[at];
            if (s.text != name.data() || s.size != name.size())
                continue;
            m_next = at + 1;
            if (s.index >= 0 && equalsNoCase(m_names[static_cast<std::size_t>(s.index)], name))
                return s.index;
            s.index = search(name);
            return s.index;
        }
        const int index = search(name);
        // Misses are not kept; a caller asking for many names of its own keeps only the first.
        if (index >= 0 && m_slots.size() < kSlots) {
            m_slots.push_back({name.data(), name.size(), index});
            m_next = m_slots.size();
        }
        return index;
    }

    // Forgets the names, for a result whose columns changed.
    void clear()
    {
        m_read = false;
        m_names.clear();
        m_slots.clear();
        m_next = 0;
    }

private:
    static constexpr std::size_t kSlots = 64;

    struct Slot
    {
        const char *text;
        std::size_t size;
        int index;
    };

    int search(std::string_view name) const
    {
        for (std::size_t i = 0; i < m_names.size(); ++i)
            if (equalsNoCase(m_names[i], name))
                return static_cast<int>(i);
        return -1;
    }

    bool m_read = false;
    std::vector<std::string> m_names;
    std::vector<Slot> m_slots;
    std::size_t m_next = 0;
};

} // namespace platform::db
