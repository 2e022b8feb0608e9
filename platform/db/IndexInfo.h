// An index of a table, as the schema enumeration reports it.
#pragma once

#include <string>
#include <vector>

namespace platform::db {

struct IndexInfo
{
    std::string name;
    std::string table;
    bool unique = false;
    // Made by SQLite for a PRIMARY KEY or UNIQUE constraint; cannot be dropped on its own.
    bool automatic = false;
    std::vector<std::string> columns;
};

} // namespace platform::db
