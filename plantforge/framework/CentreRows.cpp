#include "plantforge/framework/CentreRows.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"

namespace plantforge {

using platform::db::Value;

namespace {

// Column names go into the statement text, so only plain names are taken.
void checkName(const std::string &name)
{
    if (name.empty())
        throw platform::Error("IEC_ADDR_LIST column without a name");
    for (char ch : name) {
        const bool plain = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') ||
                           (ch >= '0' && ch <= '9') || ch == '_';
        if (!plain)
            throw platform::Error("not an IEC_ADDR_LIST column: " + name);
    }
}

long long insertRow(platform::db::Connection &db, long long point, int centre,
                    const CentreRows::Columns &columns)
{
    std::string names = "ID_PT, CENTRO";
    std::string marks = "?,?";
    std::vector<Value> values{point, centre};
    for (const auto &[name, value] : columns) {
        names += ", " + name;
        marks += ",?";
        values.push_back(value);
    }
    return db.execute("INSERT INTO IEC_ADDR_LIST (" + names + ") VALUES (" + marks + ")", values);
}

long long updateRow(platform::db::Connection &db, long long point, int centre,
                    const CentreRows::Columns &columns)
{
    if (columns.empty())
        return 0;
    std::string set;
    std::vector<Value> values;
    for (const auto &[name, value] : columns) {
        set += (set.empty() ? "" : ", ") + name + " = ?";
        values.push_back(value);
    }
    values.emplace_back(point);
    values.emplace_back(centre);
    return db.execute("UPDATE IEC_ADDR_LIST SET " + set + " WHERE ID_PT = ? AND CENTRO = ?",
                      values);
}

} // namespace

void CentreRows::stage(Op op, long long point, int centre, Columns columns, Columns insertOnly)
{
    for (const Columns *set : {&columns, &insertOnly})
        for (const auto &column : *set)
            checkName(column.first);
    m_staged.push_back({op, point, centre, std::move(columns), std::move(insertOnly)});
}

void CentreRows::Insert(long long point, int centre, Columns columns)
{
    stage(Op::Insert, point, centre, std::move(columns));
}

void CentreRows::Update(long long point, int centre, Columns columns)
{
    stage(Op::Update, point, centre, std::move(columns));
}

void CentreRows::UpdateOrInsert(long long point, int centre, Columns columns, Columns insertOnly)
{
    stage(Op::UpdateOrInsert, point, centre, std::move(columns), std::move(insertOnly));
}

void CentreRows::Remove(long long point, int centre)
{
    stage(Op::Remove, point, centre, {});
}

void CentreRows::RemovePoint(long long point)
{
    stage(Op::RemovePoint, point, 0, {});
}

void CentreRows::DeletePoint(platform::db::Connection &db, long long point)
{
    CentreRows rows;
    rows.RemovePoint(point);
    rows.Write(db);
}

void CentreRows::Write(platform::db::Connection &db)
{
    // Taken out first: a failed write leaves nothing staged for the next save to repeat.
    const std::vector<Staged> staged = std::move(m_staged);
    m_staged.clear();
    for (const Staged &s : staged) {
        switch (s.op) {
        case Op::Insert:
            insertRow(db, s.point, s.centre, s.columns);
            break;
        case Op::Update:
            updateRow(db, s.point, s.centre, s.columns);
            break;
        case Op::UpdateOrInsert:
            if (updateRow(db, s.point, s.centre, s.columns) == 0) {
                Columns all = s.columns;
                all.insert(all.end(), s.insertOnly.begin(), s.insertOnly.end());
                insertRow(db, s.point, s.centre, all);
            }
            break;
        case Op::Remove:
            db.execute("DELETE FROM IEC_ADDR_LIST WHERE ID_PT = ? AND CENTRO = ?",
                       {s.point, s.centre});
            break;
        case Op::RemovePoint:
            db.execute("DELETE FROM IEC_ADDR_LIST WHERE ID_PT = ?", {s.point});
            break;
        }
    }
}

} // namespace plantforge
