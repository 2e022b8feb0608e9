#include "dbpush/tables/PlantRow.h"

#include "platform/db/Recordset.h"
#include "platform/core/Error.h"
#include "platform/db/Statement.h"

#include <cmath>

namespace dbpush {

const platform::db::Value &PlantRow::at(std::string_view column, platform::db::Value &read) const
{
    if (m_asked)
        m_asked->emplace_back(column);
    if (m_rs)
        return m_rs->field(column);
    const platform::db::Statement &s = *m_statement;
    const int index =
        m_names.find(column, s.columnCount(), [&s](int i) { return s.columnName(i); });
    if (index < 0)
        throw platform::DbError("no column named " + std::string(column), s.sql());
    read = s.column(index);
    return read;
}

platform::db::Value PlantRow::value(std::string_view column) const
{
    platform::db::Value read;
    return at(column, read);
}

long long RoundedInteger(const platform::db::Value &value)
{
    if (value.isNull())
        return 0;
    if (value.type() == platform::db::Value::Type::Real) {
        const double d = value.toDouble();
        if (std::isfinite(d) && std::fabs(d) < 9.0e18)
            return static_cast<long long>(std::nearbyint(d));
    }
    return value.toInt();
}

std::int32_t PlantRow::integer(std::string_view column) const
{
    platform::db::Value read;
    return static_cast<std::int32_t>(RoundedInteger(at(column, read)));
}

float PlantRow::real(std::string_view column) const
{
    return static_cast<float>(number(column));
}

double PlantRow::number(std::string_view column) const
{
    platform::db::Value read;
    const platform::db::Value &v = at(column, read);
    return v.isNull() ? 0.0 : v.toDouble();
}

std::string PlantRow::text(std::string_view column) const
{
    platform::db::Value read;
    const platform::db::Value &v = at(column, read);
    return v.isNull() ? std::string() : v.toText();
}

bool PlantRow::flag(std::string_view column) const
{
    platform::db::Value read;
    const platform::db::Value &v = at(column, read);
    return !v.isNull() && v.toBool();
}

} // namespace dbpush
