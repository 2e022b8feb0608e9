#include "dbpush/boards/BoardSql.h"

#include "dbpush/tables/PlantRow.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace dbpush {

// The compile's one reading of a row by name.
int BoardSql::Int(const platform::db::Recordset &rs, std::string_view column)
{
    return PlantRow(rs).integer(column);
}

bool BoardSql::Bool(const platform::db::Recordset &rs, std::string_view column)
{
    return PlantRow(rs).flag(column);
}

double BoardSql::Real(const platform::db::Recordset &rs, std::string_view column)
{
    return PlantRow(rs).number(column);
}

std::string BoardSql::Text(const platform::db::Recordset &rs, std::string_view column)
{
    return PlantRow(rs).text(column);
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

} // namespace dbpush
