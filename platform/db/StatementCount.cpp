#include "platform/db/StatementCount.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlToken.h"

#include <sqlite3.h>

#include <cctype>

namespace platform::db {

StatementCount::StatementCount(Connection &db) : m_handle(db.handle())
{
    // SQLITE_TRACE_STMT fires once as a statement starts to run, not at each row it steps.
    if (sqlite3_trace_v2(m_handle, SQLITE_TRACE_STMT, &StatementCount::traced, this) != SQLITE_OK)
        throw DbError("the statement count could not start");
}

StatementCount::~StatementCount()
{
    sqlite3_trace_v2(m_handle, 0, nullptr, nullptr);
}

int StatementCount::traced(unsigned type, void *self, void *, void *text)
{
    if (type == SQLITE_TRACE_STMT && text)
        ++static_cast<StatementCount *>(self)->m_runs[static_cast<const char *>(text)];
    return 0;
}

long long StatementCount::runsOf(std::string_view verb) const
{
    long long n = 0;
    for (const auto &[text, runs] : m_runs) {
        const std::size_t at = text.find_first_not_of(" \t\r\n");
        if (at == std::string::npos)
            continue;
        const std::string_view rest = std::string_view(text).substr(at);
        const bool whole = rest.size() == verb.size() ||
                           (rest.size() > verb.size() &&
                            !std::isalnum(static_cast<unsigned char>(rest[verb.size()])));
        if (whole && equalsNoCase(rest.substr(0, verb.size()), verb))
            n += runs;
    }
    return n;
}

} // namespace platform::db
