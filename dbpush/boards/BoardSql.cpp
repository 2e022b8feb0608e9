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

std::uint8_t BoardSql::Byte(const platform::db::Recordset &rs, std::string_view column)
{
    return static_cast<std::uint8_t>(rs.field(column).toInt() & 0xFF);
}

std::int8_t BoardSql::SignedByte(const platform::db::Recordset &rs, std::string_view column)
{
    return SignedByte(rs.field(column).toInt());
}

std::int8_t BoardSql::SignedByte(long long value)
{
    return static_cast<std::int8_t>(value & 0xFF);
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
