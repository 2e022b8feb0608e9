// Query copy, alignment and comparison with the template.
#include "dbupgrade/upgrade/TemplateComparison.h"

#include "dbupgrade/upgrade/UpgradeLog.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlToken.h"
#include "platform/db/Transaction.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace dbupgrade {

using platform::db::ColumnInfo;
using platform::db::Connection;
using platform::db::equalsNoCase;
using platform::db::IndexInfo;
using platform::db::TriggerInfo;

namespace {

std::string format(const char *pattern, std::string_view a, std::string_view b = {},
                   std::string_view c = {}, std::string_view d = {})
{
    // Each %s takes the next argument; the patterns are the program's own constants.
    const std::string_view args[] = {a, b, c, d};
    std::string out;
    std::size_t next = 0;
    for (const char *p = pattern; *p; ++p) {
        if (p[0] == '%' && p[1] == 's' && next < 4) {
            out += args[next++];
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

std::string defaultText(const std::optional<std::string> &sql)
{
    return sql ? *sql : std::string("none");
}

const ColumnInfo *findColumn(const std::vector<ColumnInfo> &columns, std::string_view name)
{
    for (const ColumnInfo &c : columns) {
        if (equalsNoCase(c.name, name))
            return &c;
    }
    return nullptr;
}

const IndexInfo *findIndex(const std::vector<IndexInfo> &indexes, std::string_view name)
{
    for (const IndexInfo &i : indexes) {
        if (equalsNoCase(i.name, name))
            return &i;
    }
    return nullptr;
}

bool sameColumns(const std::vector<std::string> &a, const std::vector<std::string> &b)
{
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(),
        [](const std::string &x, const std::string &y) { return equalsNoCase(x, y); });
}

// An index SQLite made for a key or UNIQUE constraint has a name of its own in every file:
// the plant matches it with any unique index over the same fields.
const IndexInfo *findAutomatic(const std::vector<IndexInfo> &indexes, const IndexInfo &wanted)
{
    for (const IndexInfo &i : indexes) {
        if (i.unique && sameColumns(i.columns, wanted.columns))
            return &i;
    }
    return nullptr;
}

std::vector<TriggerInfo> triggersOf(const Connection &db, std::string_view table)
{
    std::vector<TriggerInfo> out;
    for (TriggerInfo &t : db.triggers()) {
        if (equalsNoCase(t.table, table))
            out.push_back(std::move(t));
    }
    return out;
}

const TriggerInfo *findTrigger(const std::vector<TriggerInfo> &triggers, std::string_view name)
{
    for (const TriggerInfo &t : triggers) {
        if (equalsNoCase(t.name, name))
            return &t;
    }
    return nullptr;
}

void alignDefaults(Databases &db, const std::string &table)
{
    const std::vector<ColumnInfo> wanted = db.tmpl.columns(table);
    std::vector<ColumnInfo> changes;
    for (const ColumnInfo &plant : db.plant.columns(table)) {
        const ColumnInfo *t = findColumn(wanted, plant.name);
        if (t && t->defaultSql != plant.defaultSql) {
            ColumnInfo change = plant;
            change.defaultSql = t->defaultSql;
            changes.push_back(change);
        }
    }
    db.plant.changeColumns(table, changes);
}

void alignIndexes(Databases &db, const std::string &table)
{
    const std::vector<IndexInfo> plantIndexes = db.plant.indexes(table);
    for (const IndexInfo &wanted : db.tmpl.indexes(table)) {
        if (wanted.automatic)
            continue;
        const IndexInfo *have = findIndex(plantIndexes, wanted.name);
        if (have && have->unique == wanted.unique && sameColumns(have->columns, wanted.columns))
            continue;
        platform::db::Transaction t(db.plant);
        try {
            if (have)
                db.plant.dropIndex(have->name);
            db.plant.createFromDefinition(db.tmpl.definitionSql("index", wanted.name));
            t.commit();
        } catch (const platform::DbError &) {
            // The rows break the index (a duplicate of a unique key): the plant keeps what it
            // had and the comparison reports the index.
        }
    }
}

void alignTriggers(Databases &db, const std::string &table)
{
    const std::vector<TriggerInfo> plantTriggers = triggersOf(db.plant, table);
    for (const TriggerInfo &wanted : triggersOf(db.tmpl, table)) {
        const TriggerInfo *have = findTrigger(plantTriggers, wanted.name);
        if (have && have->sql == wanted.sql)
            continue;
        if (have)
            db.plant.dropTrigger(have->name);
        db.plant.createFromDefinition(wanted.sql);
    }
}

} // namespace

void CopyTemplateQueryDefs(Databases &db)
{
    for (const std::string &view : db.tmpl.views())
        CopyTemplateQueryDef(db, view);
}

void AlignWithTemplate(Databases &db)
{
    for (const std::string &table : db.tmpl.tables()) {
        if (!db.plant.hasTable(table))
            continue;
        platform::db::Transaction t(db.plant);
        try {
            alignDefaults(db, table);
            alignIndexes(db, table);
            alignTriggers(db, table);
            t.commit();
        } catch (const platform::DbError &) {
            // Left as it was; the comparison names what still differs.
        }
    }
}

bool CompareWithTemplate(Databases &db, UpgradeLog &log)
{
    bool result = true;
    for (const std::string &table : db.tmpl.tables()) {
        try {
            if (!CompareTableWithTemplate(db, log, table))
                result = false;
        } catch (const platform::Error &e) {
            log.write(format("Table cannot be compared - Table %s: %s\n", table, e.what()));
            result = false;
        }
    }
    return result;
}

bool CompareTableWithTemplate(Databases &db, UpgradeLog &log, std::string_view table)
{
    const std::vector<ColumnInfo> templateColumns = db.tmpl.columns(table);
    if (!db.plant.hasTable(table)) {
        log.write(format("Tabella inesistente - Tabella %s\n", table));
        return false;
    }
    bool result = true;
    const std::vector<ColumnInfo> plantColumns = db.plant.columns(table);
    for (const ColumnInfo &wanted : templateColumns) {
        const ColumnInfo *have = findColumn(plantColumns, wanted.name);
        if (!have) {
            log.write(format("Campo inesistente - Tabella %s, Campo %s\n", table, wanted.name));
            result = false;
            continue;
        }
        if (!equalsNoCase(have->type, wanted.type)) {
            log.write(format("Field type differs - Table %s, Field %s: %s instead of %s\n", table,
                             wanted.name, have->type, wanted.type));
            result = false;
        }
        if (have->defaultSql != wanted.defaultSql) {
            log.write(format("Field default differs - Table %s, Field %s: %s instead of %s\n",
                             table, wanted.name, defaultText(have->defaultSql),
                             defaultText(wanted.defaultSql)));
            result = false;
        }
    }

    const std::vector<IndexInfo> plantIndexes = db.plant.indexes(table);
    for (const IndexInfo &wanted : db.tmpl.indexes(table)) {
        const IndexInfo *have = wanted.automatic ? findAutomatic(plantIndexes, wanted)
                                                 : findIndex(plantIndexes, wanted.name);
        if (!have) {
            log.write(format("Indice inesistente - Tabella %s, Indice %s\n", table, wanted.name));
            result = false;
            continue;
        }
        if (!CompareIndexFields(log, table, wanted, *have)) {
            result = false;
        } else if (have->unique != wanted.unique || have->columns.size() != wanted.columns.size()) {
            log.write(format("Index differs - Table %s, Index %s\n", table, wanted.name));
            result = false;
        }
    }

    const std::vector<TriggerInfo> plantTriggers = triggersOf(db.plant, table);
    for (const TriggerInfo &wanted : triggersOf(db.tmpl, table)) {
        const TriggerInfo *have = findTrigger(plantTriggers, wanted.name);
        if (!have || have->sql != wanted.sql) {
            log.write(format("Trigger missing or different - Table %s, Trigger %s\n", table,
                             wanted.name));
            result = false;
        }
    }
    return result;
}

bool CompareIndexFields(UpgradeLog &log, std::string_view table, const IndexInfo &templateIndex,
                        const IndexInfo &plantIndex)
{
    auto missing = [&](const std::string &field) {
        return std::find(plantIndex.columns.begin(), plantIndex.columns.end(), field) ==
               plantIndex.columns.end();
    };
    if (std::none_of(templateIndex.columns.begin(), templateIndex.columns.end(), missing))
        return true;
    log.write(format("Indice errato - Tabella %s\n", table));
    log.write(format("\tCampi mancanti nell'indice %s: \n", templateIndex.name));
    for (const std::string &field : templateIndex.columns) {
        if (missing(field))
            log.write(format("\t%s\n", field));
    }
    log.write("\n");
    return false;
}

} // namespace dbupgrade
