// The template database every plant is copied from.
#include "schema/TemplateBuilder.h"

#include "schema/Definition.h"

#include "platform/db/Connection.h"
#include "platform/db/JetSql.h"
#include "platform/db/Transaction.h"
#include "vrno/Version.h"

namespace schema {

TemplateBuilder::TemplateBuilder(platform::db::Connection &db)
    : m_db(db)
{}

void TemplateBuilder::build()
{
    platform::db::Transaction t(m_db);
    createTables();
    createViews();
    insertRows();
    t.commit();
}

void TemplateBuilder::createTables()
{
    for (const TableDef &table : tables()) {
        m_db.execute(createTableSql(table));
        std::vector<std::string> yesNo;
        for (const ColumnDef &c : table.columns)
            if (c.type == JetType::YesNo)
                yesNo.emplace_back(c.name);
        const std::string triggers = platform::db::yesNoTriggersSql(table.name, yesNo);
        if (!triggers.empty())
            m_db.executeScript(triggers);
    }
}

void TemplateBuilder::createViews()
{
    for (const ViewDef &view : views()) {
        m_db.execute("CREATE VIEW " + platform::db::quoteName(view.name) + " AS " + view.select);
        if (view.writable())
            m_db.executeScript(view.writeTriggers);
    }
}

void TemplateBuilder::insertRows()
{
    using platform::db::Value;
    // The schema version this toolchain expects; plantforge and dbpush refuse any other.
    m_db.execute("INSERT INTO CNFRTU_DB_VERS (MAJ, MIN, BUILD, COD_PROD) VALUES (?, ?, ?, ?)",
                 {vrno::kVersionMajor, vrno::kVersionMinor, vrno::kVersionBuild,
                  vrno::kProductCode});
}

} // namespace schema
