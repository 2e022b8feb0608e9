#include "dbpush/points/SourceRow.h"

#include "platform/db/Recordset.h"

namespace dbpush {

std::int32_t SourceRow::integer(std::string_view column) const
{
    const platform::db::Value v = m_rs.field(column);
    return v.isNull() ? 0 : static_cast<std::int32_t>(v.toInt());
}

float SourceRow::real(std::string_view column) const
{
    const platform::db::Value v = m_rs.field(column);
    return v.isNull() ? 0.0f : static_cast<float>(v.toDouble());
}

std::string SourceRow::text(std::string_view column) const
{
    const platform::db::Value v = m_rs.field(column);
    return v.isNull() ? std::string() : v.toText();
}

bool SourceRow::flag(std::string_view column) const
{
    const platform::db::Value v = m_rs.field(column);
    return !v.isNull() && v.toBool();
}

} // namespace dbpush
