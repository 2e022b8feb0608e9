// Copying an open database through SQLite's backup API, never byte by byte.
#include "platform/db/Connection.h"

#include "platform/core/Error.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace platform::db {

void Connection::backupTo(const std::string &path) const
{
    if (!m_db)
        throw DbError("database is not open");
    std::remove(path.c_str());
    // The plant database holds RTU accounts: the copy is readable by its owner only.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        throw DbError("cannot create the copy: " + path);
    ::close(fd);
    std::error_code ec;
    // An absolute path never starts with "file:", so SQLite cannot take it for a URI.
    const std::string name = std::filesystem::absolute(path, ec).string();
    sqlite3 *raw = nullptr;
    const int rc =
        sqlite3_open_v2(ec ? path.c_str() : name.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    std::unique_ptr<sqlite3, int (*)(sqlite3 *)> target(raw, &sqlite3_close_v2);
    if (rc != SQLITE_OK) {
        const std::string message = raw ? sqlite3_errmsg(raw) : "cannot create the copy";
        target.reset();
        std::remove(path.c_str());
        throw DbError(message);
    }
    sqlite3_backup *backup = sqlite3_backup_init(target.get(), "main", m_db.get(), "main");
    if (!backup) {
        const std::string message = sqlite3_errmsg(target.get());
        target.reset();
        std::remove(path.c_str());
        throw DbError(message);
    }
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
