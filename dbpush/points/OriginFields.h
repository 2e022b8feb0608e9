// The origin-specific fields of a record between plant rows and bytes. The compile goes row ->
// OriginValues -> bytes and the restore bytes -> OriginValues -> columns through the rows of
// OriginLayout.h, so a field cannot be written at one offset and read at another.
#pragma once

#include "image/OriginLayout.h"
#include "platform/db/RowInsert.h"

#include <cstdint>
#include <string>
#include <utility>
#include <span>
#include <string_view>
#include <vector>

namespace dbpush {

class PlantRow;

class OriginValues
{
public:
    explicit OriginValues(const image::OriginFieldSet &set);
    // Column and CardPosition fields from the row; Compiler fields start at 0.
    static OriginValues FromRow(const image::OriginFieldSet &set, const PlantRow &row);
    static OriginValues Read(const image::OriginFieldSet &set, std::span<const std::uint8_t> bytes);

    long long operator[](std::string_view name) const;
    void set(std::string_view name, long long value);
    // A Compiler field from its column, scaled.
    void FromColumn(std::string_view name, const PlantRow &row);

    // The set's bytes: every field at its offset, gaps zero, cut to its width.
    std::vector<std::uint8_t> bytes() const;
    // The Column fields as restored columns.
    void AddColumns(platform::db::ColumnValues &columns) const;
    // One field's column and restored value (its column, else its name).
    std::pair<std::string, platform::db::Value> column(std::string_view name) const;
    const image::OriginFieldSet &fieldSet() const { return *m_set; }

private:
    std::size_t indexOf(std::string_view name) const;

    const image::OriginFieldSet *m_set;
    std::vector<long long> m_values;
};

} // namespace dbpush
