// A trigger of a table or view, as the schema enumeration reports it.
#pragma once

#include <string>

namespace platform::db {

struct TriggerInfo
{
    std::string name;
    std::string table; // the table or view it fires on
    std::string sql;   // the stored CREATE TRIGGER text
};

} // namespace platform::db
