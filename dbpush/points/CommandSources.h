// Helpers the command kinds share to declare their sources.
#pragma once

#include <initializer_list>
#include <string>

namespace dbpush {

// The statement of pieces joined by tabs, as the command sources write their SQL.
inline std::string TabJoined(std::initializer_list<std::string> pieces)
{
    std::string sql;
    for (const std::string &p : pieces)
        sql += (sql.empty() ? "" : "\t") + p;
    return sql;
}

} // namespace dbpush
