#include "dbpush/tables/PointRowIds.h"

#include "platform/db/Connection.h"
#include "platform/db/JetSql.h"
#include "platform/db/Statement.h"

namespace dbpush {

PointRowIds::PointRowIds(platform::db::Connection &db, std::string table, std::string indexColumn)
    : m_db(db), m_table(std::move(table)), m_indexColumn(std::move(indexColumn))
{}

void PointRowIds::read()
{
    m_read = true;
    platform::db::Statement rows =
        m_db.prepare("SELECT ID, " + platform::db::quoteName(m_indexColumn) + ", WTT FROM " +
                     platform::db::quoteName(m_table) + " ORDER BY ID");
    while (rows.step()) {
        const platform::db::Value index = rows.column(1), wtt = rows.column(2);
        if (index.isNull())
            continue;
        const long long id = rows.column(0).toInt();
        m_first.emplace(index.toInt(), id);
        if (!wtt.isNull())
            m_firstOfTag.emplace(std::pair{index.toInt(), wtt.toInt() != 0}, id);
    }
}

long long PointRowIds::idOf(long long index)
{
    if (!m_read)
        read();
    const auto it = m_first.find(index);
    return it == m_first.end() ? 0 : it->second;
}

long long PointRowIds::idOf(long long index, bool wtt)
{
    if (!m_read)
        read();
    const auto it = m_firstOfTag.find({index, wtt});
    return it == m_firstOfTag.end() ? 0 : it->second;
}

void PointRowIds::add(long long index, bool wtt, long long id)
{
    if (!m_read)
        read();
    // Added after the read, the row has the highest ID so far: an earlier one stays first.
    m_first.emplace(index, id);
    m_firstOfTag.emplace(std::pair{index, wtt}, id);
}

} // namespace dbpush
