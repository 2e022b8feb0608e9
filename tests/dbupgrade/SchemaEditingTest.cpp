// The primitives that take a field's definition from the template.
#include "OldPlant.h"

#include "dbupgrade/upgrade/SchemaEditing.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace dbupgrade;
using namespace dbupgrade::test;
using platform::DbError;
using platform::db::ColumnInfo;
using platform::db::Connection;

class SchemaEditingTest : public testing::Test
{
protected:
    TempFolder dir;
    std::string plantPath = dir.file("plant.mdb");
    std::string tmplPath = dir.file("rtu.mdb");
    void SetUp() override
    {
        std::filesystem::copy_file(builtTemplate(), tmplPath);
        std::filesystem::copy_file(builtTemplate(), plantPath);
        OldPlant::undoTo(plantPath, 268); // no views: fields can be dropped
        Connection t = Connection::open(tmplPath);
        t.changeColumns("ARMAMENTI", {ColumnInfo{"GOOSE_ID", "INTEGER", false, "5"},
                                      ColumnInfo{"GOOSE_CONTROL_BLOCK", "TEXT", false, "'gcb'"}});
    }
    std::string plantRows(const std::string &sql) { return sqlite(plantPath, sql); }
};

TEST_F(SchemaEditingTest, AddFillsTheDefaultOnlyIntoAFieldItCreated)
{
    sqlite(plantPath, "ALTER TABLE ARMAMENTI DROP COLUMN GOOSE_ID;"
                      "ALTER TABLE ARMAMENTI DROP COLUMN GOOSE_CONTROL_BLOCK;"
                      "DROP TRIGGER ARMAMENTI_yesno_insert; DROP TRIGGER ARMAMENTI_yesno_update;"
                      "INSERT INTO ARMAMENTI (POS) VALUES (1);");
    Connection tmpl = Connection::open(tmplPath);
    Connection plant = Connection::open(plantPath);
    Databases db{tmpl, plant};

    AddTemplateField(db, "armamenti", "goose_id");
    AddTemplateField(db, "ARMAMENTI", "GOOSE_CONTROL_BLOCK");
    plant.execute("INSERT INTO ARMAMENTI (POS) VALUES (2)");
    EXPECT_EQ(plantRows("SELECT POS, GOOSE_ID, coalesce(GOOSE_CONTROL_BLOCK, 'null') FROM "
                        "ARMAMENTI ORDER BY POS"),
              "1|5|null\n2|5|gcb\n");

    // Added again: nothing is created and no value entered since is overwritten.
    plant.execute("UPDATE ARMAMENTI SET GOOSE_ID = 7 WHERE POS = 1");
    AddTemplateField(db, "ARMAMENTI", "GOOSE_ID");
    EXPECT_EQ(plantRows("SELECT POS, GOOSE_ID FROM ARMAMENTI ORDER BY POS"), "1|7\n2|5\n");

    EXPECT_THROW(AddTemplateField(db, "ARMAMENTI", "NOT_IN_TEMPLATE"), DbError);
    EXPECT_THROW(AddTemplateField(db, "NO_SUCH_TABLE", "GOOSE_ID"), DbError);
}

TEST_F(SchemaEditingTest, RetypeKeepsEveryValueInTheTemplatesType)
{
    {
        Connection plant = Connection::open(plantPath);
        plant.changeColumnType("ARMAMENTI", "OBJ_NUM_CARICO", "TEXT");
        plant.execute("INSERT INTO ARMAMENTI (POS, OBJ_NUM_CARICO) VALUES (1, '12')");
        plant.execute("INSERT INTO ARMAMENTI (POS, OBJ_NUM_CARICO) VALUES (2, NULL)");
    }
    Connection tmpl = Connection::open(tmplPath);
    Connection plant = Connection::open(plantPath);
    Databases db{tmpl, plant};
    RetypeTemplateField(db, "ARMAMENTI", "OBJ_NUM_CARICO");
    RetypeTemplateField(db, "ARMAMENTI", "GOOSE_ID"); // takes the template's default
    EXPECT_EQ(plantRows("SELECT upper(type), coalesce(dflt_value, '-') FROM "
                        "pragma_table_info('ARMAMENTI') WHERE name IN ('OBJ_NUM_CARICO', "
                        "'GOOSE_ID') ORDER BY name"),
              "INTEGER|5\nINTEGER|-\n");
    EXPECT_EQ(plantRows("SELECT POS, typeof(OBJ_NUM_CARICO), OBJ_NUM_CARICO FROM ARMAMENTI "
                        "ORDER BY POS"),
              "1|integer|12\n2|null|\n");
    EXPECT_THROW(RetypeTemplateField(db, "ARMAMENTI", "NOT_IN_TEMPLATE"), DbError);
}

TEST_F(SchemaEditingTest, RetypeIndexedTakesTheTemplatesIndexOrNone)
{
    sqlite(plantPath, "CREATE INDEX RCB_ID ON RCB_LIST (RCB_ID);"
                      "INSERT INTO RCB_LIST (RCB_ID) VALUES (3);");
    {
        Connection tmpl = Connection::open(tmplPath);
        Connection plant = Connection::open(plantPath);
        Databases db{tmpl, plant};
        RetypeIndexedTemplateField(db, "RCB_LIST", "RCB_ID");
    }
    EXPECT_EQ(plantRows("SELECT count(*) FROM sqlite_master WHERE name = 'RCB_ID'"), "0\n");
    sqlite(tmplPath, "CREATE UNIQUE INDEX RCB_ID ON RCB_LIST (RCB_ID)");
    {
        Connection tmpl = Connection::open(tmplPath);
        Connection plant = Connection::open(plantPath);
        Databases db{tmpl, plant};
        RetypeIndexedTemplateField(db, "RCB_LIST", "RCB_ID");
    }
    EXPECT_EQ(plantRows("SELECT il.\"unique\", ii.name FROM pragma_index_list('RCB_LIST') il, "
                        "pragma_index_info(il.name) ii WHERE il.name = 'RCB_ID'"),
              "1|RCB_ID\n");
    EXPECT_EQ(plantRows("SELECT RCB_ID FROM RCB_LIST"), "3\n");
}

TEST_F(SchemaEditingTest, CopyTableCreatesOnlyAMissingTableWithoutRows)
{
    sqlite(tmplPath, "INSERT INTO GOOSE_OUT_61850 DEFAULT VALUES");
    sqlite(plantPath, "INSERT INTO ZONE (ID_TS) VALUES (1); DROP TABLE GOOSE_OUT_61850");
    Connection tmpl = Connection::open(tmplPath);
    Connection plant = Connection::open(plantPath);
    Databases db{tmpl, plant};
    EXPECT_FALSE(CopyTemplateTable(db, "zone"));
    EXPECT_TRUE(CopyTemplateTable(db, "GOOSE_OUT_61850"));
    EXPECT_EQ(plantRows("SELECT count(*) FROM ZONE"), "1\n");
    EXPECT_EQ(plantRows("SELECT count(*) FROM GOOSE_OUT_61850"), "0\n");
    const std::string columns = "SELECT name, type, dflt_value FROM pragma_table_info"
                                "('GOOSE_OUT_61850') ORDER BY cid";
    EXPECT_EQ(plantRows(columns), sqlite(tmplPath, columns));
    const std::string dependents = "SELECT type, name, sql FROM sqlite_master WHERE type IN "
                                   "('index', 'trigger') AND tbl_name = 'GOOSE_OUT_61850'";
    EXPECT_EQ(plantRows(dependents), sqlite(tmplPath, dependents));
}

TEST_F(SchemaEditingTest, ReadProtocolVersionIsOneWhenItCannotBeRead)
{
    Connection plant = Connection::open(plantPath);
    EXPECT_EQ(ReadProtocolVersion(plant), 2); // the template's value
    plant.execute("DELETE FROM PARAMETRI_GENERALI");
    EXPECT_EQ(ReadProtocolVersion(plant), 1);
    plant.execute("ALTER TABLE PARAMETRI_GENERALI DROP COLUMN PROTVERS");
    EXPECT_EQ(ReadProtocolVersion(plant), 1);
}

} // namespace
