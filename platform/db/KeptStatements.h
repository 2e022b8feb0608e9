// While a KeptStatements lives, execute() and scalar() on its connection keep each statement
// they run prepared, by its text, and re-bind it on the next run: a loop that runs the same few
// statements once per row (a restore of many points) then prepares each once. Reset after each
// run, a kept statement holds no lock. Only one keeps statements for a connection at a time; a
// second one for the same connection keeps nothing of its own.
#pragma once

#include <memory>
#include <string_view>

struct sqlite3;

namespace platform::db {

class Connection;
class Statement;

class KeptStatements
{
public:
    explicit KeptStatements(Connection &db);
    ~KeptStatements();
    KeptStatements(const KeptStatements &) = delete;
    KeptStatements &operator=(const KeptStatements &) = delete;

    struct Cache;

private:
    sqlite3 *m_handle = nullptr;
    std::unique_ptr<Cache> m_cache; // null when another one keeps this connection's
};

namespace detail {
// The kept statement of that text, prepared on first use, reset; null when nothing keeps the
// connection's statements.
Statement *keptStatement(Connection &db, std::string_view sql);
} // namespace detail

} // namespace platform::db
