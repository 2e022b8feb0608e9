// A DAO/ADO-like recordset: rows of a table, a view or a SELECT, read and written by column name.
#pragma once

#include "platform/db/Value.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::db {

class Connection;

class Recordset
{
public:
    // source: "[Table]" or "Table" (a base table or a view), or a SELECT statement with
    // positional parameters. All rows are read at once.
    Recordset(Connection &conn, std::string_view source, const std::vector<Value> &params = {});
    Recordset(Recordset &&) noexcept;
    Recordset &operator=(Recordset &&) noexcept;
    Recordset(const Recordset &) = delete;
    Recordset &operator=(const Recordset &) = delete;
    ~Recordset();

    bool eof() const;
    void moveFirst();
    void moveNext();
    int recordCount() const;
    // Reads the source again; the position goes to the first row.
    void requery();

    int fieldCount() const;
    std::string fieldName(int index) const;
    bool hasField(std::string_view name) const;
    // The current row's value (during addNew/edit: the value assigned since, if any). The
    // reference holds until the recordset moves, changes or reads its rows again.
    const Value &field(std::string_view name) const;
    // The field as text, a Yes/No column giving "True"/"False".
    std::string fieldText(std::string_view name) const;
    // Declared type of the column behind the field ("" for an expression).
    std::string fieldType(std::string_view name) const;

    // Writing. A base table is written by rowid. A view (with INSTEAD OF triggers) or a
    // SELECT over one table is written through the key column: set with setKeyColumn, or,
    // for a SELECT, the origin table's INTEGER PRIMARY KEY when it is in the result.
    void setKeyColumn(std::string_view name);
    void addNew();
    void edit();
    void setField(std::string_view name, const Value &value);
    // Writes only the fields assigned since addNew/edit; unassigned columns keep their
    // defaults. The written row is read back, so triggers' effects show.
    void update();
    void cancelUpdate();
    // Deletes the current row; moveNext then goes on to the row after it.
    void remove();
    // The key of the row the last addNew/update inserted: the rowid for a table, for a view
    // MAX(key column) read right after the insert (the caller holds the transaction).
    long long lastKey() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace platform::db
