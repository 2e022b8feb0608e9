#include "dbpush/tables/PlantTable.h"

#include "platform/core/Error.h"
#include "platform/core/Notice.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace dbpush {

bool ReadPlantRows(platform::db::Connection &db, std::string_view sql,
                   const std::vector<platform::db::Value> &params,
                   const std::function<void(const PlantRow &)> &each)
{
    try {
        platform::db::Statement statement = db.prepare(sql);
        statement.bindAll(params);
        const PlantRow row(statement);
        while (statement.step())
            each(row);
        return true;
    } catch (const platform::DbError &e) {
        ReportDaoError(e);
        return false;
    }
}

bool ReadFirstRow(platform::db::Connection &db, std::string_view sql,
                  const std::vector<platform::db::Value> &params,
                  const std::function<void(const PlantRow &)> &each, bool *failed)
{
    bool found = false;
    const bool read = ReadPlantRows(db, sql, params, [&](const PlantRow &row) {
        if (!found)
            each(row);
        found = true;
    });
    if (failed)
        *failed = !read;
    return read && found;
}

bool CanAddRows(platform::db::Connection &db, const std::string &table)
{
    if (db.hasTable(table))
        return true;
    // A saved query is written through only where the template gave it triggers.
    return db.hasView(table) &&
           db.scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger'"
                     " AND tbl_name = ? COLLATE NOCASE AND upper(sql) LIKE '%INSTEAD OF INSERT%'",
                     {table})
                   .toInt() > 0;
}

namespace {

// False, after its message, when the table is missing or cannot take rows.
bool ready(platform::db::Connection &db, const std::string &table, const char *cannotUpdate,
           const char *refusal)
{
    if (!db.hasTable(table) && !db.hasView(table)) {
        ReportDaoError(platform::DbError("no such table: " + table, table));
        return false;
    }
    if (refusal) {
        ShowBindingMessage(refusal);
        return false;
    }
    if (!CanAddRows(db, table)) {
        ShowBindingMessage(cannotUpdate);
        return false;
    }
    return true;
}

} // namespace

bool ReplaceOnlyRow(platform::db::Connection &db, const std::string &table, const RestoreRow &row,
                    const char *cannotUpdate, const char *refusal)
{
    if (!ready(db, table, cannotUpdate, refusal))
        return false;
    try {
        platform::db::Transaction transaction(db);
        db.execute("DELETE FROM [" + table + "]");
        platform::db::insertRow(db, table, row);
        transaction.commit();
        return true;
    } catch (const platform::DbError &e) {
        ReportDaoError(e);
        return false;
    }
}

bool AddOneRow(platform::db::Connection &db, const std::string &table, const RestoreRow &row,
               const char *cannotUpdate)
{
    if (!ready(db, table, cannotUpdate, nullptr))
        return false;
    try {
        platform::db::insertRow(db, table, row);
        return true;
    } catch (const platform::DbError &e) {
        ReportDaoError(e);
        return false;
    }
}

bool CanStoreInto(platform::db::Connection &db, const std::string &table, const char *cannotUpdate)
{
    return ready(db, table, cannotUpdate, nullptr);
}

void ReportDaoError(const platform::DbError &error)
{
    platform::notify({platform::NoticeKind::Warning, {}, error.message()});
}

void ShowBindingMessage(const char *text)
{
    platform::notify({platform::NoticeKind::Plain, {}, text});
}

} // namespace dbpush
