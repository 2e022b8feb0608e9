#include "dbpush/tables/PlantRow.h"

#include "platform/db/Recordset.h"
#include "platform/db/Statement.h"

namespace dbpush {

platform::db::Value PlantRow::value(std::string_view column) const
{
    if (m_asked)
        m_asked->emplace_back(column);
    return m_rs ? m_rs->field(column) : m_statement->column(column);
}

std::int32_t PlantRow::integer(std::string_view column) const
{
    const platform::db::Value v = value(column);
    return v.isNull() ? 0 : static_cast<std::int32_t>(v.toInt());
}

float PlantRow::real(std::string_view column) const
{
    return static_cast<float>(number(column));
}

double PlantRow::number(std::string_view column) const
{
    const platform::db::Value v = value(column);
    return v.isNull() ? 0.0 : v.toDouble();
}

std::string PlantRow::text(std::string_view column) const
{
    const platform::db::Value v = value(column);
    return v.isNull() ? std::string() : v.toText();
}

bool PlantRow::flag(std::string_view column) const
{
    const platform::db::Value v = value(column);
    return !v.isNull() && v.toBool();
}

} // namespace dbpush
