// A prepared statement: bind, step, reset in loops; finalized when destroyed.
#pragma once

#include "platform/db/Value.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace platform::db {

class Connection;

class Statement
{
public:
    Statement(Statement &&other) noexcept;
    Statement &operator=(Statement &&other) noexcept;
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    ~Statement();

    // Parameters count from 1. A name may be given with or without its prefix (":id" or "id").
    void bind(int index, const Value &value);
    void bind(std::string_view name, const Value &value);
    // Binds values to parameters 1..n in order.
    void bindAll(const std::vector<Value> &values);
    void clearBindings();
    int parameterCount() const;

    // Runs to the next row: true while a row is available, false when done.
    bool step();
    // Makes the statement ready to run again; bindings stay.
    void reset();

    int columnCount() const;
    std::string columnName(int index) const;
    // The declared type of the table column behind a result column ("" for an expression).
    std::string columnDeclaredType(int index) const;
    // The table and column a result column is read from ("" for an expression).
    std::string columnOriginTable(int index) const;
    std::string columnOriginName(int index) const;
    // Index of the result column of that name compared without regard to case, -1 if none.
    int columnIndex(std::string_view name) const;
    Value column(int index) const;
    // For rows read by the thousand: the column's value when it holds an integer, without
    // building a Value; nothing for any other type.
    std::optional<long long> integerColumn(int index) const;
    // Throws DbError when the result has no column of that name.
    Value column(std::string_view name) const;

    // The statement text as prepared (after the Jet conventions were applied).
    const std::string &sql() const { return m_sql; }

private:
    friend class Connection;
    Statement(sqlite3 *db, sqlite3_stmt *stmt, std::string sql);
    void check(int rc) const;
    void checkColumn(int index) const;
    sqlite3_value *columnValue(int index) const;

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    std::string m_sql;
    // The result's columns as of the last row (a step may prepare the statement again).
    int m_columns = 0;
};

} // namespace platform::db
