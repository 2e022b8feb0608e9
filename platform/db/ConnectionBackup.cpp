// Copying an open database through SQLite's backup API, never byte by byte.
#include "platform/db/Connection.h"

#include "platform/core/Error.h"

#include <sqlite3.h>

#include <cstdio>
#include <memory>

namespace platform::db {

void Connection::backupTo(const std::string &path) const
{
    if (!m_db)
        throw DbError("database is not open");
    std::remove(path.c_str());
    sqlite3 *raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                   nullptr);
    std::unique_ptr<sqlite3, int (*)(sqlite3 *)> target(raw, &sqlite3_close);
    if (rc != SQLITE_OK)
        throw DbError(raw ? sqlite3_errmsg(raw) : "cannot create the copy");
    sqlite3_backup *backup = sqlite3_backup_init(target.get(), "main", m_db.get(), "main");
    if (!backup)
        throw DbError(sqlite3_errmsg(target.get()));
    const int step = sqlite3_backup_step(backup, -1);
    const int finish = sqlite3_backup_finish(backup);
    if (step != SQLITE_DONE || finish != SQLITE_OK) {
        const std::string message = sqlite3_errmsg(target.get());
        target.reset();
        std::remove(path.c_str());
        throw DbError(message);
    }
}

} // namespace platform::db
