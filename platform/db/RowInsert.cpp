#include "platform/db/RowInsert.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/JetSql.h"
#include "platform/db/SqlToken.h"

#include <sqlite3.h>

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

long long WrittenRows::rowidIn(std::string_view table) const
{
    for (const auto &[name, rowid] : rows)
        if (equalsNoCase(name, table))
            return rowid;
    return 0;
}

namespace {

// Hears the rows written while it lives; a trigger's rows too, which the last rowid forgets.
class RowWatch
{
public:
    RowWatch(Connection &db, WrittenRows &written) : m_handle(db.handle())
    {
        sqlite3_update_hook(m_handle, &RowWatch::heard, &written);
    }
    ~RowWatch() { sqlite3_update_hook(m_handle, nullptr, nullptr); }
    RowWatch(const RowWatch &) = delete;
    RowWatch &operator=(const RowWatch &) = delete;

private:
    static void heard(void *written, int op, const char *, const char *table, sqlite3_int64 rowid)
    {
        if (op == SQLITE_INSERT)
            static_cast<WrittenRows *>(written)->rows.emplace_back(table, rowid);
    }
    sqlite3 *m_handle;
};

} // namespace

WrittenRows insertRowWritten(Connection &db, std::string_view table, const ColumnValues &columns)
{
    WrittenRows written;
    const RowWatch watch(db, written);
    insertRow(db, table, columns);
    return written;
}

} // namespace platform::db
