// A column of a table or view as the schema declares it; also the definition for schema edits.
#pragma once

#include <optional>
#include <string>

namespace platform::db {

struct ColumnInfo
{
    std::string name;
    std::string type; // declared type, e.g. "INTEGER", "TEXT(255)", "YESNO"
    bool notNull = false;
    std::optional<std::string> defaultSql; // the default as SQL text ("0", "'abc'"), if any
    int primaryKey = 0;                    // 1-based position in the primary key, 0 if not part
    bool autoIncrement = false;            // AutoNumber that never reuses a key (INTEGER key only)
};

} // namespace platform::db
