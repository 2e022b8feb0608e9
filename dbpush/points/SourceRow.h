// One row of a point source, read by column name (names compare case-insensitively).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::db {
class Recordset;
}

namespace dbpush {

class SourceRow
{
public:
    explicit SourceRow(const platform::db::Recordset &rs) : m_rs(rs) {}

    // Null reads as 0, the empty text or false.
    std::int32_t integer(std::string_view column) const;
    float real(std::string_view column) const;
    std::string text(std::string_view column) const;
    bool flag(std::string_view column) const;

private:
    const platform::db::Recordset &m_rs;
};

} // namespace dbpush
