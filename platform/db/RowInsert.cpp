#include "platform/db/RowInsert.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/JetSql.h"

namespace platform::db {

long long insertRow(Connection &db, std::string_view table, const ColumnValues &columns)
{
    std::string sql = "INSERT INTO " + quoteName(table);
    if (columns.empty()) {
        sql += " DEFAULT VALUES";
    } else {
        std::string names, marks;
        for (const auto &[name, value] : columns) {
            names += (names.empty() ? "" : ", ") + quoteName(name);
            marks += marks.empty() ? "?" : ", ?";
        }
        sql += " (" + names + ") VALUES (" + marks + ")";
    }
    std::vector<Value> values;
    values.reserve(columns.size());
    for (const auto &column : columns)
        values.push_back(column.second);
    const long long before = db.totalChanges();
    const long long changed = db.execute(sql, values);
    // A base table counts its own row; what a view's INSTEAD OF trigger writes shows only in
    // the connection's total, and the trigger may write nothing.
    if (changed != 1 && db.totalChanges() == before)
        throw DbError("the insert added no row", "INSERT INTO " + std::string(table));
    return db.lastInsertId();
}

} // namespace platform::db
