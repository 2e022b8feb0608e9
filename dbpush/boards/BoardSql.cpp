#include "dbpush/boards/BoardSql.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace dbpush {

int BoardSql::Int(const platform::db::Recordset &rs, std::string_view column)
{
    return static_cast<int>(rs.field(column).toInt());
}

bool BoardSql::Bool(const platform::db::Recordset &rs, std::string_view column)
{
    return rs.field(column).toBool();
}

double BoardSql::Real(const platform::db::Recordset &rs, std::string_view column)
{
    return rs.field(column).toDouble();
}

std::string BoardSql::Text(const platform::db::Recordset &rs, std::string_view column)
{
    const platform::db::Value v = rs.field(column);
    return v.isNull() ? std::string() : v.toText();
}

std::optional<platform::db::Value> BoardSql::First(platform::db::Connection &db,
                                                   std::string_view sql, std::string_view column,
                                                   const Values &params)
{
    platform::db::Recordset rs(db, sql, params);
    if (rs.eof())
        return std::nullopt;
    return rs.field(column);
}

long long BoardSql::Insert(platform::db::Connection &db, std::string_view table,
                           const Columns &columns)
{
    std::string names, marks;
    Values values;
    for (const auto &[name, value] : columns) {
        if (!names.empty()) {
            names += ", ";
            marks += ", ";
        }
        names += "[" + name + "]";
        marks += "?";
        values.push_back(value);
    }
    db.execute("INSERT INTO [" + std::string(table) + "] (" + names + ") VALUES (" + marks + ")",
               values);
    return db.lastInsertId();
}

} // namespace dbpush
