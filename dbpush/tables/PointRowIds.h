// The IDs of one point table's rows by their index, read from the table in one statement at the
// first look-up; the rows a restore writes after that it adds itself. It answers what a look-up
// of "the first row of that index" (WHERE index = ? [AND WTT ...]) would, without a statement
// per point.
#pragma once

#include <map>
#include <string>
#include <utility>

namespace platform::db {
class Connection;
}

namespace dbpush {

class PointRowIds
{
public:
    // Names are the program's own constants.
    PointRowIds(platform::db::Connection &db, std::string table, std::string indexColumn);

    // ID of the first row (lowest ID) of the index; 0 when there is none.
    long long idOf(long long index);
    // The same among the rows of that time tag (a true WTT is stored as -1, a null one is
    // neither).
    long long idOf(long long index, bool wtt);
    // A row written after the read.
    void add(long long index, bool wtt, long long id);

private:
    void read();

    platform::db::Connection &m_db;
    std::string m_table, m_indexColumn;
    bool m_read = false;
    std::map<long long, long long> m_first;
    std::map<std::pair<long long, bool>, long long> m_firstOfTag;
};

} // namespace dbpush
