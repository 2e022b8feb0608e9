// Recordset: the rows of a source read at once, written back by rowid or by a key column.
#include "platform/db/Recordset.h"

#include "platform/core/Error.h"
#include "platform/db/ColumnNameCache.h"
#include "platform/db/Connection.h"
#include "platform/db/JetSql.h"
#include "platform/db/SqlToken.h"

#include <optional>

namespace platform::db {

namespace {

enum class SourceKind { Table, View, Select };
enum class Mode { None, AddNew, Edit };

struct Field
{
    std::string name;
    std::string declaredType;
    std::string writeName; // the column of the written table or view behind the field
};

struct Row
{
    std::vector<Value> values;
    long long rowid = 0;
    bool deleted = false;
};

bool startsWithSelect(std::string_view source)
{
    // A long statement is not taken apart for its first word; only a comment in front needs
    // the tokenizer.
    const std::size_t first = source.find_first_not_of(" \t\n\r\f");
    if (first == std::string_view::npos)
        return false;
    if (source[first] != '-' && source[first] != '/') {
        const std::size_t end = source.find_first_of(" \t\n\r\f(", first + 1);
        source = source.substr(first, end == std::string_view::npos ? end : end - first);
    }
    for (const SqlToken &t : tokenizeSql(source)) {
        if (t.kind == SqlToken::Kind::Space || t.kind == SqlToken::Kind::Comment)
            continue;
        const std::string_view w = t.text(source);
        return (t.kind == SqlToken::Kind::Word &&
                (equalsNoCase(w, "SELECT") || equalsNoCase(w, "WITH") ||
                 equalsNoCase(w, "VALUES"))) ||
               w == "(";
    }
    return false;
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

constexpr char kRowid[] = "rowid";

} // namespace

struct Recordset::Private
{
    Connection *conn;
    std::string source;
    std::vector<Value> params;
    SourceKind kind = SourceKind::Select;
    std::string selectSql;
    std::string target; // table or view that writes go to; empty when not updatable
    std::vector<Field> fields;
    // Fields by name, resolved once per load of the fields.
    mutable ColumnNameCache names;
    std::vector<Row> rows;
    std::size_t pos = 0;
    int keyField = -1;
    // A SELECT over one table finds its key field on the first write: a recordset that is
    // only read never asks for the table's columns.
    bool keyToFind = false;
    Mode mode = Mode::None;
    std::vector<std::optional<Value>> pending;
    std::optional<long long> lastKey;

    [[noreturn]] void fail(const std::string &message) const { throw DbError(message, selectSql); }

    int fieldIndex(std::string_view name) const
    {
        return names.find(name, static_cast<int>(fields.size()),
                          [this](int i) -> std::string_view { return fields[i].name; });
    }

    int requireField(std::string_view name) const
    {
        const int i = fieldIndex(name);
        if (i < 0)
            fail("no field named " + std::string(name) + " in " + source);
        return i;
    }

    bool onRow() const { return pos < rows.size() && !rows[pos].deleted; }

    const Row &currentRow() const
    {
        if (!onRow())
            fail("no current record");
        return rows[pos];
    }

    void requireUpdatable() const
    {
        if (target.empty())
            fail("recordset is not updatable: " + source);
    }

    void findKey()
    {
        if (keyToFind && keyField < 0)
            keyField = integerKeyField();
        keyToFind = false;
    }

    void requireKey()
    {
        findKey();
        if (kind != SourceKind::Table && keyField < 0)
            fail("recordset has no key column to find its rows by: " + source);
    }

    void skipDeleted()
    {
        while (pos < rows.size() && rows[pos].deleted)
            ++pos;
    }

    // Reads the rows that the statement gives, appending them.
    void readRows(Statement &stmt, std::vector<Row> &into)
    {
        const int offset = kind == SourceKind::Table ? 1 : 0;
        while (stmt.step()) {
            Row row;
            if (offset)
                row.rowid = stmt.column(0).toInt();
            row.values.reserve(fields.size());
            for (std::size_t i = 0; i < fields.size(); ++i)
                row.values.push_back(stmt.column(static_cast<int>(i) + offset));
            into.push_back(std::move(row));
        }
    }

    void load()
    {
        Statement stmt = conn->prepare(selectSql);
        stmt.bindAll(params);
        const int offset = kind == SourceKind::Table ? 1 : 0;
        fields.clear();
        names.clear();
        std::string originTable;
        bool singleOrigin = true;
        for (int i = offset; i < stmt.columnCount(); ++i) {
            Field f{stmt.columnName(i), stmt.columnDeclaredType(i), stmt.columnName(i)};
            if (kind == SourceKind::Select) {
                const std::string table = stmt.columnOriginTable(i);
                f.writeName = stmt.columnOriginName(i);
                if (table.empty() || (!originTable.empty() && !equalsNoCase(table, originTable)))
                    singleOrigin = false;
                originTable = table;
            }
            fields.push_back(std::move(f));
        }
        if (kind == SourceKind::Select) {
            target =
                singleOrigin && !fields.empty() && conn->hasTable(originTable) ? originTable : "";
            keyToFind = !target.empty();
        }
        rows.clear();
        readRows(stmt, rows);
        pos = 0;
        mode = Mode::None;
        pending.assign(fields.size(), std::nullopt);
    }

    // For a SELECT over one table: the field holding that table's INTEGER PRIMARY KEY.
    int integerKeyField() const
    {
        std::string key;
        int keyColumns = 0;
        for (const ColumnInfo &c : conn->columns(target)) {
            if (c.primaryKey > 0) {
                ++keyColumns;
                if (equalsNoCase(c.type, "INTEGER"))
                    key = c.name;
            }
        }
        if (keyColumns != 1 || key.empty())
            return -1;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (equalsNoCase(fields[i].writeName, key))
                return static_cast<int>(i);
        }
        return -1;
    }

    std::string keyName() const
    {
        return kind == SourceKind::Table ? kRowid : fields[keyField].writeName;
    }

    Value keyOf(const Row &row) const
    {
        return kind == SourceKind::Table ? Value(row.rowid) : row.values[keyField];
    }

    // The row with that key as the source shows it now, if the source still shows it.
    std::optional<Row> reread(const Value &key)
    {
        std::vector<Row> found;
        if (kind == SourceKind::Table) {
            Statement stmt =
                conn->prepare("SELECT rowid, * FROM " + quoteName(target) + " WHERE rowid = ?");
            stmt.bind(1, key);
            readRows(stmt, found);
        } else {
            Statement stmt = conn->prepare("SELECT * FROM (" + selectSql + ") WHERE " +
                                           quoteName(fields[keyField].name) + " = ?");
            for (std::size_t i = 0; i < params.size(); ++i)
                stmt.bind(static_cast<int>(i + 1), params[i]);
            stmt.bind(static_cast<int>(params.size() + 1), key);
            readRows(stmt, found);
        }
        if (found.empty())
            return std::nullopt;
        return std::move(found.front());
    }

    void insert()
    {
        std::string columns;
        std::string marks;
        std::vector<Value> values;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (!pending[i])
                continue;
            columns += (values.empty() ? "" : ", ") + quoteName(fields[i].writeName);
            marks += values.empty() ? "?" : ", ?";
            values.push_back(*pending[i]);
        }
        const std::string sql =
            values.empty()
                ? "INSERT INTO " + quoteName(target) + " DEFAULT VALUES"
                : "INSERT INTO " + quoteName(target) + " (" + columns + ") VALUES (" + marks + ")";
        conn->execute(sql, values);
        lastKey.reset();
        if (kind != SourceKind::View) {
            lastKey = conn->lastInsertId();
        } else if (keyField >= 0) {
            // Rows inserted by an INSTEAD OF trigger leave no rowid behind: the newest key
            // is the highest, read in the caller's transaction.
            if (pending[keyField])
                lastKey = pending[keyField]->toInt();
            else
                lastKey = conn->scalar("SELECT MAX(" + quoteName(fields[keyField].name) +
                                       ") FROM " + quoteName(target))
                              .toInt();
        }
        if (!lastKey || (kind != SourceKind::Table && keyField < 0))
            return;
        Value key(*lastKey);
        if (kind == SourceKind::Select) {
            // The key field need not be the rowid: read its value from the new row.
            key = pending[keyField]
                      ? *pending[keyField]
                      : conn->scalar("SELECT " + quoteName(fields[keyField].writeName) + " FROM " +
                                         quoteName(target) + " WHERE rowid = ?",
                                     {*lastKey});
        }
        if (auto row = reread(key))
            rows.push_back(std::move(*row));
    }

    void change()
    {
        Row &row = rows[pos];
        std::string sets;
        std::vector<Value> values;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (!pending[i])
                continue;
            sets += (values.empty() ? "" : ", ") + quoteName(fields[i].writeName) + " = ?";
            values.push_back(*pending[i]);
        }
        if (values.empty())
            return;
        const Value oldKey = keyOf(row);
        values.push_back(oldKey);
        conn->execute("UPDATE " + quoteName(target) + " SET " + sets + " WHERE " +
                          quoteName(keyName()) + " = ?",
                      values);
        const Value newKey =
            kind != SourceKind::Table && pending[keyField] ? *pending[keyField] : oldKey;
        if (auto fresh = reread(newKey)) {
            row.values = std::move(fresh->values);
        } else {
            for (std::size_t i = 0; i < fields.size(); ++i) {
                if (pending[i])
                    row.values[i] = *pending[i];
            }
        }
    }
};

Recordset::Recordset(Connection &conn, std::string_view source, const std::vector<Value> &params)
    : d(std::make_unique<Private>())
{
    d->conn = &conn;
    d->source = std::string(source);
    d->params = params;
    if (startsWithSelect(source)) {
        d->kind = SourceKind::Select;
        d->selectSql = std::string(source);
    } else {
        std::string storage;
        const std::string name(unquotedName(trimmed(source), storage));
        if (!params.empty())
            throw DbError("a table or view takes no parameters: " + name);
        const std::optional<Connection::SchemaObject> found = conn.tableOrView(name);
        if (!found)
            throw DbError("no such table: " + name);
        const std::string &type = found->type;
        d->target = found->name;
        if (type == "table") {
            d->kind = SourceKind::Table;
            d->selectSql = "SELECT rowid, * FROM " + quoteName(d->target);
        } else {
            d->kind = SourceKind::View;
            d->selectSql = "SELECT * FROM " + quoteName(d->target);
        }
    }
    d->load();
}

Recordset::Recordset(Recordset &&) noexcept = default;
Recordset &Recordset::operator=(Recordset &&) noexcept = default;
Recordset::~Recordset() = default;

bool Recordset::eof() const
{
    return d->pos >= d->rows.size();
}

void Recordset::moveFirst()
{
    d->mode = Mode::None;
    d->pos = 0;
    d->skipDeleted();
}

void Recordset::moveNext()
{
    if (eof())
        d->fail("no current record");
    d->mode = Mode::None;
    ++d->pos;
    d->skipDeleted();
}

int Recordset::recordCount() const
{
    int n = 0;
    for (const Row &row : d->rows)
        n += row.deleted ? 0 : 1;
    return n;
}

void Recordset::requery()
{
    d->load();
    d->skipDeleted();
}

int Recordset::fieldCount() const
{
    return static_cast<int>(d->fields.size());
}

std::string Recordset::fieldName(int index) const
{
    if (index < 0 || index >= fieldCount())
        d->fail("field index " + std::to_string(index) + " out of range");
    return d->fields[static_cast<std::size_t>(index)].name;
}

bool Recordset::hasField(std::string_view name) const
{
    return d->fieldIndex(name) >= 0;
}

const Value &Recordset::field(std::string_view name) const
{
    static const Value kNone;
    const int i = d->requireField(name);
    if (d->mode != Mode::None && d->pending[i])
        return *d->pending[i];
    if (d->mode == Mode::AddNew)
        return kNone;
    return d->currentRow().values[i];
}

std::string Recordset::fieldText(std::string_view name) const
{
    const Value &v = field(name);
    if (!v.isNull() && isYesNoType(d->fields[d->requireField(name)].declaredType))
        return v.toBool() ? "True" : "False";
    return v.toText();
}

std::string Recordset::fieldType(std::string_view name) const
{
    return d->fields[d->requireField(name)].declaredType;
}

void Recordset::setKeyColumn(std::string_view name)
{
    d->keyField = d->requireField(name);
}

void Recordset::addNew()
{
    d->requireUpdatable();
    d->mode = Mode::AddNew;
    d->pending.assign(d->fields.size(), std::nullopt);
}

void Recordset::edit()
{
    d->requireUpdatable();
    d->requireKey();
    d->currentRow();
    d->mode = Mode::Edit;
    d->pending.assign(d->fields.size(), std::nullopt);
}

void Recordset::setField(std::string_view name, const Value &value)
{
    const int i = d->requireField(name);
    if (d->mode == Mode::None)
        d->fail("setField without addNew or edit");
    d->pending[i] = value;
}

void Recordset::update()
{
    if (d->mode == Mode::None)
        d->fail("update without addNew or edit");
    d->findKey();
    if (d->mode == Mode::AddNew)
        d->insert();
    else
        d->change();
    d->mode = Mode::None;
    d->pending.assign(d->fields.size(), std::nullopt);
}

void Recordset::cancelUpdate()
{
    d->mode = Mode::None;
    d->pending.assign(d->fields.size(), std::nullopt);
}

void Recordset::remove()
{
    d->requireUpdatable();
    d->requireKey();
    const Row &row = d->currentRow();
    d->mode = Mode::None;
    d->conn->execute("DELETE FROM " + quoteName(d->target) + " WHERE " + quoteName(d->keyName()) +
                         " = ?",
                     {d->keyOf(row)});
    d->rows[d->pos].deleted = true;
}

long long Recordset::lastKey() const
{
    if (!d->lastKey)
        d->fail("no key known for the inserted row of " + d->source);
    return *d->lastKey;
}

} // namespace platform::db
