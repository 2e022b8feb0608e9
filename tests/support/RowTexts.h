// Rows of a query as texts, for tests that compare whole tables or the order of a save's writes.
#pragma once

#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <string>
#include <vector>

namespace support {

// One text per row: its columns joined by `separator` (a space unless told), NULL as `null`.
inline std::vector<std::string> rowTexts(platform::db::Connection &db, const std::string &sql,
                                         const char *separator = " ", const char *null = "null")
{
    std::vector<std::string> out;
    platform::db::Statement st = db.prepare(sql);
    while (st.step()) {
        std::string row;
        for (int i = 0; i < st.columnCount(); ++i)
            row += (i ? separator : "") +
                   (st.column(i).isNull() ? std::string(null) : st.column(i).toText());
        out.push_back(row);
    }
    return out;
}

// The rows of the database at `path` as the rebuild tests compare them: "|" between the
// columns, NULL as "NULL".
inline std::vector<std::string> pipedRows(const std::string &path, const std::string &sql)
{
    auto db = platform::db::Connection::open(path);
    return rowTexts(db, sql, "|", "NULL");
}

// What the test's triggers logged in WRITES (SEQ, WHAT), in order; the log starts again empty.
inline std::vector<std::string> takeWrites(platform::db::Connection &db)
{
    std::vector<std::string> out = rowTexts(db, "SELECT WHAT FROM WRITES ORDER BY SEQ");
    db.execute("DELETE FROM WRITES");
    return out;
}

} // namespace support
