#include "dbpush/boards/BoardLookups.h"

#include "dbpush/boards/BoardSql.h"
#include "dbpush/tables/PlantRow.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlToken.h"
#include "platform/db/Statement.h"

#include <cctype>

namespace dbpush {

using platform::db::Value;

namespace {

int indexOf(const std::vector<std::string> &columns, std::string_view column)
{
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (platform::db::equalsNoCase(columns[i], column))
            return static_cast<int>(i);
    return -1;
}

std::string upper(std::string_view text)
{
    std::string out;
    for (const char c : text)
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool isName(std::string_view s)
{
    if (s.empty())
        return false;
    for (const char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    return true;
}

// A look-up of the shape "SELECT <what> FROM table WHERE column = ?[ AND ...]", taken apart.
struct Shape
{
    bool wholeRows = false;
    std::string table, column, rest;
};

std::optional<Shape> shapeOf(platform::db::Connection &db, const std::string &lookup)
{
    static constexpr std::string_view kIds = "SELECT ID FROM ", kRows = "SELECT * FROM ",
                                      kWhere = " WHERE ", kEquals = " = ?";
    Shape s;
    std::size_t head = 0;
    if (lookup.compare(0, kIds.size(), kIds) == 0)
        head = kIds.size();
    else if (lookup.compare(0, kRows.size(), kRows) == 0)
        head = kRows.size(), s.wholeRows = true;
    else
        return std::nullopt;
    const std::size_t where = lookup.find(kWhere, head);
    const std::size_t equals = where == std::string::npos ? where : lookup.find(kEquals, where);
    if (equals == std::string::npos)
        return std::nullopt;
    s.table = lookup.substr(head, where - head);
    s.column = lookup.substr(where + kWhere.size(), equals - where - kWhere.size());
    s.rest = lookup.substr(equals + kEquals.size());
    const std::string restUpper = upper(s.rest);
    // A further parameter, or an OR the key's condition would not bind first, keeps the
    // look-up as it is; so does a saved query, whose rows have no rowid order.
    if (!isName(s.table) || !isName(s.column) || !db.hasTable(s.table) ||
        s.rest.find('?') != std::string::npos || restUpper.find(" OR ") != std::string::npos ||
        (!s.rest.empty() && restUpper.compare(0, 5, " AND ") != 0))
        return std::nullopt;
    return s;
}

} // namespace

bool LookedUpRow::hasField(std::string_view column) const
{
    return indexOf(m_columns, column) >= 0;
}

Value LookedUpRow::field(std::string_view column) const
{
    const int i = indexOf(m_columns, column);
    if (i < 0)
        throw platform::DbError("no column named " + std::string(column));
    return m_values[static_cast<std::size_t>(i)];
}

int LookedUpRow::integer(std::string_view column) const
{
    return static_cast<int>(RoundedInteger(field(column)));
}

bool LookedUpRow::flag(std::string_view column) const
{
    const Value v = field(column);
    return !v.isNull() && v.toBool();
}

const BoardLookups::Lookup *BoardLookups::lookupOf(const std::string &lookup)
{
    if (const auto it = m_numbers.find(lookup); it != m_numbers.end())
        return &it->second;
    if (m_otherShape.count(lookup))
        return nullptr;
    const std::optional<Shape> s = shapeOf(*m_db, lookup);
    if (!s) {
        m_otherShape.emplace(lookup, true);
        return nullptr;
    }
    platform::db::Statement rows = m_db->prepare(
        "SELECT " + (s->wholeRows ? std::string("*") : s->column + ", ID") + " FROM " + s->table +
        " WHERE " + s->column + " IS NOT NULL" + s->rest + " ORDER BY rowid");
    std::vector<std::string> columns;
    for (int i = 0; i < rows.columnCount(); ++i)
        columns.push_back(rows.columnName(i));
    const int key = indexOf(columns, s->column), id = indexOf(columns, "ID");
    if (key < 0 || id < 0) {
        m_otherShape.emplace(lookup, true);
        return nullptr;
    }
    Lookup &l = m_numbers[lookup];
    l.table = upper(s->table);
    Rows *kept = nullptr;
    if (s->wholeRows) {
        kept = &m_rows[l.table];
        kept->columns = columns;
    }
    while (rows.step()) {
        const long long rowId = rows.column(id).toInt();
        l.idOfNumber.emplace(rows.column(key).toInt(), rowId);
        if (!kept)
            continue;
        std::vector<Value> values;
        for (int i = 0; i < static_cast<int>(columns.size()); ++i)
            values.push_back(rows.column(i));
        // Read now, the row holds what the restore has written into it so far.
        kept->byId.insert_or_assign(rowId, std::move(values));
    }
    if (!kept)
        l.table.clear(); // its rows are not kept
    return &l;
}

std::optional<long long> BoardLookups::idOf(const std::string &lookup, long long number)
{
    if (const Lookup *l = lookupOf(lookup)) {
        const auto it = l->idOfNumber.find(number);
        return it == l->idOfNumber.end() ? std::nullopt : std::optional<long long>(it->second);
    }
    const auto id = BoardSql::First(*m_db, lookup, "ID", {number});
    return id ? std::optional<long long>(id->toInt()) : std::nullopt;
}

std::optional<LookedUpRow> BoardLookups::rowOf(const std::string &lookup, long long number)
{
    const Lookup *l = lookupOf(lookup);
    if (l && !l->table.empty()) {
        const auto it = l->idOfNumber.find(number);
        if (it == l->idOfNumber.end())
            return std::nullopt;
        const Rows &rows = m_rows.at(l->table);
        return LookedUpRow(rows.columns, rows.byId.at(it->second));
    }
    platform::db::Recordset rs(*m_db, lookup, {number});
    if (rs.eof())
        return std::nullopt;
    std::vector<std::string> columns;
    std::vector<Value> values;
    for (int i = 0; i < rs.fieldCount(); ++i) {
        columns.push_back(rs.fieldName(i));
        values.push_back(rs.field(columns.back()));
    }
    return LookedUpRow(std::move(columns), std::move(values));
}

void BoardLookups::setValue(std::string_view table, long long id, std::string_view column,
                            const Value &value)
{
    const auto rows = m_rows.find(upper(table));
    if (rows == m_rows.end())
        return;
    const auto row = rows->second.byId.find(id);
    const int i = indexOf(rows->second.columns, column);
    if (row != rows->second.byId.end() && i >= 0)
        row->second[static_cast<std::size_t>(i)] = value;
}

} // namespace dbpush
