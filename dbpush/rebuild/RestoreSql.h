// Rows built column by column: the column names are the program's own, every value is bound.
#pragma once

#include "platform/db/Connection.h"
#include "platform/db/Value.h"

#include <string>
#include <utility>
#include <vector>

namespace dbpush {

using RestoreRow = std::vector<std::pair<std::string, platform::db::Value>>;

// Inserts the row; returns its rowid (the AutoNumber ID where the table has one).
inline long long InsertRestoredRow(platform::db::Connection &db, const std::string &table,
                                   const RestoreRow &row)
{
    std::string columns, marks;
    std::vector<platform::db::Value> values;
    for (const auto &[column, value] : row) {
        columns += (columns.empty() ? "" : ", ") + column;
        marks += marks.empty() ? "?" : ", ?";
        values.push_back(value);
    }
    db.execute("INSERT INTO " + table + " (" + columns + ") VALUES (" + marks + ")", values);
    return db.lastInsertId();
}

} // namespace dbpush
