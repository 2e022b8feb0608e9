// After the chain: the template's defaults and indexes reach the plant, and what still differs
// is logged line by line.
#include "OldPlant.h"

#include "dbupgrade/upgrade/UpgradeDriver.h"

#include "platform/db/Connection.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using dbupgrade::UpgradePlant;
using dbupgrade::UpgradeResult;
using namespace dbupgrade::test;
using platform::db::Connection;

class TemplateComparisonTest : public testing::Test
{
protected:
    TempFolder dir;
    std::string plant = dir.file("plant.mdb");
    std::string tmpl = dir.file("rtu.mdb");
    void SetUp() override
    {
        std::filesystem::copy_file(builtTemplate(), plant);
        std::filesystem::copy_file(builtTemplate(), tmpl);
    }
};

// A later template with a column default and indexes the plant's schema never had.
TEST_F(TemplateComparisonTest, BringsTheTemplatesDefaultsAndIndexes)
{
    platform::db::ColumnInfo cell{"IndiceCella", "INTEGER"};
    Connection::open(plant).changeColumns("Equipaggiamento", {cell});
    cell.defaultSql = "3";
    {
        Connection t = Connection::open(tmpl);
        t.changeColumns("Equipaggiamento", {cell});
        t.createIndex("IEC_ADDR_LIST_LATER", "IEC_ADDR_LIST", {"ID_PT"}, false);
    }
    // An index of the same name over other fields replaces the plant's.
    sqlite(tmpl, "DROP INDEX ZONE_ID_TS; CREATE UNIQUE INDEX ZONE_ID_TS ON ZONE (ID_TS, ID_TC)");
    sqlite(plant, "INSERT INTO Equipaggiamento (IndiceCella, PostoCarta, idTipoScheda) "
                  "VALUES (2, 4, 3)");

    EXPECT_EQ(UpgradePlant(tmpl, plant), UpgradeResult::Updated);

    EXPECT_EQ(readFile(plant + ".log"), "");
    EXPECT_EQ(schemaDump(plant), schemaDump(tmpl));
    EXPECT_EQ(sqlite(plant, "SELECT IndiceCella, PostoCarta FROM Equipaggiamento ORDER BY 2"),
              "2|4\n1|7\n");
    sqlite(plant, "INSERT INTO Equipaggiamento (PostoCarta) VALUES (9)");
    EXPECT_EQ(sqlite(plant, "SELECT IndiceCella FROM Equipaggiamento WHERE PostoCarta = 9"), "3\n");
}

struct Difference
{
    const char *name;
    const char *plantSql; // run on the plant (its views and triggers dropped first)
    const char *log;
    UpgradeResult result = UpgradeResult::Differences;
};

class TemplateDifferenceTest : public TemplateComparisonTest,
                               public testing::WithParamInterface<Difference>
{
};

TEST_P(TemplateDifferenceTest, IsLoggedAndGivesDifferences)
{
    OldPlant::undoTo(plant, 268); // no step runs; views and triggers come back from the template
    sqlite(plant, GetParam().plantSql);
    EXPECT_EQ(UpgradePlant(tmpl, plant), GetParam().result);
    EXPECT_EQ(readFile(plant + ".log"), GetParam().log);
    EXPECT_EQ(sqlite(plant, "SELECT MAJ, MIN FROM CNFRTU_DB_VERS"), "1|12\n");
    if (GetParam().result == UpgradeResult::Updated) {
        EXPECT_EQ(schemaDump(plant), schemaDump(tmpl));
        EXPECT_EQ(sqlite(plant, "SELECT ALLOW_RESET FROM CONF_PROC WHERE Centro = 9"), "-1\n");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TemplateDifferenceTest,
    testing::Values(
        Difference{"MissingTable", "DROP TABLE TC_TEST",
                   "Tabella inesistente - Tabella TC_TEST\r\n"},
        Difference{"MissingFieldsInTemplateOrder",
                   "ALTER TABLE CONF_PROC DROP COLUMN SCAN_TIME;"
                   "ALTER TABLE CONF_PROC DROP COLUMN EOI",
                   "Campo inesistente - Tabella CONF_PROC, Campo EOI\r\n"
                   "Campo inesistente - Tabella CONF_PROC, Campo SCAN_TIME\r\n"},
        Difference{"FieldType",
                   "ALTER TABLE TC_TEST DROP COLUMN AUTOM_INDEX_TC;"
                   "ALTER TABLE TC_TEST ADD COLUMN AUTOM_INDEX_TC TEXT;"
                   "ALTER TABLE TC_TEST ADD COLUMN EXTRA INTEGER",
                   "Field type differs - Table TC_TEST, Field AUTOM_INDEX_TC: TEXT instead of "
                   "INTEGER\r\n"},
        // A missing default is brought, not reported; values stay.
        Difference{"DefaultBrought",
                   "INSERT INTO CONF_PROC (Centro, ALLOW_RESET) VALUES (9, -1);"
                   "DROP TRIGGER CONF_PROC_yesno_insert; DROP TRIGGER CONF_PROC_yesno_update;"
                   "ALTER TABLE CONF_PROC RENAME COLUMN ALLOW_RESET TO OLD;"
                   "ALTER TABLE CONF_PROC ADD COLUMN ALLOW_RESET YESNO;"
                   "UPDATE CONF_PROC SET ALLOW_RESET = OLD;"
                   "ALTER TABLE CONF_PROC DROP COLUMN OLD",
                   "", UpgradeResult::Updated},
        Difference{"UniqueIndexTheRowsBreak",
                   "DROP INDEX TIPOSCHEDE_IdTipoScheda;"
                   "INSERT INTO TIPOSCHEDE (IdTipoScheda, TIPOSCHEDA) VALUES (1, 'Copy')",
                   "Indice inesistente - Tabella TIPOSCHEDE, Indice TIPOSCHEDE_IdTipoScheda\r\n"}),
    [](const testing::TestParamInfo<Difference> &info) { return std::string(info.param.name); });

} // namespace
