// The open plant database: SQL with bound parameters, transactions, schema enumeration and edits.
#pragma once

#include "platform/db/ColumnInfo.h"
#include "platform/db/IndexInfo.h"
#include "platform/db/Statement.h"
#include "platform/db/TriggerInfo.h"
#include "platform/db/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace platform::db {

class Connection
{
public:
    // Opens an existing database read-write. A missing file or one that is not an SQLite
    // database is refused with DbError; nothing is ever created.
    static Connection open(const std::string &path);
    // Creates a new, empty database. Refuses a path that already exists.
    static Connection create(const std::string &path);

    Connection(Connection &&) noexcept;
    Connection &operator=(Connection &&) noexcept;
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;
    ~Connection();

    void close();
    bool isOpen() const;
    const std::string &path() const { return m_path; }

    // Every SQL text below goes through the Jet conventions (True/False, DELETE * FROM).
    // Runs one statement with positional parameters; returns the rows it changed.
    long long execute(std::string_view sql, const std::vector<Value> &params = {});
    // Runs several statements separated by ';' (no parameters).
    void executeScript(std::string_view sql);
    Statement prepare(std::string_view sql);
    // The first column of the first row, null when there is no row.
    Value scalar(std::string_view sql, const std::vector<Value> &params = {});
    long long lastInsertId() const;
    // Rows changed since the connection opened, those of triggers included: the way to tell
    // whether an INSERT into a view (INSTEAD OF trigger) wrote anything.
    long long totalChanges() const;

    void begin();
    void commit();
    void rollback();
    bool inTransaction() const;

    // Schema enumeration. Names are compared without regard to case; results keep the
    // schema's own spelling.
    std::vector<std::string> tables() const; // base tables, without SQLite's own
    std::vector<std::string> views() const;
    std::vector<ColumnInfo> columns(std::string_view tableOrView) const;
    std::vector<IndexInfo> indexes(std::string_view table) const;
    // A table or a view of the main schema: its type ("table" or "view") and the schema's own
    // spelling of its name; nullopt when there is none.
    struct SchemaObject
    {
        std::string type, name;
    };
    std::optional<SchemaObject> tableOrView(std::string_view name) const;
    bool hasTable(std::string_view name) const;
    bool hasView(std::string_view name) const;
    bool hasColumn(std::string_view tableOrView, std::string_view column) const;
    bool hasIndex(std::string_view name) const;
    bool hasTrigger(std::string_view name) const;
    // Every trigger, on tables and views alike, in creation order.
    std::vector<TriggerInfo> triggers() const;
    // The stored CREATE text of a "table", "view", "index" or "trigger"; DbError when missing.
    std::string definitionSql(std::string_view type, std::string_view name) const;

    // Schema edits for the upgrade tool. Names come from the program's constants.
    void createTable(std::string_view name, const std::vector<ColumnInfo> &columns);
    void addColumn(std::string_view table, const ColumnInfo &column);
    void createIndex(std::string_view name, std::string_view table,
                     const std::vector<std::string> &columns, bool unique);
    void dropIndex(std::string_view name);
    void dropView(std::string_view name); // its INSTEAD OF triggers go with it
    void dropTrigger(std::string_view name);
    // Runs a CREATE text read with definitionSql() from another database as it is: it was
    // translated when first created there.
    void createFromDefinition(std::string_view createSql);
    // Rebuilds the table with the column's new declared type, in one transaction: rows, the
    // other columns, constraints, indexes and triggers are kept.
    void changeColumnType(std::string_view table, std::string_view column,
                          std::string_view newType);
    // Rebuilds the table, in one transaction, with new definitions of existing columns (named by
    // ColumnInfo::name): declared type, not-null flag and default. The columns' other
    // constraints (key, UNIQUE, CHECK, COLLATE), rows, indexes and triggers are kept.
    void changeColumns(std::string_view table, const std::vector<ColumnInfo> &columns);

    // A consistent copy of the whole database into a new file at path (SQLite's backup API),
    // also while this connection is open. An existing file at path is replaced.
    void backupTo(const std::string &path) const;

    // The raw handle, for the layer's own classes.
    sqlite3 *handle() const;

private:
    Connection(sqlite3 *db, std::string path);
    void check(int rc, std::string_view sql = {}) const;
    void forgetSchemaNames();
    std::string objectSql(std::string_view type, std::string_view name) const;
    void rebuildTable(const std::string &tableName, const std::string &createSql,
                      const std::string &newCreate);

    struct Closer
    {
        void operator()(sqlite3 *db) const;
    };
    std::unique_ptr<sqlite3, Closer> m_db;
    std::string m_path;
    // The tables and views by name, listed once for as long as the schema stays the same.
    struct SchemaNames;
    mutable std::unique_ptr<SchemaNames> m_names;
    int m_savepointDepth = 0;
    friend class Transaction;
};

} // namespace platform::db
