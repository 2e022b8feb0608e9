// One row of the plant read by column name (names compare case-insensitively): the current
// row of a recordset or of a stepped statement; each name is resolved to its column once. Null
// reads as 0, the empty text or false; a fractional number read as an integer goes to the
// nearest one, halves to the even one, as Jet converts a Single into a Long (truncating would
// turn a full scale of 99.9 into 99).
#pragma once

#include "platform/db/ColumnNameCache.h"
#include "platform/db/Value.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::db {
class Recordset;
class Statement;
} // namespace platform::db

namespace dbpush {

// A number as an integer: Null is 0, a fractional value the nearest integer, halves to even.
long long RoundedInteger(const platform::db::Value &value);

class PlantRow
{
public:
    explicit PlantRow(const platform::db::Recordset &rs) : m_rs(&rs) {}
    explicit PlantRow(const platform::db::Statement &s) : m_statement(&s) {}

    // Throws platform::DbError when the row has no column of that name.
    platform::db::Value value(std::string_view column) const;
    std::int32_t integer(std::string_view column) const;
    // The same, narrowed to a member's width (its low bits kept).
    template<class Integer> Integer integerAs(std::string_view column) const
    {
        return static_cast<Integer>(integer(column));
    }
    float real(std::string_view column) const;
    double number(std::string_view column) const;
    std::string text(std::string_view column) const;
    bool flag(std::string_view column) const;

    // For the source checks: each name asked for is appended to `names` (nullptr: none).
    void recordNamesInto(std::vector<std::string> *names) { m_asked = names; }

private:
    // The column's value: the recordset's own, or the statement's read into `read`.
    const platform::db::Value &at(std::string_view column, platform::db::Value &read) const;

    const platform::db::Recordset *m_rs = nullptr;
    const platform::db::Statement *m_statement = nullptr;
    std::vector<std::string> *m_asked = nullptr;
    // A statement's columns by name, resolved once for all its rows (a recordset keeps its own).
    mutable platform::db::ColumnNameCache m_names;
};

} // namespace dbpush
