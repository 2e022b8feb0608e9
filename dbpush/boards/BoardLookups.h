// The point look-ups of the board restores, each read once over its whole table: a look-up
// "SELECT ID FROM table WHERE column = ?[ AND ...]" or "SELECT * FROM table WHERE column = ?
// [ AND ...]" is answered for every number from one statement run at its first use, with the
// row a per-number statement would find first (in rowid order). Rows are kept per table by ID:
// a value the restore writes into a kept row with setValue shows in every look-up of the table.
// A text of another shape still runs as it is, per number. The board restores add no point
// rows and change no column a look-up selects by, so the maps stay true while they run.
#pragma once

#include "platform/db/Value.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::db {
class Connection;
}

namespace dbpush {

// One row a look-up gave, as it was then: its values by column name, compared without regard
// to case.
class LookedUpRow
{
public:
    LookedUpRow(std::vector<std::string> columns, std::vector<platform::db::Value> values)
        : m_columns(std::move(columns)), m_values(std::move(values))
    {}
    bool hasField(std::string_view column) const;
    // Throws platform::DbError for a column the row does not have.
    platform::db::Value field(std::string_view column) const;
    // As the plant rows read them: null is 0 or false, a fraction the nearest integer.
    int integer(std::string_view column) const;
    bool flag(std::string_view column) const;

private:
    std::vector<std::string> m_columns;
    std::vector<platform::db::Value> m_values;
};

class BoardLookups
{
public:
    explicit BoardLookups(platform::db::Connection &db) : m_db(&db) {}

    // ID of the row the look-up finds for the number; nullopt when none.
    std::optional<long long> idOf(const std::string &lookup, long long number);
    // The row the look-up finds for the number; nullopt when none.
    std::optional<LookedUpRow> rowOf(const std::string &lookup, long long number);
    // A value the restore wrote into the row of that ID, for the kept rows of the table.
    void setValue(std::string_view table, long long id, std::string_view column,
                  const platform::db::Value &value);

    // Look-up texts answered from their maps so far.
    std::size_t mapsRead() const { return m_numbers.size(); }

private:
    struct Rows
    {
        std::vector<std::string> columns;
        std::map<long long, std::vector<platform::db::Value>> byId;
    };
    struct Lookup
    {
        std::string table; // upper case
        std::map<long long, long long> idOfNumber;
    };
    // The look-up's map, read at its first use; null for a text of another shape.
    const Lookup *lookupOf(const std::string &lookup);

    platform::db::Connection *m_db;
    std::map<std::string, Lookup> m_numbers; // by look-up text
    std::map<std::string, bool> m_otherShape;
    std::map<std::string, Rows> m_rows; // by table, upper case
};

} // namespace dbpush
