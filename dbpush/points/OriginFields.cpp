#include "dbpush/points/OriginFields.h"

#include "dbpush/compiler/CardPosition.h"
#include "dbpush/compiler/FieldCodec.h"
#include "dbpush/tables/PlantRow.h"
#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

namespace dbpush {

OriginValues::OriginValues(const image::OriginFieldSet &set)
    : m_set(&set), m_values(set.fields.size(), 0)
{}

OriginValues OriginValues::FromRow(const image::OriginFieldSet &set, const PlantRow &row)
{
    OriginValues v(set);
    for (std::size_t i = 0; i < set.fields.size(); ++i) {
        const image::OriginField &f = set.fields[i];
        if (f.source == image::FieldSource::CardPosition) {
            v.m_values[i] = SlotPosition(row.integer("IndiceSubtelaio"), row.integer("PostoCarta"));
        } else if (f.source == image::FieldSource::Column && f.type == image::FieldType::Ip4) {
            const Ipv4 a = ipv4OrZero(row.text(f.name));
            platform::ByteReader in(a);
            v.m_values[i] = in.u32be(f.name);
        } else if (f.source == image::FieldSource::Column) {
            v.m_values[i] = static_cast<long long>(row.integer(f.name)) * f.mul / f.div;
        }
    }
    return v;
}

OriginValues OriginValues::Read(const image::OriginFieldSet &set,
                                std::span<const std::uint8_t> bytes)
{
    OriginValues v(set);
    for (std::size_t i = 0; i < set.fields.size(); ++i)
        v.m_values[i] = image::GetOriginField(bytes, set.fields[i]);
    return v;
}

std::size_t OriginValues::indexOf(std::string_view name) const
{
    for (std::size_t i = 0; i < m_set->fields.size(); ++i)
        if (name == m_set->fields[i].name)
            return i;
    throw platform::Error("no origin field " + std::string(name));
}

long long OriginValues::operator[](std::string_view name) const
{
    return m_values[indexOf(name)];
}

void OriginValues::set(std::string_view name, long long value)
{
    m_values[indexOf(name)] = value;
}

void OriginValues::FromColumn(std::string_view name, const PlantRow &row)
{
    const std::size_t i = indexOf(name);
    const image::OriginField &f = m_set->fields[i];
    m_values[i] = static_cast<long long>(row.integer(f.column ? f.column : f.name)) * f.mul / f.div;
}

std::vector<std::uint8_t> OriginValues::bytes() const
{
    std::vector<std::uint8_t> out(m_set->width(), 0);
    for (std::size_t i = 0; i < m_set->fields.size(); ++i)
        image::PutOriginField(out, m_set->fields[i], m_values[i]);
    return out;
}

std::pair<std::string, platform::db::Value> OriginValues::column(std::string_view name) const
{
    const std::size_t i = indexOf(name);
    const image::OriginField &f = m_set->fields[i];
    const std::string columnName = f.column ? f.column : f.name;
    if (f.type == image::FieldType::Ip4) {
        platform::ByteWriter w;
        w.u32be(static_cast<std::uint32_t>(m_values[i]));
        std::string text;
        for (std::size_t k = 0; k < 4; ++k)
            text += (k ? "." : "") + std::to_string(w.data()[k]);
        return {columnName, text};
    }
    return {columnName, m_values[i] * f.div / f.mul};
}

void OriginValues::AddColumns(platform::db::ColumnValues &columns) const
{
    for (const image::OriginField &f : m_set->fields)
        if (f.source == image::FieldSource::Column)
            columns.push_back(column(f.name));
}

} // namespace dbpush
