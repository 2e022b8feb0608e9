// Connection over the sqlite3 handle: open/create, SQL, transactions, schema.
#include "platform/db/Connection.h"

#include "platform/core/Error.h"
#include "platform/db/JetSql.h"
#include "platform/db/KeptStatements.h"
#include "platform/db/SqlToken.h"
#include "platform/db/Transaction.h"

#include <sqlite3.h>

#include <algorithm>
#include <optional>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unordered_map>
#include <utility>

namespace platform::db {

namespace {

constexpr int kBusyTimeoutMs = 5000;
constexpr char kSqliteHeader[] = "SQLite format 3"; // followed by a zero byte

using Kind = SqlToken::Kind;

// An absolute path never starts with "file:", so SQLite cannot take it for a URI.
std::string absolutePath(const std::string &path)
{
    std::error_code ec;
    const std::filesystem::path abs = std::filesystem::absolute(path, ec);
    return ec ? path : abs.string();
}

bool hasSqliteHeader(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    char header[sizeof kSqliteHeader] = {};
    if (!in.read(header, sizeof header))
        return false;
    return std::string_view(header, sizeof header) ==
           std::string_view(kSqliteHeader, sizeof kSqliteHeader);
}

bool isBlankOrSemicolon(std::string_view sql)
{
    for (const SqlToken &t : tokenizeSql(sql)) {
        if (t.kind == Kind::Space || t.kind == Kind::Comment)
            continue;
        if (t.kind == Kind::Symbol && t.text(sql) == ";")
            continue;
        return false;
    }
    return true;
}

bool isColumnConstraintWord(std::string_view w)
{
    for (std::string_view k : {"CONSTRAINT", "PRIMARY", "NOT", "NULL", "UNIQUE", "CHECK", "DEFAULT",
                               "COLLATE", "REFERENCES", "GENERATED", "AS"}) {
        if (equalsNoCase(w, k))
            return true;
    }
    return false;
}

bool isTableConstraintWord(std::string_view w)
{
    for (std::string_view k : {"CONSTRAINT", "PRIMARY", "UNIQUE", "CHECK", "FOREIGN"}) {
        if (equalsNoCase(w, k))
            return true;
    }
    return false;
}

struct Edit
{
    std::size_t begin;
    std::size_t length;
    std::string text;
};

// The table name (the last name before the column list) and the column list's opening
// parenthesis of a CREATE TABLE text, as token indexes.
std::pair<std::size_t, std::size_t> tableHeader(std::string_view sql,
                                                const std::vector<SqlToken> &tokens)
{
    std::size_t open = tokens.size();
    std::size_t lastName = tokens.size();
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Kind::Symbol && tokens[i].text(sql) == "(") {
            open = i;
            break;
        }
        if (tokens[i].kind == Kind::Word || tokens[i].kind == Kind::Identifier)
            lastName = i;
    }
    if (open == tokens.size() || lastName == tokens.size())
        throw DbError("cannot read the table definition", std::string(sql));
    return {open, lastName};
}

// The CREATE TABLE text with another table name and one column's declared type changed;
// everything else (constraints, defaults, formatting) stays as it was written.
std::string rewriteCreateTable(std::string_view sql, std::string_view newName,
                               std::string_view column, std::string_view newType)
{
    const std::vector<SqlToken> tokens = tokenizeSql(sql);
    std::vector<Edit> edits;
    const auto [open, lastName] = tableHeader(sql, tokens);
    edits.push_back({tokens[lastName].begin, tokens[lastName].length, quoteName(newName)});

    bool found = false;
    int depth = 1;
    bool atStart = true; // at the start of a column definition or table constraint
    std::size_t i = open + 1;
    while (i < tokens.size() && depth > 0) {
        const SqlToken &t = tokens[i];
        const std::string_view text = t.text(sql);
        if (t.kind == Kind::Space || t.kind == Kind::Comment) {
            ++i;
            continue;
        }
        if (atStart && depth == 1) {
            atStart = false;
            std::string storage;
            if ((t.kind == Kind::Word && !isTableConstraintWord(text)) ||
                t.kind == Kind::Identifier) {
                if (equalsNoCase(unquotedName(text, storage), column)) {
                    found = true;
                    // The type: words up to the first constraint keyword, with an optional
                    // "(n)" or "(n, m)" after them.
                    std::size_t typeBegin = 0;
                    std::size_t typeEnd = 0;
                    std::size_t j = i + 1;
                    while (j < tokens.size()) {
                        const SqlToken &u = tokens[j];
                        const std::string_view ut = u.text(sql);
                        if (u.kind == Kind::Space || u.kind == Kind::Comment) {
                            ++j;
                            continue;
                        }
                        if (u.kind == Kind::Word && !isColumnConstraintWord(ut)) {
                            if (typeEnd == 0)
                                typeBegin = u.begin;
                            typeEnd = u.begin + u.length;
                            ++j;
                            continue;
                        }
                        if (typeEnd != 0 && u.kind == Kind::Symbol && ut == "(") {
                            std::size_t k = j;
                            while (k < tokens.size() && tokens[k].text(sql) != ")")
                                ++k;
                            if (k < tokens.size())
                                typeEnd = tokens[k].begin + 1;
                            j = k + 1;
                        }
                        break;
                    }
                    if (typeEnd == 0)
                        edits.push_back({t.begin + t.length, 0, " " + std::string(newType)});
                    else
                        edits.push_back({typeBegin, typeEnd - typeBegin, std::string(newType)});
                }
            }
        }
        if (t.kind == Kind::Symbol) {
            if (text == "(")
                ++depth;
            else if (text == ")")
                --depth;
            else if (text == "," && depth == 1)
                atStart = true;
        }
        ++i;
    }
    if (!found)
        throw DbError("no such column: " + std::string(column), std::string(sql));

    std::string out(sql);
    // Apply from the back so earlier offsets stay valid.
    for (auto it = edits.rbegin(); it != edits.rend(); ++it)
        out.replace(it->begin, it->length, it->text);
    return out;
}

// Index of the token after the group that opens at tokens[open] ("(" ... matching ")").
std::size_t afterGroup(std::string_view sql, const std::vector<SqlToken> &tokens, std::size_t open)
{
    int depth = 0;
    for (std::size_t k = open; k < tokens.size(); ++k) {
        if (tokens[k].kind != Kind::Symbol)
            continue;
        const std::string_view t = tokens[k].text(sql);
        if (t == "(")
            ++depth;
        else if (t == ")" && --depth == 0)
            return k + 1;
    }
    return tokens.size();
}

std::size_t nextSolid(const std::vector<SqlToken> &tokens, std::size_t j, std::size_t end)
{
    while (j < end && (tokens[j].kind == Kind::Space || tokens[j].kind == Kind::Comment))
        ++j;
    return j;
}

std::string defaultClause(const std::string &sql);

// The CREATE TABLE text with another table name and the named columns defined anew: type,
// NOT NULL and DEFAULT from the ColumnInfo, every other constraint of the column as written.
std::string rewriteColumnDefinitions(std::string_view sql, std::string_view newName,
                                     const std::vector<ColumnInfo> &columns)
{
    const std::vector<SqlToken> tokens = tokenizeSql(sql);
    const auto [open, lastName] = tableHeader(sql, tokens);
    const std::size_t close = afterGroup(sql, tokens, open) - 1;
    if (close >= tokens.size())
        throw DbError("cannot read the table definition", std::string(sql));

    std::vector<Edit> edits;
    edits.push_back({tokens[lastName].begin, tokens[lastName].length, quoteName(newName)});
    std::vector<bool> found(columns.size(), false);
    std::size_t i = open + 1;
    while (i < close) {
        // One column definition or table constraint runs to the next comma at this depth.
        std::size_t end = i;
        while (end < close && !(tokens[end].kind == Kind::Symbol && tokens[end].text(sql) == ",")) {
            if (tokens[end].kind == Kind::Symbol && tokens[end].text(sql) == "(")
                end = afterGroup(sql, tokens, end);
            else
                ++end;
        }
        const std::size_t first = nextSolid(tokens, i, end);
        if (first < end) {
            const SqlToken &t = tokens[first];
            std::string storage;
            const std::string_view text = t.text(sql);
            const bool isColumn = (t.kind == Kind::Word && !isTableConstraintWord(text)) ||
                                  t.kind == Kind::Identifier;
            for (std::size_t c = 0; isColumn && c < columns.size(); ++c) {
                if (found[c] || !equalsNoCase(unquotedName(text, storage), columns[c].name))
                    continue;
                found[c] = true;
                std::size_t j = nextSolid(tokens, first + 1, end);
                // The old type: words up to the first constraint keyword, then "(n[, m])".
                while (j < end && tokens[j].kind == Kind::Word &&
                       !isColumnConstraintWord(tokens[j].text(sql)))
                    j = nextSolid(tokens, j + 1, end);
                if (j < end && tokens[j].kind == Kind::Symbol && tokens[j].text(sql) == "(" &&
                    j > first + 1)
                    j = nextSolid(tokens, afterGroup(sql, tokens, j), end);
                std::string def(text);
                if (!columns[c].type.empty())
                    def += " " + columns[c].type;
                while (j < end) {
                    const std::string_view u = tokens[j].text(sql);
                    if (tokens[j].kind == Kind::Word && equalsNoCase(u, "NOT")) {
                        const std::size_t k = nextSolid(tokens, j + 1, end);
                        if (k < end && equalsNoCase(tokens[k].text(sql), "NULL")) {
                            j = nextSolid(tokens, k + 1, end);
                            continue;
                        }
                    }
                    if (tokens[j].kind == Kind::Word && equalsNoCase(u, "NULL")) {
                        j = nextSolid(tokens, j + 1, end);
                        continue;
                    }
                    if (tokens[j].kind == Kind::Word && equalsNoCase(u, "DEFAULT")) {
                        std::size_t k = nextSolid(tokens, j + 1, end);
                        if (k < end && (tokens[k].text(sql) == "-" || tokens[k].text(sql) == "+"))
                            k = nextSolid(tokens, k + 1, end);
                        if (k < end && tokens[k].text(sql) == "(")
                            k = afterGroup(sql, tokens, k);
                        else if (k < end)
                            ++k;
                        j = nextSolid(tokens, k, end);
                        continue;
                    }
                    std::size_t next = j + 1;
                    if (tokens[j].kind == Kind::Symbol && u == "(")
                        next = afterGroup(sql, tokens, j);
                    const std::size_t last = std::min(next, end) - 1;
                    def += " " + std::string(sql.substr(tokens[j].begin, tokens[last].begin +
                                                                             tokens[last].length -
                                                                             tokens[j].begin));
                    j = nextSolid(tokens, next, end);
                }
                if (columns[c].notNull)
                    def += " NOT NULL";
                if (columns[c].defaultSql)
                    def += defaultClause(*columns[c].defaultSql);
                const std::size_t lastSolid = [&] {
                    std::size_t k = end;
                    while (k > first && (tokens[k - 1].kind == Kind::Space ||
                                         tokens[k - 1].kind == Kind::Comment))
                        --k;
                    return k - 1;
                }();
                edits.push_back(
                    {t.begin, tokens[lastSolid].begin + tokens[lastSolid].length - t.begin, def});
            }
        }
        i = end + 1;
    }
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (!found[c])
            throw DbError("no such column: " + columns[c].name, std::string(sql));
    }
    std::sort(edits.begin(), edits.end(),
              [](const Edit &a, const Edit &b) { return a.begin < b.begin; });
    std::string out(sql);
    for (auto it = edits.rbegin(); it != edits.rend(); ++it)
        out.replace(it->begin, it->length, it->text);
    return out;
}

bool hasAutoIncrement(std::string_view createSql)
{
    for (const SqlToken &t : tokenizeSql(createSql)) {
        if (t.kind == Kind::Word && equalsNoCase(t.text(createSql), "AUTOINCREMENT"))
            return true;
    }
    return false;
}

// A default written bare when it is one literal or word (optionally signed), else as "(expr)".
std::string defaultClause(const std::string &sql)
{
    std::vector<std::string_view> parts;
    for (const SqlToken &t : tokenizeSql(sql)) {
        if (t.kind != Kind::Space && t.kind != Kind::Comment)
            parts.push_back(t.text(sql));
    }
    std::size_t first = (!parts.empty() && (parts[0] == "-" || parts[0] == "+")) ? 1 : 0;
    const std::size_t n = parts.size() - first;
    auto literal = [](std::string_view p) { return p != "(" && p != ")" && p != "," && p != "."; };
    const bool bare =
        (n == 1 && literal(parts[first])) ||
        (n == 3 && literal(parts[first]) && parts[first + 1] == "." && literal(parts[first + 2]));
    return bare ? " DEFAULT " + sql : " DEFAULT (" + sql + ")";
}

std::string columnDefinition(const ColumnInfo &c, bool inlinePrimaryKey)
{
    std::string def = quoteName(c.name);
    if (!c.type.empty())
        def += " " + c.type;
    if (inlinePrimaryKey && c.primaryKey > 0) {
        def += " PRIMARY KEY";
        if (c.autoIncrement)
            def += " AUTOINCREMENT";
    }
    if (c.notNull)
        def += " NOT NULL";
    if (c.defaultSql)
        def += defaultClause(*c.defaultSql);
    return def;
}

} // namespace

void Connection::Closer::operator()(sqlite3 *db) const
{
    // The hook's listing may be gone before the handle is.
    sqlite3_rollback_hook(db, nullptr, nullptr);
    sqlite3_close_v2(db);
}

struct Connection::SchemaNames
{
    // -1: to be listed again.
    long long version = -1;
    // By the name with its ASCII letters lowered, as COLLATE NOCASE compares.
    std::unordered_map<std::string, SchemaObject> byName;
};

Connection::Connection(sqlite3 *db, std::string path)
    : m_db(db), m_path(std::move(path)), m_names(std::make_unique<SchemaNames>())
{
    // A rollback may take the schema back to a version already seen, and then on to another
    // schema of the same version number: the listing goes with every rollback. The listing
    // stays where it is when the connection moves.
    if (db)
        sqlite3_rollback_hook(
            db, [](void *names) { static_cast<SchemaNames *>(names)->version = -1; },
            m_names.get());
}

void Connection::forgetSchemaNames()
{
    if (m_names)
        m_names->version = -1;
}

Connection::Connection(Connection &&) noexcept = default;
Connection &Connection::operator=(Connection &&) noexcept = default;
Connection::~Connection() = default;

namespace {

Connection configured(Connection conn)
{
    sqlite3_busy_timeout(conn.handle(), kBusyTimeoutMs);
    sqlite3_extended_result_codes(conn.handle(), 0);
    // No foreign keys are declared; triggers must not fire themselves again.
    conn.executeScript("PRAGMA foreign_keys = OFF; PRAGMA recursive_triggers = OFF;");
    // Reading the schema proves the file is a readable database, not only its header.
    conn.scalar("SELECT count(*) FROM sqlite_master");
    return conn;
}

// SQLite's memory statistics take a global mutex around every allocation, and nothing here
// reads them; the setting only holds when made before SQLite starts, once per process.
void keepNoMemoryStatistics()
{
    static const bool once = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    (void)once;
}

sqlite3 *openHandle(const std::string &path, int flags)
{
    keepNoMemoryStatistics();
    // A connection is used by one thread at a time (it may move between threads), so SQLite's
    // per-connection mutex, taken on every call down to each column read, only costs.
    flags |= SQLITE_OPEN_NOMUTEX;
    sqlite3 *db = nullptr;
    const std::string name = path == ":memory:" ? path : absolutePath(path);
    const int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        throw DbError(message + ": " + path);
    }
    return db;
}

} // namespace

Connection Connection::open(const std::string &path)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw DbError("unable to open database file: " + path);
    if (!hasSqliteHeader(path))
        throw DbError("file is not a database: " + path);
    return configured(Connection(openHandle(path, SQLITE_OPEN_READWRITE), path));
}

Connection Connection::create(const std::string &path)
{
    if (path != ":memory:") {
        // Exclusive creation: an existing file is never overwritten, not even by a race.
        std::FILE *f = std::fopen(path.c_str(), "wbx");
        if (!f)
            throw DbError("cannot create database file (it exists or the folder is not "
                          "writable): " +
                          path);
        std::fclose(f);
    }
    Connection conn(openHandle(path, SQLITE_OPEN_READWRITE), path);
    // Writes the header at once, so the new file is a database even if nothing follows.
    conn.execute("PRAGMA user_version = 0");
    return configured(std::move(conn));
}

void Connection::close()
{
    m_db.reset();
}

bool Connection::isOpen() const
{
    return m_db != nullptr;
}

sqlite3 *Connection::handle() const
{
    if (!m_db)
        throw DbError("database is not open");
    return m_db.get();
}

void Connection::check(int rc, std::string_view sql) const
{
    if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE)
        return;
    throw DbError(sqlite3_errmsg(handle()), std::string(sql));
}

Statement Connection::prepare(std::string_view sql)
{
    const std::string text = translateJetSql(sql);
    sqlite3_stmt *stmt = nullptr;
    const char *tail = nullptr;
    check(
        sqlite3_prepare_v2(handle(), text.c_str(), static_cast<int>(text.size() + 1), &stmt, &tail),
        text);
    Statement result(handle(), stmt, text);
    if (!stmt)
        throw DbError("empty statement", text);
    if (tail && !isBlankOrSemicolon(tail))
        throw DbError("more than one statement given", text);
    return result;
}

namespace {

// The statement to run: the kept one of that text, reset again when the run ends so that it
// holds no lock, or a fresh one.
class RunStatement
{
public:
    RunStatement(Connection &db, std::string_view sql)
        : m_kept(detail::keptStatement(db, sql)), m_fresh(m_kept ? std::nullopt
                                                                 : std::optional(db.prepare(sql)))
    {}
    ~RunStatement()
    {
        if (m_kept)
            m_kept->reset();
    }
    Statement &operator*() { return m_kept ? *m_kept : *m_fresh; }
    Statement *operator->() { return &**this; }

private:
    Statement *m_kept;
    std::optional<Statement> m_fresh;
};

} // namespace

long long Connection::execute(std::string_view sql, const std::vector<Value> &params)
{
    RunStatement stmt(*this, sql);
    stmt->bindAll(params);
    // sqlite3_changes keeps the count of the last INSERT/UPDATE/DELETE: a statement that
    // changed nothing must not report it.
    const sqlite3_int64 before = sqlite3_total_changes64(handle());
    while (stmt->step()) {
    }
    return sqlite3_total_changes64(handle()) == before ? 0 : sqlite3_changes64(handle());
}

void Connection::executeScript(std::string_view sql)
{
    const std::string text = translateJetSql(sql);
    const char *rest = text.c_str();
    while (rest && *rest) {
        sqlite3_stmt *raw = nullptr;
        const char *tail = nullptr;
        check(sqlite3_prepare_v2(handle(), rest, -1, &raw, &tail), rest);
        Statement stmt(handle(), raw, std::string(rest, tail ? tail - rest : 0));
        rest = tail;
        if (!raw)
            continue; // blanks or a lone ';'
        while (stmt.step()) {
        }
    }
}

Value Connection::scalar(std::string_view sql, const std::vector<Value> &params)
{
    RunStatement stmt(*this, sql);
    stmt->bindAll(params);
    if (!stmt->step() || stmt->columnCount() == 0)
        return Value();
    return stmt->column(0);
}

long long Connection::lastInsertId() const
{
    return sqlite3_last_insert_rowid(handle());
}

long long Connection::totalChanges() const
{
    return sqlite3_total_changes64(handle());
}

void Connection::begin()
{
    execute("BEGIN IMMEDIATE");
}

void Connection::commit()
{
    execute("COMMIT");
}

void Connection::rollback()
{
    execute("ROLLBACK");
}

bool Connection::inTransaction() const
{
    return sqlite3_get_autocommit(handle()) == 0;
}

namespace {

std::vector<std::string> names(Connection &conn, std::string_view sql,
                               const std::vector<Value> &params = {})
{
    Statement stmt = conn.prepare(sql);
    stmt.bindAll(params);
    std::vector<std::string> out;
    while (stmt.step())
        out.push_back(stmt.column(0).toText());
    return out;
}

} // namespace

std::vector<std::string> Connection::tables() const
{
    return names(const_cast<Connection &>(*this),
                 "SELECT name FROM sqlite_master WHERE type = 'table' "
                 "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name COLLATE NOCASE");
}

std::vector<std::string> Connection::views() const
{
    return names(const_cast<Connection &>(*this),
                 "SELECT name FROM sqlite_master WHERE type = 'view' ORDER BY name COLLATE NOCASE");
}

namespace {

std::string foldedName(std::string_view name)
{
    std::string folded(name);
    for (char &c : folded)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

} // namespace

std::optional<Connection::SchemaObject> Connection::tableOrView(std::string_view name) const
{
    auto &self = const_cast<Connection &>(*this);
    // The schema version moves with every change of the schema, by any connection: a scan of
    // the whole schema per look-up costs more than reading it.
    const long long version = self.scalar("PRAGMA schema_version").toInt();
    if (m_names->version != version) {
        m_names->version = -1;
        m_names->byName.clear();
        Statement list = self.prepare(
            "SELECT type, name FROM sqlite_master WHERE type IN ('table', 'view') ORDER BY rowid");
        while (list.step()) {
            SchemaObject o{list.column(0).toText(), list.column(1).toText()};
            m_names->byName.try_emplace(foldedName(o.name), std::move(o));
        }
        m_names->version = version;
    }
    const auto it = m_names->byName.find(foldedName(name));
    if (it == m_names->byName.end())
        return std::nullopt;
    return it->second;
}

std::string Connection::objectSql(std::string_view type, std::string_view name) const
{
    const Value sql = const_cast<Connection &>(*this).scalar(
        "SELECT sql FROM sqlite_master WHERE type = ? AND name = ? COLLATE NOCASE",
        {std::string(type), std::string(name)});
    if (sql.isNull())
        throw DbError("no such " + std::string(type) + ": " + std::string(name));
    return sql.toText();
}

std::vector<ColumnInfo> Connection::columns(std::string_view tableOrView) const
{
    auto &self = const_cast<Connection &>(*this);
    const std::optional<SchemaObject> kind = this->tableOrView(tableOrView);
    if (!kind)
        throw DbError("no such table: " + std::string(tableOrView));
    const bool autoIncrement =
        kind->type == "table" && hasAutoIncrement(objectSql("table", tableOrView));
    Statement stmt = self.prepare(
        "SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?) ORDER BY cid");
    stmt.bind(1, std::string(tableOrView));
    std::vector<ColumnInfo> out;
    while (stmt.step()) {
        ColumnInfo c;
        c.name = stmt.column(0).toText();
        c.type = stmt.column(1).toText();
        c.notNull = stmt.column(2).toInt() != 0;
        if (!stmt.column(3).isNull())
            c.defaultSql = stmt.column(3).toText();
        c.primaryKey = static_cast<int>(stmt.column(4).toInt());
        c.autoIncrement = autoIncrement && c.primaryKey > 0 && equalsNoCase(c.type, "INTEGER");
        out.push_back(std::move(c));
    }
    return out;
}

std::vector<IndexInfo> Connection::indexes(std::string_view table) const
{
    auto &self = const_cast<Connection &>(*this);
    if (!hasTable(table))
        throw DbError("no such table: " + std::string(table));
    const std::string tableName =
        self.scalar(
                "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE",
                {std::string(table)})
            .toText();
    Statement list = self.prepare(
        "SELECT name, \"unique\", origin FROM pragma_index_list(?) ORDER BY name COLLATE NOCASE");
    list.bind(1, tableName);
    Statement info = self.prepare("SELECT name FROM pragma_index_info(?) ORDER BY seqno");
    std::vector<IndexInfo> out;
    while (list.step()) {
        IndexInfo index;
        index.name = list.column(0).toText();
        index.table = tableName;
        index.unique = list.column(1).toInt() != 0;
        index.automatic = list.column(2).toText() != "c";
        info.reset();
        info.bind(1, index.name);
        while (info.step())
            index.columns.push_back(info.column(0).toText());
        out.push_back(std::move(index));
    }
    return out;
}

bool Connection::hasTable(std::string_view name) const
{
    // Asked of the schema SQLite holds, with no statement: restores ask it once per row.
    // The schema table itself is no row of the schema.
    for (std::string_view own : {"sqlite_master", "sqlite_schema"})
        if (equalsNoCase(name, own))
            return false;
    const std::string text(name);
    return sqlite3_table_column_metadata(handle(), "main", text.c_str(), nullptr, nullptr,
                                         nullptr, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool Connection::hasView(std::string_view name) const
{
    return !const_cast<Connection &>(*this)
                .scalar("SELECT 1 FROM sqlite_master WHERE type = 'view' AND name = ? "
                        "COLLATE NOCASE",
                        {std::string(name)})
                .isNull();
}

bool Connection::hasIndex(std::string_view name) const
{
    return !const_cast<Connection &>(*this)
                .scalar("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ? "
                        "COLLATE NOCASE",
                        {std::string(name)})
                .isNull();
}

bool Connection::hasColumn(std::string_view tableOrView, std::string_view column) const
{
    // A table's columns from the schema SQLite holds, with no statement; SQLite would also take
    // a rowid alias for a column, and a view has no such answer: those ask the table's info.
    const bool rowidAlias = equalsNoCase(column, "rowid") || equalsNoCase(column, "oid") ||
                            equalsNoCase(column, "_rowid_");
    if (!rowidAlias && hasTable(tableOrView)) {
        const std::string table(tableOrView), name(column);
        return sqlite3_table_column_metadata(handle(), "main", table.c_str(), name.c_str(),
                                             nullptr, nullptr, nullptr, nullptr,
                                             nullptr) == SQLITE_OK;
    }
    return !const_cast<Connection &>(*this)
                .scalar("SELECT 1 FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE",
                        {std::string(tableOrView), std::string(column)})
                .isNull();
}

void Connection::createTable(std::string_view name, const std::vector<ColumnInfo> &columns)
{
    if (columns.empty())
        throw DbError("a table needs at least one column: " + std::string(name));
    std::vector<const ColumnInfo *> key(columns.size(), nullptr);
    std::size_t keyCount = 0;
    for (const ColumnInfo &c : columns) {
        if (c.primaryKey <= 0)
            continue;
        if (static_cast<std::size_t>(c.primaryKey) > columns.size() || key[c.primaryKey - 1])
            throw DbError("bad primary key position for column " + c.name);
        key[c.primaryKey - 1] = &c;
        ++keyCount;
    }
    const bool inlineKey = keyCount == 1;
    std::string sql = "CREATE TABLE " + quoteName(name) + " (";
    for (std::size_t i = 0; i < columns.size(); ++i)
        sql += (i ? ", " : "") + columnDefinition(columns[i], inlineKey);
    if (keyCount > 1) {
        sql += ", PRIMARY KEY (";
        for (std::size_t i = 0; i < keyCount; ++i) {
            if (!key[i])
                throw DbError("primary key positions have a gap in table " + std::string(name));
            sql += (i ? ", " : "") + quoteName(key[i]->name);
        }
        sql += ")";
    }
    sql += ")";
    execute(sql);
}

void Connection::addColumn(std::string_view table, const ColumnInfo &column)
{
    execute("ALTER TABLE " + quoteName(table) + " ADD COLUMN " + columnDefinition(column, true));
}

void Connection::createIndex(std::string_view name, std::string_view table,
                             const std::vector<std::string> &columns, bool unique)
{
    std::string sql = std::string(unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") +
                      quoteName(name) + " ON " + quoteName(table) + " (";
    for (std::size_t i = 0; i < columns.size(); ++i)
        sql += (i ? ", " : "") + quoteName(columns[i]);
    sql += ")";
    execute(sql);
}

void Connection::dropIndex(std::string_view name)
{
    execute("DROP INDEX " + quoteName(name));
}

void Connection::changeColumnType(std::string_view table, std::string_view column,
                                  std::string_view newType)
{
    const std::string tableName =
        scalar("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE",
               {std::string(table)})
            .toText();
    if (tableName.empty())
        throw DbError("no such table: " + std::string(table));
    const std::string createSql = objectSql("table", tableName);
    const std::string newCreate =
        rewriteCreateTable(createSql, tableName + "__rebuild", column, newType);
    rebuildTable(tableName, createSql, newCreate);
}

void Connection::changeColumns(std::string_view table, const std::vector<ColumnInfo> &columns)
{
    const std::string tableName =
        scalar("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE",
               {std::string(table)})
            .toText();
    if (tableName.empty())
        throw DbError("no such table: " + std::string(table));
    if (columns.empty())
        return;
    const std::string createSql = objectSql("table", tableName);
    rebuildTable(tableName, createSql,
                 rewriteColumnDefinitions(createSql, tableName + "__rebuild", columns));
}

void Connection::rebuildTable(const std::string &tableName, const std::string &createSql,
                              const std::string &newCreate)
{
    const std::string tempName = tableName + "__rebuild";
    const std::vector<std::string> dependents = names(
        *this,
        "SELECT sql FROM sqlite_master WHERE type IN ('index', 'trigger') AND sql IS NOT NULL "
        "AND tbl_name = ? COLLATE NOCASE ORDER BY type, name",
        {tableName});
    const bool autoIncrement = hasAutoIncrement(createSql);

    // Views and triggers elsewhere name the table; the legacy rename leaves them as written
    // instead of refusing while the old table is gone.
    struct LegacyAlter
    {
        Connection &conn;
        explicit LegacyAlter(Connection &c) : conn(c)
        {
            conn.execute("PRAGMA legacy_alter_table = ON");
        }
        ~LegacyAlter()
        {
            sqlite3_exec(conn.handle(), "PRAGMA legacy_alter_table = OFF", nullptr, nullptr,
                         nullptr);
        }
    } legacy(*this);

    Transaction transaction(*this);
    Value sequence;
    if (autoIncrement)
        sequence = scalar("SELECT seq FROM sqlite_sequence WHERE name = ?", {tableName});
    // Stored texts run as they are: they were translated when first created.
    auto raw = [this](const std::string &sql) {
        char *error = nullptr;
        if (sqlite3_exec(handle(), sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string message = error ? error : sqlite3_errmsg(handle());
            sqlite3_free(error);
            throw DbError(message, sql);
        }
    };
    raw(newCreate);
    raw("INSERT INTO " + quoteName(tempName) + " SELECT * FROM " + quoteName(tableName));
    raw("DROP TABLE " + quoteName(tableName));
    raw("ALTER TABLE " + quoteName(tempName) + " RENAME TO " + quoteName(tableName));
    for (const std::string &sql : dependents)
        raw(sql);
    if (!sequence.isNull())
        execute("UPDATE sqlite_sequence SET seq = max(seq, ?) WHERE name = ?",
                {sequence, tableName});
    transaction.commit();
}

std::string Connection::definitionSql(std::string_view type, std::string_view name) const
{
    return objectSql(type, name);
}

bool Connection::hasTrigger(std::string_view name) const
{
    return !const_cast<Connection &>(*this)
                .scalar("SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND name = ? "
                        "COLLATE NOCASE",
                        {std::string(name)})
                .isNull();
}

std::vector<TriggerInfo> Connection::triggers() const
{
    Statement stmt = const_cast<Connection &>(*this).prepare(
        "SELECT name, tbl_name, sql FROM sqlite_master WHERE type = 'trigger' ORDER BY rowid");
    std::vector<TriggerInfo> out;
    while (stmt.step())
        out.push_back({stmt.column(0).toText(), stmt.column(1).toText(), stmt.column(2).toText()});
    return out;
}

void Connection::dropView(std::string_view name)
{
    execute("DROP VIEW " + quoteName(name));
}

void Connection::dropTrigger(std::string_view name)
{
    execute("DROP TRIGGER " + quoteName(name));
}

void Connection::createFromDefinition(std::string_view createSql)
{
    // The text comes from another file: it must be one CREATE statement and nothing else.
    const std::vector<SqlToken> tokens = tokenizeSql(createSql);
    const std::size_t first = nextSolid(tokens, 0, tokens.size());
    if (first == tokens.size() || !equalsNoCase(tokens[first].text(createSql), "CREATE"))
        throw DbError("not a CREATE statement", std::string(createSql));
    const std::string text(createSql);
    sqlite3_stmt *raw = nullptr;
    const char *tail = nullptr;
    check(
        sqlite3_prepare_v2(handle(), text.c_str(), static_cast<int>(text.size() + 1), &raw, &tail),
        text);
    Statement stmt(handle(), raw, text);
    if (!raw || (tail && !isBlankOrSemicolon(tail)))
        throw DbError("more than one statement given", text);
    while (stmt.step()) {
    }
}

} // namespace platform::db
