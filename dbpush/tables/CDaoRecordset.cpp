// The shared plumbing of the bindings: opening, moving, the column type mapping and the field
// cache that makes Update write only what changed.
#include "dbpush/tables/CDaoRecordset.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/core/Notice.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

namespace dbpush {

namespace db = platform::db;

namespace {

enum class EditMode { None, AddNew, Edit };

struct Field
{
    BoundField bound;
    db::Value snapshot;
    bool dirty = false;
};

bool isSelect(std::string_view sql)
{
    std::size_t i = 0;
    while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i])))
        ++i;
    std::string head;
    for (; i < sql.size() && head.size() < 6; ++i)
        head += static_cast<char>(std::toupper(static_cast<unsigned char>(sql[i])));
    return head == "SELECT";
}

// "[Name]" or "Name" -> Name.
std::string objectName(std::string_view source)
{
    if (source.size() >= 2 && source.front() == '[' && source.back() == ']')
        return std::string(source.substr(1, source.size() - 2));
    return std::string(source);
}

db::Value valueOf(const BoundField &f)
{
    switch (f.kind) {
    case FieldKind::Text:
        return db::Value(*static_cast<const std::string *>(f.member));
    case FieldKind::Bool:
        return db::Value(*static_cast<const bool *>(f.member));
    case FieldKind::Byte:
        return db::Value(static_cast<int>(*static_cast<const std::uint8_t *>(f.member)));
    case FieldKind::Short:
        return db::Value(static_cast<int>(*static_cast<const std::int16_t *>(f.member)));
    case FieldKind::Long:
        return db::Value(*static_cast<const std::int32_t *>(f.member));
    case FieldKind::Single:
        return db::Value(*static_cast<const float *>(f.member));
    }
    return {};
}

// A fractional number read into an integer member goes to the nearest integer, halves to the
// even one, as Jet converts a Single into a Long; truncating would turn 99.9 into 99.
long long integral(const db::Value &v)
{
    if (v.type() == db::Value::Type::Real) {
        const double d = v.toDouble();
        if (std::isfinite(d) && std::fabs(d) < 9.0e18)
            return static_cast<long long>(std::nearbyint(d));
    }
    return v.toInt();
}

void store(const BoundField &f, const db::Value &v)
{
    switch (f.kind) {
    case FieldKind::Text:
        *static_cast<std::string *>(f.member) = v.toText();
        break;
    case FieldKind::Bool:
        *static_cast<bool *>(f.member) = v.toBool();
        break;
    case FieldKind::Byte:
        *static_cast<std::uint8_t *>(f.member) = static_cast<std::uint8_t>(integral(v));
        break;
    case FieldKind::Short:
        *static_cast<std::int16_t *>(f.member) = static_cast<std::int16_t>(integral(v));
        break;
    case FieldKind::Long:
        *static_cast<std::int32_t *>(f.member) = static_cast<std::int32_t>(integral(v));
        break;
    case FieldKind::Single:
        *static_cast<float *>(f.member) = static_cast<float>(v.toDouble());
        break;
    }
}

void reset(const BoundField &f)
{
    switch (f.kind) {
    case FieldKind::Text:
        static_cast<std::string *>(f.member)->clear();
        break;
    case FieldKind::Bool:
        *static_cast<bool *>(f.member) = false;
        break;
    default:
        store(f, db::Value(0));
        break;
    }
}

} // namespace

struct CDaoRecordset::Private
{
    explicit Private(db::Connection &c) : conn(c) {}

    db::Connection &conn;
    std::string defaultSql;
    std::optional<std::vector<Field>> fields;
    std::optional<db::Recordset> rs;
    bool updatable = false;
    EditMode mode = EditMode::None;
};

CDaoRecordset::CDaoRecordset(db::Connection &db, std::string defaultSql)
    : d(std::make_unique<Private>(db))
{
    d->defaultSql = std::move(defaultSql);
}

CDaoRecordset::~CDaoRecordset() = default;

CDaoRecordset::Private &CDaoRecordset::collected() const
{
    if (!d->fields) {
        FieldExchange fx;
        const_cast<CDaoRecordset *>(this)->DoFieldExchange(fx);
        std::vector<Field> list;
        for (BoundField &b : fx.take())
            list.push_back({std::move(b), {}, false});
        d->fields = std::move(list);
    }
    return *d;
}

void CDaoRecordset::Open(OpenType type, std::string_view sql, int options)
{
    Private &p = collected();
    Close();
    const std::string source(sql.empty() ? std::string_view(p.defaultSql) : sql);
    const bool select = isSelect(source);
    if (type == OpenType::Table && select)
        throw platform::DbError("A table-type recordset cannot be opened on a SELECT statement.",
                                source);

    std::string text = source;
    std::vector<db::Value> params;
    if (!m_strFilter.empty() && type == OpenType::Dynaset) {
        text = select ? "SELECT * FROM (" + source + ") WHERE " + m_strFilter
                      : "SELECT * FROM [" + objectName(source) + "] WHERE " + m_strFilter;
        params = m_filterParams;
    }
    db::Recordset rs(p.conn, text, params);
    for (const Field &f : *p.fields) {
        if (!rs.hasField(f.bound.column))
            throw platform::DbError("no such column: " + f.bound.column, source);
    }

    bool updatable = false;
    if ((options & kReadOnly) == 0 && !select) {
        const std::string name = objectName(source);
        if (p.conn.hasTable(name)) {
            updatable = true;
        } else if (p.conn.hasView(name)) {
            // A saved query is written through only where the template gave it triggers.
            updatable = p.conn
                            .scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger'"
                                    " AND tbl_name = ? COLLATE NOCASE"
                                    " AND upper(sql) LIKE '%INSTEAD OF INSERT%'",
                                    {name})
                            .toInt()
                        > 0;
        }
        // A filtered saved query has no key to write rows back by.
        if (!m_strFilter.empty() && type == OpenType::Dynaset && p.conn.hasView(name))
            updatable = false;
    }
    p.rs.emplace(std::move(rs));
    p.updatable = updatable;
    p.mode = EditMode::None;
    load();
}

bool CDaoRecordset::OpenOrReport(OpenType type, std::string_view sql, int options)
{
    try {
        Open(type, sql, options);
        return true;
    } catch (const platform::DbError &e) {
        ReportDaoError(e);
        return false;
    }
}

void CDaoRecordset::Close()
{
    d->rs.reset();
    d->updatable = false;
    d->mode = EditMode::None;
}

bool CDaoRecordset::IsOpen() const
{
    return d->rs.has_value();
}

namespace {

db::Recordset &openSet(std::optional<db::Recordset> &rs)
{
    if (!rs)
        throw platform::DbError("Operation is not supported for this type of object.");
    return *rs;
}

} // namespace

bool CDaoRecordset::IsEOF() const
{
    return openSet(d->rs).eof();
}

void CDaoRecordset::MoveFirst()
{
    openSet(d->rs).moveFirst();
    d->mode = EditMode::None;
    load();
}

void CDaoRecordset::MoveNext()
{
    db::Recordset &rs = openSet(d->rs);
    if (rs.eof())
        throw platform::DbError("No current record.");
    rs.moveNext();
    d->mode = EditMode::None;
    load();
}

long CDaoRecordset::GetRecordCount() const
{
    return openSet(d->rs).recordCount();
}

bool CDaoRecordset::CanUpdate() const
{
    return d->rs && d->updatable;
}

void CDaoRecordset::load()
{
    Private &p = collected();
    if (!p.rs || p.rs->eof())
        return;
    for (Field &f : *p.fields) {
        store(f.bound, p.rs->field(f.bound.column));
        f.dirty = false;
    }
}

namespace {

void requireUpdatable(bool updatable)
{
    if (!updatable)
        throw platform::DbError("Database or object is read-only.");
}

} // namespace

void CDaoRecordset::AddNew()
{
    Private &p = collected();
    db::Recordset &rs = openSet(p.rs);
    requireUpdatable(p.updatable);
    rs.addNew();
    for (Field &f : *p.fields) {
        reset(f.bound);
        f.snapshot = valueOf(f.bound);
        f.dirty = false;
    }
    p.mode = EditMode::AddNew;
}

void CDaoRecordset::Edit()
{
    Private &p = collected();
    db::Recordset &rs = openSet(p.rs);
    requireUpdatable(p.updatable);
    if (rs.eof())
        throw platform::DbError("No current record.");
    rs.edit();
    for (Field &f : *p.fields) {
        f.snapshot = valueOf(f.bound);
        f.dirty = false;
    }
    p.mode = EditMode::Edit;
}

void CDaoRecordset::SetFieldDirty(const void *member)
{
    for (Field &f : *collected().fields) {
        if (f.bound.member == member)
            f.dirty = true;
    }
}

void CDaoRecordset::Update()
{
    Private &p = collected();
    db::Recordset &rs = openSet(p.rs);
    if (p.mode == EditMode::None)
        throw platform::DbError("Update or CancelUpdate without AddNew or Edit.");
    for (Field &f : *p.fields) {
        db::Value now = valueOf(f.bound);
        if (f.dirty || !(now == f.snapshot))
            rs.setField(f.bound.column, now);
    }
    // On a failed write the edit stays pending, for CancelUpdate or another Update.
    rs.update();
    p.mode = EditMode::None;
    load();
}

void CDaoRecordset::CancelUpdate()
{
    Private &p = collected();
    db::Recordset &rs = openSet(p.rs);
    if (p.mode != EditMode::None)
        rs.cancelUpdate();
    p.mode = EditMode::None;
    load();
}

void CDaoRecordset::Delete()
{
    Private &p = collected();
    db::Recordset &rs = openSet(p.rs);
    requireUpdatable(p.updatable);
    if (rs.eof())
        throw platform::DbError("No current record.");
    rs.remove();
}

int CDaoRecordset::GetFieldCount() const
{
    return static_cast<int>(collected().fields->size());
}

std::vector<BoundField> CDaoRecordset::GetBoundFields() const
{
    std::vector<BoundField> list;
    for (const Field &f : *collected().fields)
        list.push_back(f.bound);
    return list;
}

const std::string &CDaoRecordset::GetDefaultSQL() const
{
    return d->defaultSql;
}

db::Connection &CDaoRecordset::GetDatabase() const
{
    return d->conn;
}

} // namespace dbpush
