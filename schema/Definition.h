// The plant database schema as data: every table and saved query with its columns, the SQL of
// each saved query and the triggers of those written through.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace schema {

// Jet's column types; sqlType() gives the declared SQLite type each one is stored as.
enum class JetType { Text, Long, Integer, Byte, YesNo, Single, Double, AutoNumber };

struct ColumnDef
{
    const char *name;
    JetType type;
    // The value a row gets when its insert names no value for the column; null for none.
    const char *defaultValue = nullptr;
};

struct TableDef
{
    const char *name;
    std::vector<ColumnDef> columns;
};

struct IndexDef
{
    const char *name;
    const char *table;
    std::vector<const char *> columns;
    bool unique;
};

struct ViewColumns
{
    const char *name;
    std::vector<ColumnDef> columns;
};

struct ViewDef
{
    std::string name;
    std::vector<ColumnDef> columns;
    std::string select;        // the SELECT the view presents
    std::string writeTriggers; // INSTEAD OF triggers; empty for a read-only view
    bool writable() const { return !writeTriggers.empty(); }
};

// Base tables, in creation order.
const std::vector<TableDef> &tables();
// Indexes the programs rely on beyond the AutoNumber keys.
const std::vector<IndexDef> &indexes();
// Column lists of the saved queries, as their users bind them.
const std::vector<ViewColumns> &viewColumns();
// Saved queries with their SQL, in an order in which each depends only on those before it.
const std::vector<ViewDef> &views();

// "INTEGER", "TEXT", "REAL", the Yes/No type of the db layer, or the AutoNumber key.
std::string sqlType(JetType type);
// The CREATE TABLE statement of a table.
std::string createTableSql(const TableDef &table);

const TableDef *findTable(std::string_view name);
const ViewDef *findView(std::string_view name);

} // namespace schema
