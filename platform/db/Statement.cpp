// Prepared statement over sqlite3_stmt.
#include "platform/db/Statement.h"

#include "platform/core/Error.h"
#include "platform/db/SqlToken.h"

#include <sqlite3.h>

#include <utility>

namespace platform::db {

Statement::Statement(sqlite3 *db, sqlite3_stmt *stmt, std::string sql)
    : m_db(db), m_stmt(stmt), m_sql(std::move(sql)),
      m_columns(stmt ? sqlite3_column_count(stmt) : 0)
{}

Statement::Statement(Statement &&other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)), m_stmt(std::exchange(other.m_stmt, nullptr)),
      m_sql(std::move(other.m_sql)), m_columns(std::exchange(other.m_columns, 0))
{}

Statement &Statement::operator=(Statement &&other) noexcept
{
    if (this != &other) {
        sqlite3_finalize(m_stmt);
        m_db = std::exchange(other.m_db, nullptr);
        m_stmt = std::exchange(other.m_stmt, nullptr);
        m_sql = std::move(other.m_sql);
        m_columns = std::exchange(other.m_columns, 0);
    }
    return *this;
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

void Statement::check(int rc) const
{
    if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE)
        return;
    throw DbError(m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc), m_sql);
}

void Statement::bind(int index, const Value &value)
{
    if (!m_stmt)
        throw DbError("statement is not prepared");
    int rc = SQLITE_OK;
    switch (value.type()) {
    case Value::Type::Null:
        rc = sqlite3_bind_null(m_stmt, index);
        break;
    case Value::Type::Integer:
        rc = sqlite3_bind_int64(m_stmt, index, value.toInt());
        break;
    case Value::Type::Real:
        rc = sqlite3_bind_double(m_stmt, index, value.toDouble());
        break;
    case Value::Type::Text: {
        const std::string text = value.toText();
        rc = sqlite3_bind_text64(m_stmt, index, text.data(), text.size(), SQLITE_TRANSIENT,
                                 SQLITE_UTF8);
        break;
    }
    case Value::Type::Blob: {
        const Value::Blob blob = value.toBlob();
        rc = sqlite3_bind_blob64(m_stmt, index, blob.data(), blob.size(), SQLITE_TRANSIENT);
        break;
    }
    }
    if (rc == SQLITE_RANGE)
        throw DbError("bind index " + std::to_string(index) + " out of range", m_sql);
    check(rc);
}

void Statement::bind(std::string_view name, const Value &value)
{
    if (!m_stmt)
        throw DbError("statement is not prepared");
    // The prefix is not part of the name: ":id", "@id", "$id" and "id" all find "@id".
    if (!name.empty() && (name[0] == ':' || name[0] == '@' || name[0] == '$'))
        name.remove_prefix(1);
    const std::string full(name);
    int index = 0;
    for (const char *prefix : {":", "@", "$"}) {
        index = sqlite3_bind_parameter_index(m_stmt, (prefix + full).c_str());
        if (index > 0)
            break;
    }
    if (index <= 0)
        throw DbError("no parameter named " + full, m_sql);
    bind(index, value);
}

void Statement::bindAll(const std::vector<Value> &values)
{
    if (static_cast<int>(values.size()) != parameterCount())
        throw DbError("statement takes " + std::to_string(parameterCount()) + " parameters, " +
                          std::to_string(values.size()) + " given",
                      m_sql);
    for (std::size_t i = 0; i < values.size(); ++i)
        bind(static_cast<int>(i + 1), values[i]);
}

void Statement::clearBindings()
{
    if (m_stmt)
        sqlite3_clear_bindings(m_stmt);
}

int Statement::parameterCount() const
{
    return m_stmt ? sqlite3_bind_parameter_count(m_stmt) : 0;
}

bool Statement::step()
{
    if (!m_stmt)
        throw DbError("statement is not prepared");
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) {
        m_columns = sqlite3_column_count(m_stmt);
        return true;
    }
    if (rc == SQLITE_DONE)
        return false;
    // The message belongs to the failed step; reset so the statement can run again.
    const std::string message = sqlite3_errmsg(m_db);
    sqlite3_reset(m_stmt);
    throw DbError(message, m_sql);
}

void Statement::reset()
{
    // A failed step has already reported its error; reset itself only repeats it.
    if (m_stmt)
        sqlite3_reset(m_stmt);
}

int Statement::columnCount() const
{
    return m_stmt ? sqlite3_column_count(m_stmt) : 0;
}

void Statement::checkColumn(int index) const
{
    if (index < 0 || index >= m_columns)
        throw DbError("column index " + std::to_string(index) + " out of range", m_sql);
}

std::string Statement::columnName(int index) const
{
    checkColumn(index);
    const char *name = sqlite3_column_name(m_stmt, index);
    return name ? name : "";
}

std::string Statement::columnDeclaredType(int index) const
{
    checkColumn(index);
    const char *type = sqlite3_column_decltype(m_stmt, index);
    return type ? type : "";
}

std::string Statement::columnOriginTable(int index) const
{
    checkColumn(index);
    const char *table = sqlite3_column_table_name(m_stmt, index);
    return table ? table : "";
}

std::string Statement::columnOriginName(int index) const
{
    checkColumn(index);
    const char *name = sqlite3_column_origin_name(m_stmt, index);
    return name ? name : "";
}

int Statement::columnIndex(std::string_view name) const
{
    const int n = columnCount();
    for (int i = 0; i < n; ++i) {
        const char *c = sqlite3_column_name(m_stmt, i);
        if (c && equalsNoCase(c, name))
            return i;
    }
    return -1;
}

// The column's value as SQLite holds it: one call into the statement instead of one per
// property. Read only by the thread that steps the statement, as every statement here is.
sqlite3_value *Statement::columnValue(int index) const
{
    checkColumn(index);
    return sqlite3_column_value(m_stmt, index);
}

Value Statement::column(int index) const
{
    sqlite3_value *v = columnValue(index);
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return Value(static_cast<long long>(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
        return Value(sqlite3_value_double(v));
    case SQLITE_TEXT: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(v));
        const int size = sqlite3_value_bytes(v);
        return Value(std::string(text ? text : "", static_cast<std::size_t>(size)));
    }
    case SQLITE_BLOB: {
        const auto *data = static_cast<const std::uint8_t *>(sqlite3_value_blob(v));
        const int size = sqlite3_value_bytes(v);
        return Value(Value::Blob(data, data + size));
    }
    default:
        return Value();
    }
}

std::optional<long long> Statement::integerColumn(int index) const
{
    sqlite3_value *v = columnValue(index);
    if (sqlite3_value_type(v) != SQLITE_INTEGER)
        return std::nullopt;
    return sqlite3_value_int64(v);
}

Value Statement::column(std::string_view name) const
{
    const int index = columnIndex(name);
    if (index < 0)
        throw DbError("no column named " + std::string(name), m_sql);
    return column(index);
}

} // namespace platform::db
