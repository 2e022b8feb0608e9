// Schema editing primitives over the db layer's schema listing and editing.
#include "dbupgrade/upgrade/SchemaEditing.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/JetSql.h"
#include "platform/db/SqlToken.h"

#include <string>

namespace dbupgrade {

using platform::DbError;
using platform::db::ColumnInfo;
using platform::db::Connection;
using platform::db::equalsNoCase;

namespace {

ColumnInfo templateColumn(Connection &tmpl, std::string_view table, std::string_view field)
{
    for (ColumnInfo &c : tmpl.columns(table)) {
        if (equalsNoCase(c.name, field))
            return c;
    }
    throw DbError("the template has no field " + std::string(table) + "." + std::string(field));
}

ColumnInfo plantColumn(Connection &plant, std::string_view table, std::string_view field)
{
    for (ColumnInfo &c : plant.columns(table)) {
        if (equalsNoCase(c.name, field))
            return c;
    }
    throw DbError("the plant has no field " + std::string(table) + "." + std::string(field));
}

bool isIntegerType(const std::string &type)
{
    return equalsNoCase(type, "INTEGER") || platform::db::isYesNoType(type);
}

void createTriggersOf(Databases &db, std::string_view tableOrView)
{
    for (const platform::db::TriggerInfo &t : db.tmpl.triggers()) {
        if (equalsNoCase(t.table, tableOrView) && !db.plant.hasTrigger(t.name))
            db.plant.createFromDefinition(t.sql);
    }
}

} // namespace

void AddTemplateField(Databases &db, std::string_view table, std::string_view field)
{
    ColumnInfo column = templateColumn(db.tmpl, table, field);
    if (!db.plant.hasTable(table))
        throw DbError("the plant has no table " + std::string(table));
    if (db.plant.hasColumn(table, field))
        return;
    // A key cannot be added to a table with rows; the template's keys come with its tables.
    column.primaryKey = 0;
    column.autoIncrement = false;
    db.plant.addColumn(table, column);
    if (column.defaultSql && !isIntegerType(column.type)) {
        db.plant.execute("UPDATE " + platform::db::quoteName(table) + " SET " +
                         platform::db::quoteName(column.name) + " = NULL");
    }
}

void RetypeTemplateField(Databases &db, std::string_view table, std::string_view field)
{
    const ColumnInfo wanted = templateColumn(db.tmpl, table, field);
    const ColumnInfo current = plantColumn(db.plant, table, field);
    if (equalsNoCase(current.type, wanted.type) && current.notNull == wanted.notNull &&
        current.defaultSql == wanted.defaultSql)
        return;
    ColumnInfo change = wanted;
    change.name = current.name;
    db.plant.changeColumns(table, {change});
}

void RetypeIndexedTemplateField(Databases &db, std::string_view table, std::string_view field)
{
    const platform::db::IndexInfo *wanted = nullptr;
    const std::vector<platform::db::IndexInfo> templateIndexes = db.tmpl.indexes(table);
    for (const platform::db::IndexInfo &index : templateIndexes) {
        if (equalsNoCase(index.name, field) && !index.automatic)
            wanted = &index;
    }
    if (db.plant.hasIndex(field))
        db.plant.dropIndex(field);
    RetypeTemplateField(db, table, field);
    if (wanted)
        db.plant.createIndex(wanted->name, table, wanted->columns, wanted->unique);
}

bool CopyTemplateTable(Databases &db, std::string_view table)
{
    if (db.plant.hasTable(table))
        return false;
    db.plant.createFromDefinition(db.tmpl.definitionSql("table", table));
    for (const platform::db::IndexInfo &index : db.tmpl.indexes(table)) {
        if (!index.automatic)
            db.plant.createFromDefinition(db.tmpl.definitionSql("index", index.name));
    }
    createTriggersOf(db, table);
    return true;
}

void CopyTemplateQueryDef(Databases &db, std::string_view name)
{
    if (db.plant.hasView(name))
        db.plant.dropView(name);
    db.plant.createFromDefinition(db.tmpl.definitionSql("view", name));
    createTriggersOf(db, name);
}

int ReadProtocolVersion(Connection &plant)
{
    try {
        if (!plant.hasColumn("PARAMETRI_GENERALI", "PROTVERS"))
            return 1;
        platform::db::Statement stmt =
            plant.prepare("SELECT PROTVERS FROM PARAMETRI_GENERALI ORDER BY rowid");
        if (!stmt.step())
            return 1;
        return static_cast<int>(stmt.column(0).toInt());
    } catch (const DbError &) {
        return 1;
    }
}

} // namespace dbupgrade
