// While a StatementCount lives, it counts the runs of each statement on its connection by the
// statement's text: a loop that looks something up once per row shows as a text run once per
// row. Runs of a trigger show as one run of "-- TRIGGER name". Nothing is counted, and nothing
// costs, while none lives. Only one counts for a connection at a time.
#pragma once

#include <map>
#include <string>
#include <string_view>

struct sqlite3;

namespace platform::db {

class Connection;

class StatementCount
{
public:
    explicit StatementCount(Connection &db);
    ~StatementCount();
    StatementCount(const StatementCount &) = delete;
    StatementCount &operator=(const StatementCount &) = delete;

    // Runs of each text since the count began (the text as prepared).
    const std::map<std::string, long long> &runs() const { return m_runs; }
    // Runs of the statements whose first word is `verb` (SELECT, INSERT, ...), case aside.
    long long runsOf(std::string_view verb) const;

private:
    static int traced(unsigned type, void *self, void *statement, void *text);

    sqlite3 *m_handle = nullptr;
    std::map<std::string, long long> m_runs;
};

} // namespace platform::db
