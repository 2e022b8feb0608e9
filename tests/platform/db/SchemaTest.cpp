// Schema enumeration and the schema edits of the upgrade tool.
#include "DbFixture.h"

#include "platform/core/Error.h"
#include "platform/db/JetSql.h"
#include "platform/db/Transaction.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using platform::DbError;
using platform::db::ColumnInfo;
using platform::db::Connection;
using platform::db::IndexInfo;
using platform::db::Value;

using Names = std::vector<std::string>;

class SchemaTest : public DbFixture
{
};

TEST_F(SchemaTest, ListsTablesAndViewsWithoutSqlitesOwn)
{
    Connection conn =
        createDb("CREATE TABLE Zone (Id INTEGER PRIMARY KEY AUTOINCREMENT, Nome TEXT);"
                 "CREATE TABLE \"PorteTCP/IP\" (Porta INTEGER);"
                 "CREATE TABLE alpha (A);"
                 "CREATE VIEW QueryZONE AS SELECT * FROM Zone;"
                 "CREATE INDEX ixNome ON Zone (Nome);"
                 "INSERT INTO Zone (Nome) VALUES ('z');");
    EXPECT_EQ(conn.tables(), (Names{"alpha", "PorteTCP/IP", "Zone"}));
    EXPECT_EQ(conn.views(), (Names{"QueryZONE"}));

    const struct
    {
        const char *name;
        bool table, view;
    } lookups[] = {
        {"zone", true, false},      {"ZONE", true, false},    {"portetcp/ip", true, false},
        {"queryzone", false, true}, {"ixNome", false, false}, {"sqlite_sequence", true, false},
        {"Missing", false, false},  {"sqlite_master", false, false},
    };
    for (const auto &l : lookups) {
        SCOPED_TRACE(l.name);
        EXPECT_EQ(conn.hasTable(l.name), l.table);
        EXPECT_EQ(conn.hasView(l.name), l.view);
    }
    EXPECT_TRUE(conn.hasIndex("IXNOME"));
    EXPECT_TRUE(conn.hasColumn("zone", "NOME"));
    EXPECT_TRUE(conn.hasColumn("queryzone", "nome"));
    EXPECT_FALSE(conn.hasColumn("Zone", "Cognome"));
    EXPECT_FALSE(conn.hasColumn("Missing", "Nome"));
    // The key is a column by its name only: a rowid alias is none.
    EXPECT_TRUE(conn.hasColumn("Zone", "ID"));
    EXPECT_FALSE(conn.hasColumn("Zone", "rowid"));
    EXPECT_FALSE(conn.hasColumn("alpha", "_ROWID_"));
    EXPECT_FALSE(conn.hasColumn("queryzone", "Cognome"));
}

TEST_F(SchemaTest, CreatedTableReportsItsColumns)
{
    Connection conn = createDb();
    const std::vector<ColumnInfo> columns = {
        {"Id_scheda", "INTEGER", false, std::nullopt, 1, true},
        {"IndiceCella", "INTEGER", true, "1", 0, false},
        {"Descrizione", "TEXT(255)", false, "'nuova scheda'", 0, false},
        {"Abilitata", "YESNO", true, "True", 0, false},
        {"Soglia", "REAL", false, "-1.5", 0, false},
        {"Creata", "TEXT", false, "strftime('%Y', 'now')", 0, false},
    };
    conn.createTable("Equipaggiamento", columns);

    // The declared schema as the sqlite3 tool sees it.
    EXPECT_EQ(cli(conn.path(), "SELECT name, type, \"notnull\", quote(dflt_value), pk "
                               "FROM pragma_table_info('Equipaggiamento')"),
              "Id_scheda|INTEGER|0|NULL|1\n"
              "IndiceCella|INTEGER|1|'1'|0\n"
              "Descrizione|TEXT(255)|0|'''nuova scheda'''|0\n"
              "Abilitata|YESNO|1|'-1'|0\n"
              "Soglia|REAL|0|'-1.5'|0\n"
              "Creata|TEXT|0|'strftime(''%Y'', ''now'')'|0");

    const std::vector<ColumnInfo> read = conn.columns("equipaggiamento");
    ASSERT_EQ(read.size(), columns.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        SCOPED_TRACE(read[i].name);
        EXPECT_EQ(read[i].name, columns[i].name);
        EXPECT_EQ(read[i].type, columns[i].type);
        EXPECT_EQ(read[i].notNull, columns[i].notNull);
        EXPECT_EQ(read[i].primaryKey, columns[i].primaryKey);
        EXPECT_EQ(read[i].autoIncrement, columns[i].autoIncrement);
    }
    EXPECT_EQ(read[3].defaultSql, "-1");
    EXPECT_EQ(read[5].defaultSql, "strftime('%Y', 'now')");
    conn.execute("INSERT INTO Equipaggiamento DEFAULT VALUES");
    EXPECT_EQ(cli(conn.path(), "SELECT Id_scheda, IndiceCella, Descrizione, Abilitata, Soglia "
                               "FROM Equipaggiamento"),
              "1|1|nuova scheda|-1|-1.5");
    EXPECT_THROW(conn.columns("Missing"), DbError);
}

TEST_F(SchemaTest, CompositeKeyAndBadKeyPositions)
{
    Connection conn = createDb();
    conn.createTable("Ind", {{"Linea", "INTEGER", true, std::nullopt, 1},
                             {"Slave", "INTEGER", true, std::nullopt, 2},
                             {"Nome", "TEXT"}});
    EXPECT_EQ(cli(conn.path(), "SELECT name, pk FROM pragma_table_info('Ind')"),
              "Linea|1\nSlave|2\nNome|0");
    EXPECT_THROW(conn.createTable("Gap", {{"A", "INTEGER", false, std::nullopt, 2}}), DbError);
    EXPECT_THROW(conn.createTable("Empty", {}), DbError);
    EXPECT_FALSE(conn.hasTable("Gap"));
}

TEST_F(SchemaTest, AddColumnGivesExistingRowsTheDefault)
{
    Connection conn = createDb("CREATE TABLE Comunications (Id INTEGER PRIMARY KEY);"
                               "INSERT INTO Comunications VALUES (1), (2);");
    conn.addColumn("comunications", {"TMO_RECONN", "INTEGER", true, "30"});
    conn.addColumn("Comunications", {"CLOCK_SYNC", "YESNO", true, "False"});
    EXPECT_EQ(cli(conn.path(), "SELECT Id, TMO_RECONN, CLOCK_SYNC FROM Comunications"),
              "1|30|0\n2|30|0");
    EXPECT_THROW(conn.addColumn("Comunications", {"Id", "INTEGER"}), DbError);
}

TEST_F(SchemaTest, CreatesListsAndDropsIndexes)
{
    Connection conn = createDb("CREATE TABLE Punti (Id INTEGER PRIMARY KEY, Codice TEXT UNIQUE, "
                               "Linea INTEGER, Slave INTEGER);");
    conn.createIndex("ixLineaSlave", "punti", {"Linea", "Slave"}, true);
    conn.createIndex("ixSlave", "Punti", {"Slave"}, false);
    const std::vector<IndexInfo> indexes = conn.indexes("PUNTI");
    ASSERT_EQ(indexes.size(), 3u);
    EXPECT_EQ(indexes[0].name, "ixLineaSlave");
    EXPECT_TRUE(indexes[0].unique);
    EXPECT_FALSE(indexes[0].automatic);
    EXPECT_EQ(indexes[0].columns, (Names{"Linea", "Slave"}));
    EXPECT_EQ(indexes[1].name, "ixSlave");
    EXPECT_FALSE(indexes[1].unique);
    EXPECT_EQ(indexes[2].columns, (Names{"Codice"}));
    EXPECT_TRUE(indexes[2].automatic);
    EXPECT_TRUE(indexes[2].unique);

    conn.execute("INSERT INTO Punti (Linea, Slave) VALUES (1, 1)");
    EXPECT_THROW(conn.execute("INSERT INTO Punti (Linea, Slave) VALUES (1, 1)"), DbError);
    conn.dropIndex("IXLINEASLAVE");
    EXPECT_NO_THROW(conn.execute("INSERT INTO Punti (Linea, Slave) VALUES (1, 1)"));
    EXPECT_EQ(cli(conn.path(), "SELECT name FROM sqlite_master WHERE type = 'index' AND sql "
                               "IS NOT NULL"),
              "ixSlave");
    EXPECT_THROW(conn.dropIndex("ixLineaSlave"), DbError);
    EXPECT_THROW(conn.indexes("Missing"), DbError);
}

class ChangeColumnTypeTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        m_conn =
            createDb("CREATE TABLE Misure (\n"
                     "  Id INTEGER PRIMARY KEY AUTOINCREMENT,\n"
                     "  Valore TEXT(20) NOT NULL DEFAULT '0',\n"
                     "  [Soglia alta] varchar ( 10 ) CHECK (length([Soglia alta]) < 11),\n"
                     "  Attivo YESNO DEFAULT 0,\n"
                     "  Nota TEXT COLLATE NOCASE,\n"
                     "  UNIQUE (Valore, Nota));\n"
                     "CREATE INDEX ixValore ON Misure (Valore);\n"
                     "CREATE VIEW QryMisure AS SELECT Id, Valore, Attivo FROM Misure;\n"
                     "INSERT INTO Misure (Valore, [Soglia alta], Nota) VALUES ('12', '5', 'a'), "
                     "('3.5', '6', 'b'), ('x', '7', 'c');\n"
                     "DELETE FROM Misure WHERE Valore = 'x';\n");
        m_conn.executeScript(platform::db::yesNoTriggersSql("Misure", {"Attivo"}));
    }
    std::string column(const std::string &name)
    {
        for (const ColumnInfo &c : m_conn.columns("Misure")) {
            if (c.name == name)
                return c.type + (c.notNull ? " NOT NULL" : "") +
                       (c.defaultSql ? " DEFAULT " + *c.defaultSql : "");
        }
        return "<missing>";
    }
    Connection m_conn = Connection::create(":memory:");
};

TEST_F(ChangeColumnTypeTest, KeepsRowsColumnsIndexesTriggersAndKeySequence)
{
    m_conn.changeColumnType("misure", "VALORE", "REAL");
    EXPECT_EQ(column("Valore"), "REAL NOT NULL DEFAULT '0'");
    EXPECT_EQ(column("Soglia alta"), "varchar ( 10 )");
    EXPECT_EQ(column("Attivo"), "YESNO DEFAULT 0");
    EXPECT_EQ(column("Nota"), "TEXT");
    EXPECT_EQ(m_conn.tables(), (Names{"Misure"}));

    EXPECT_EQ(cli(m_conn.path(), "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(cli(m_conn.path(), "SELECT Id, typeof(Valore), Valore, \"Soglia alta\" "
                                 "FROM Misure ORDER BY Id"),
              "1|real|12.0|5\n2|real|3.5|6");
    EXPECT_EQ(cli(m_conn.path(), "SELECT name FROM sqlite_master WHERE tbl_name = 'Misure' "
                                 "AND type IN ('index', 'trigger') AND sql IS NOT NULL "
                                 "ORDER BY name"),
              "Misure_yesno_insert\nMisure_yesno_update\nixValore");
    // The UNIQUE constraint, the CHECK and the Yes/No trigger still act.
    EXPECT_THROW(m_conn.execute("INSERT INTO Misure (Valore, Nota) VALUES (12, 'a')"), DbError);
    EXPECT_THROW(m_conn.execute("INSERT INTO Misure ([Soglia alta]) VALUES ('12345678901')"),
                 DbError);
    m_conn.execute("INSERT INTO Misure (Valore, Attivo) VALUES (1, 1)");
    // Key 3 was used and deleted before the rebuild: AutoNumber does not hand it out again.
    EXPECT_EQ(cli(m_conn.path(), "SELECT Id, Attivo FROM Misure WHERE Valore = 1"), "4|-1");
    EXPECT_EQ(cli(m_conn.path(), "SELECT count(*) FROM QryMisure"), "3");
}

TEST_F(ChangeColumnTypeTest, ColumnWithoutTypeAndBareNames)
{
    m_conn.executeScript(
        "CREATE TABLE Libera (a, b INTEGER); INSERT INTO Libera VALUES ('1', '2');");
    m_conn.changeColumnType("Libera", "a", "INTEGER");
    EXPECT_EQ(cli(m_conn.path(), "SELECT type FROM pragma_table_info('Libera')"),
              "INTEGER\nINTEGER");
    EXPECT_EQ(cli(m_conn.path(), "SELECT typeof(a) FROM Libera"), "integer");
}

TEST_F(ChangeColumnTypeTest, RefusesUnknownNamesAndChangesNothing)
{
    const std::string before = cli(m_conn.path(), "SELECT sql FROM sqlite_master ORDER BY name");
    EXPECT_THROW(m_conn.changeColumnType("Misure", "Missing", "REAL"), DbError);
    EXPECT_THROW(m_conn.changeColumnType("Missing", "Valore", "REAL"), DbError);
    EXPECT_THROW(m_conn.changeColumnType("QryMisure", "Valore", "REAL"), DbError);
    EXPECT_EQ(cli(m_conn.path(), "SELECT sql FROM sqlite_master ORDER BY name"), before);
}

TEST_F(ChangeColumnTypeTest, FailingRebuildIsUndone)
{
    // NOT NULL on a column that holds NULL: the copy of the rows fails.
    m_conn.execute("UPDATE Misure SET Nota = NULL");
    const std::string before = cli(m_conn.path(), "SELECT sql FROM sqlite_master ORDER BY name");
    EXPECT_THROW(m_conn.changeColumnType("Misure", "Nota", "TEXT NOT NULL"), DbError);
    EXPECT_EQ(cli(m_conn.path(), "SELECT sql FROM sqlite_master ORDER BY name"), before);
    EXPECT_EQ(cli(m_conn.path(), "SELECT count(*) FROM Misure"), "2");
}

TEST_F(ChangeColumnTypeTest, CallersTransactionCanUndoIt)
{
    {
        platform::db::Transaction t(m_conn);
        m_conn.changeColumnType("Misure", "Valore", "REAL");
    }
    EXPECT_EQ(column("Valore"), "TEXT(20) NOT NULL DEFAULT '0'");
    EXPECT_EQ(cli(m_conn.path(), "SELECT typeof(Valore) FROM Misure LIMIT 1"), "text");
}

TEST_F(ChangeColumnTypeTest, ChangeColumnsRedefinesTypeNotNullAndDefaultOnly)
{
    ColumnInfo valore{"valore", "REAL", false, std::string("1.5")};
    ColumnInfo soglia{"Soglia alta", "TEXT", false, std::string("'-'")};
    ColumnInfo nota{"Nota", "TEXT", true, std::nullopt};
    m_conn.changeColumns("Misure", {valore, soglia, nota});
    EXPECT_EQ(column("Valore"), "REAL DEFAULT 1.5");
    EXPECT_EQ(column("Soglia alta"), "TEXT DEFAULT '-'");
    EXPECT_EQ(column("Nota"), "TEXT NOT NULL");
    EXPECT_EQ(column("Attivo"), "YESNO DEFAULT 0");

    EXPECT_EQ(cli(m_conn.path(), "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(cli(m_conn.path(), "SELECT Id, typeof(Valore), Valore, \"Soglia alta\", Nota "
                                 "FROM Misure ORDER BY Id"),
              "1|real|12.0|5|a\n2|real|3.5|6|b");
    // The key, CHECK, COLLATE and UNIQUE constraints and the triggers still act.
    EXPECT_THROW(m_conn.execute("INSERT INTO Misure ([Soglia alta], Nota) VALUES "
                                "('12345678901', 'z')"),
                 DbError);
    EXPECT_EQ(cli(m_conn.path(), "SELECT count(*) FROM Misure WHERE Nota = 'A'"), "1");
    EXPECT_THROW(m_conn.execute("INSERT INTO Misure (Valore, Nota) VALUES (12, 'a')"), DbError);
    m_conn.execute("INSERT INTO Misure (Attivo, Nota) VALUES (1, 'n')");
    EXPECT_EQ(cli(m_conn.path(), "SELECT Id, Valore, \"Soglia alta\", Attivo FROM Misure "
                                 "WHERE Nota = 'n'"),
              "4|1.5|-|-1");

    const std::string before = cli(m_conn.path(), "SELECT sql FROM sqlite_master ORDER BY name");
    EXPECT_THROW(m_conn.changeColumns("Misure", {ColumnInfo{"Missing", "TEXT"}}), DbError);
    EXPECT_THROW(m_conn.changeColumns("Missing", {valore}), DbError);
    EXPECT_EQ(cli(m_conn.path(), "SELECT sql FROM sqlite_master ORDER BY name"), before);
}

TEST_F(ChangeColumnTypeTest, StoredDefinitionsCopyToAnotherDatabaseAsOneCreateOnly)
{
    Connection other = Connection::create(file("other.mdb"));
    other.execute("CREATE TABLE Misure (Id INTEGER, Valore TEXT, Attivo YESNO, Nota TEXT, "
                  "\"Soglia alta\" TEXT)");
    for (const platform::db::TriggerInfo &t : m_conn.triggers()) {
        EXPECT_EQ(t.table, "Misure");
        other.createFromDefinition(t.sql);
        EXPECT_EQ(other.definitionSql("trigger", t.name), t.sql);
    }
    other.createFromDefinition(m_conn.definitionSql("index", "IXVALORE"));
    EXPECT_TRUE(other.hasIndex("ixValore"));
    EXPECT_TRUE(other.hasTrigger("misure_yesno_insert"));
    other.execute("INSERT INTO Misure (Attivo) VALUES (1)");
    EXPECT_EQ(other.scalar("SELECT Attivo FROM Misure").toInt(), -1);

    EXPECT_THROW(other.createFromDefinition("DROP TABLE Misure"), DbError);
    EXPECT_THROW(other.createFromDefinition("CREATE TABLE a (x); DROP TABLE Misure"), DbError);
    EXPECT_TRUE(other.hasTable("Misure"));
    EXPECT_FALSE(other.hasTable("a"));
    EXPECT_THROW(m_conn.definitionSql("view", "Missing"), DbError);
    other.dropTrigger("Misure_yesno_insert");
    EXPECT_FALSE(other.hasTrigger("Misure_yesno_insert"));
}

// The look-ups keep a listing of the schema: it must follow every change, made here, by another
// connection to the same file, or undone by a rollback.
TEST_F(SchemaTest, LookUpsFollowSchemaChangesWhoeverMakesThem)
{
    Connection conn = createDb("CREATE TABLE Zone (Id INTEGER PRIMARY KEY, Nome TEXT);");
    const auto found = [&conn](const char *name) {
        const auto o = conn.tableOrView(name);
        return o ? o->type + " " + o->name : std::string("none");
    };
    EXPECT_EQ(found("zone"), "table Zone");
    EXPECT_EQ(found("Zone_Vista"), "none");

    conn.execute("CREATE VIEW Zone_Vista AS SELECT Nome FROM Zone");
    EXPECT_EQ(found("ZONE_VISTA"), "view Zone_Vista");

    {
        Connection other = Connection::open(file("plant.mdb"));
        other.execute("DROP VIEW Zone_Vista");
        other.execute("ALTER TABLE Zone RENAME TO Zone2");
        other.execute("CREATE TABLE Nuova (A)");
    }
    EXPECT_EQ(found("Zone_Vista"), "none");
    EXPECT_EQ(found("zone"), "none");
    EXPECT_EQ(found("ZONE2"), "table Zone2");
    EXPECT_EQ(found("nuova"), "table Nuova");
    EXPECT_EQ(conn.columns("zone2").size(), 2u);

    // A change undone, then another one: the schema is back at the version number the undone
    // one had, with other names. Whole transactions and savepoints alike.
    for (const bool nested : {false, true}) {
        SCOPED_TRACE(nested ? "savepoint" : "transaction");
        platform::db::Transaction outer(conn);
        {
            std::optional<platform::db::Transaction> inner;
            if (nested)
                inner.emplace(conn);
            conn.execute(std::string("CREATE TABLE Provvisoria") + (nested ? "2" : "1") + " (A)");
            EXPECT_NE(found(nested ? "Provvisoria2" : "Provvisoria1"), "none");
            if (!nested)
                outer.rollback();
        }
        // No look-up in between: the listing of the undone change is the one at hand.
        conn.execute(std::string("CREATE TABLE Altra") + (nested ? "2" : "1") + " (A)");
        EXPECT_NE(found(nested ? "Altra2" : "Altra1"), "none");
        EXPECT_EQ(found(nested ? "Provvisoria2" : "Provvisoria1"), "none");
        EXPECT_THROW(conn.columns(nested ? "Provvisoria2" : "Provvisoria1"), DbError);
        if (nested)
            outer.commit();
    }
    EXPECT_EQ(found("altra1"), "table Altra1");
    EXPECT_EQ(found("altra2"), "table Altra2");
}

} // namespace
