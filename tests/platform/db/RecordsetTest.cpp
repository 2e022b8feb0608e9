// Recordsets over tables, views with INSTEAD OF triggers and SELECTs.
#include "DbFixture.h"

#include "platform/core/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <gtest/gtest.h>

namespace {

using platform::DbError;
using platform::db::Connection;
using platform::db::Recordset;
using platform::db::Transaction;
using platform::db::Value;

constexpr char kSchema[] =
    "CREATE TABLE Equipaggiamento (\n"
    "  Id_scheda INTEGER PRIMARY KEY AUTOINCREMENT,\n"
    "  IndiceCella INTEGER NOT NULL DEFAULT 1,\n"
    "  Nome TEXT(255) DEFAULT 'nuova',\n"
    "  Abilitata YESNO NOT NULL DEFAULT 0,\n"
    "  Slot INTEGER);\n"
    "INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, Nome, Abilitata, Slot) VALUES\n"
    "  (1, 1, 'CPU', -1, 0), (2, 1, 'MODEM', 0, 1), (5, 2, 'IO', -1, 2);\n";

class RecordsetTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        m_conn = createDb(kSchema);
    }
    std::string table(const std::string &sql = "SELECT Id_scheda, IndiceCella, quote(Nome), "
                                               "Abilitata, quote(Slot) FROM Equipaggiamento "
                                               "ORDER BY Id_scheda")
    {
        return cli(m_conn.path(), sql);
    }
    Connection m_conn = Connection::create(":memory:");
};

TEST_F(RecordsetTest, ReadsRowsOfEveryKindOfSourceByName)
{
    m_conn.execute("CREATE VIEW QryCelle AS SELECT Id_scheda AS ID, Nome, IndiceCella "
                   "FROM Equipaggiamento");
    const struct
    {
        const char *source;
        std::vector<Value> params;
        const char *idField;
        std::vector<std::string> names;
    } cases[] = {
        {"[Equipaggiamento]", {}, "id_scheda", {"CPU", "MODEM", "IO"}},
        {"Equipaggiamento", {}, "ID_SCHEDA", {"CPU", "MODEM", "IO"}},
        {" equipaggiamento ", {}, "Id_Scheda", {"CPU", "MODEM", "IO"}},
        {"\"Equipaggiamento\"", {}, "Id_scheda", {"CPU", "MODEM", "IO"}},
        {"[qrycelle]", {}, "id", {"CPU", "MODEM", "IO"}},
        {"SELECT * FROM [Equipaggiamento] WHERE [indiceCella] = ? ORDER BY Id_scheda",
         {1},
         "Id_scheda",
         {"CPU", "MODEM"}},
        {"SELECT * FROM Equipaggiamento WHERE Abilitata = True", {}, "Id_scheda", {"CPU", "IO"}},
        {"  select Nome, Id_scheda from equipaggiamento where 1 = 0", {}, "Id_scheda", {}},
        // The first word decides, whatever stands before it or right after it.
        {"-- the enabled cards\n/* all */ SELECT * FROM Equipaggiamento WHERE Abilitata = True",
         {},
         "Id_scheda",
         {"CPU", "IO"}},
        {"\tSELECT*FROM Equipaggiamento WHERE Abilitata = True", {}, "Id_scheda", {"CPU", "IO"}},
        {"WITH c AS (SELECT * FROM Equipaggiamento) SELECT * FROM c WHERE Abilitata = True",
         {},
         "Id_scheda",
         {"CPU", "IO"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.source);
        Recordset rs(m_conn, c.source, c.params);
        EXPECT_EQ(rs.recordCount(), static_cast<int>(c.names.size()));
        EXPECT_TRUE(rs.hasField("NOME"));
        EXPECT_TRUE(rs.hasField(c.idField));
        EXPECT_FALSE(rs.hasField("rowid"));
        std::vector<std::string> names;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            names.push_back(rs.field("nome").toText());
            EXPECT_GT(rs.field(c.idField).toInt(), 0);
        }
        EXPECT_EQ(names, c.names);
    }
}

TEST_F(RecordsetTest, TableRecordsetShowsOnlyTheTablesColumns)
{
    Recordset rs(m_conn, "Equipaggiamento");
    ASSERT_EQ(rs.fieldCount(), 5);
    EXPECT_EQ(rs.fieldName(0), "Id_scheda");
    EXPECT_EQ(rs.fieldName(4), "Slot");
    EXPECT_EQ(rs.fieldType("nome"), "TEXT(255)");
    EXPECT_EQ(rs.fieldText("Abilitata"), "True");
    EXPECT_EQ(rs.fieldText("Nome"), "CPU");
    EXPECT_THROW(rs.fieldName(5), DbError);
}

TEST_F(RecordsetTest, AddNewWithoutKeyTakesNextAutoNumberAndKeepsDefaults)
{
    Transaction t(m_conn);
    Recordset rs(m_conn, "[Equipaggiamento]");
    rs.addNew();
    EXPECT_TRUE(rs.field("Nome").isNull());
    rs.setField("indicecella", 3);
    rs.update();
    // Keys 1, 2 and 5 are taken: AutoNumber gives 6; unassigned columns take their defaults.
    EXPECT_EQ(rs.lastKey(), 6);
    rs.addNew();
    rs.update();
    EXPECT_EQ(rs.lastKey(), 7);
    t.commit();
    EXPECT_EQ(table(), "1|1|'CPU'|-1|0\n"
                       "2|1|'MODEM'|0|1\n"
                       "5|2|'IO'|-1|2\n"
                       "6|3|'nuova'|0|NULL\n"
                       "7|1|'nuova'|0|NULL");
    // The new rows are part of the recordset, read back as stored.
    EXPECT_EQ(rs.recordCount(), 5);
    int seen = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        seen += rs.field("Id_scheda") == Value(6) && rs.field("Nome") == Value("nuova");
    EXPECT_EQ(seen, 1);
}

TEST_F(RecordsetTest, AddNewWithAssignedKeyKeepsIt)
{
    Recordset rs(m_conn, "Equipaggiamento");
    rs.addNew();
    rs.setField("Id_scheda", 40);
    rs.setField("Nome", "Città");
    rs.update();
    EXPECT_EQ(rs.lastKey(), 40);
    EXPECT_EQ(table("SELECT Nome, IndiceCella FROM Equipaggiamento WHERE Id_scheda = 40"),
              "Città|1");
}

TEST_F(RecordsetTest, EditWritesOnlyAssignedColumns)
{
    Recordset rs(m_conn, "Equipaggiamento");
    rs.moveNext(); // MODEM
    // Another writer changes the row after it was read; the edit must not undo that.
    m_conn.execute("UPDATE Equipaggiamento SET Nome = 'changed', Slot = 9 WHERE Id_scheda = 2");
    rs.edit();
    EXPECT_EQ(rs.field("Slot"), Value(1));
    rs.setField("slot", 4);
    EXPECT_EQ(rs.field("Slot"), Value(4));
    rs.update();
    EXPECT_EQ(table(), "1|1|'CPU'|-1|0\n"
                       "2|1|'changed'|0|4\n"
                       "5|2|'IO'|-1|2");
    // The row is read again after the write.
    EXPECT_EQ(rs.field("Nome"), Value("changed"));

    rs.edit();
    rs.update(); // nothing assigned: nothing written
    rs.edit();
    rs.setField("Nome", "dropped");
    rs.cancelUpdate();
    EXPECT_EQ(rs.field("Nome"), Value("changed"));
    EXPECT_EQ(table("SELECT Nome FROM Equipaggiamento WHERE Id_scheda = 2"), "changed");
}

TEST_F(RecordsetTest, RemoveThenMoveNextGoesOn)
{
    Recordset rs(m_conn, "Equipaggiamento");
    rs.moveNext();
    rs.remove();
    EXPECT_THROW(rs.field("Nome"), DbError);
    rs.moveNext();
    EXPECT_EQ(rs.field("Nome"), Value("IO"));
    EXPECT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(table("SELECT group_concat(Id_scheda) FROM Equipaggiamento"), "1,5");
}

TEST_F(RecordsetTest, DeleteAllLoopEmptiesTheTable)
{
    for (const char *setup : {"", "DELETE FROM Equipaggiamento"}) {
        SCOPED_TRACE(setup);
        if (*setup)
            m_conn.execute(setup);
        Recordset rs(m_conn, "[Equipaggiamento]");
        rs.moveFirst();
        while (!rs.eof()) {
            rs.remove();
            rs.moveNext();
        }
        EXPECT_EQ(rs.recordCount(), 0);
        EXPECT_EQ(table("SELECT count(*) FROM Equipaggiamento"), "0");
    }
}

TEST_F(RecordsetTest, MisuseIsAnError)
{
    Recordset rs(m_conn, "Equipaggiamento");
    EXPECT_THROW(rs.setField("Nome", "x"), DbError);
    EXPECT_THROW(rs.update(), DbError);
    EXPECT_THROW(rs.field("Missing"), DbError);
    rs.edit();
    EXPECT_THROW(rs.setField("Missing", 1), DbError);
    rs.cancelUpdate();
    for (int i = 0; i < 3; ++i)
        rs.moveNext();
    EXPECT_TRUE(rs.eof());
    EXPECT_THROW(rs.moveNext(), DbError);
    EXPECT_THROW(rs.field("Nome"), DbError);
    EXPECT_THROW(rs.edit(), DbError);
    EXPECT_THROW(rs.remove(), DbError);
    EXPECT_THROW(rs.lastKey(), DbError);
    EXPECT_THROW(Recordset(m_conn, "[Missing]"), DbError);
    EXPECT_THROW(Recordset(m_conn, "Equipaggiamento", {1}), DbError);
    EXPECT_THROW(Recordset(m_conn, "SELECT * FROM Missing"), DbError);
}

TEST_F(RecordsetTest, RequeryShowsOtherWrites)
{
    Recordset rs(m_conn, "Equipaggiamento");
    m_conn.execute("INSERT INTO Equipaggiamento (Nome) VALUES ('late')");
    EXPECT_EQ(rs.recordCount(), 3);
    rs.requery();
    EXPECT_EQ(rs.recordCount(), 4);
}

TEST_F(RecordsetTest, SelectOverOneTableIsWrittenThroughItsKey)
{
    Recordset rs(m_conn,
                 "SELECT Id_scheda, Nome AS Descrizione FROM Equipaggiamento "
                 "WHERE IndiceCella = ? ORDER BY Id_scheda",
                 {1});
    rs.moveNext();
    rs.edit();
    rs.setField("descrizione", "MODEM2");
    rs.update();
    EXPECT_EQ(rs.field("Descrizione"), Value("MODEM2"));
    rs.addNew();
    rs.setField("Descrizione", "nuova da select");
    rs.update();
    EXPECT_EQ(rs.lastKey(), 6);
    EXPECT_EQ(rs.recordCount(), 3);
    rs.moveFirst();
    rs.remove();
    EXPECT_EQ(table(), "2|1|'MODEM2'|0|1\n"
                       "5|2|'IO'|-1|2\n"
                       "6|1|'nuova da select'|0|NULL");
}

TEST_F(RecordsetTest, SelectKeyedByAnotherColumnFindsTheNewRow)
{
    m_conn.executeScript("CREATE TABLE Zone (Id INTEGER PRIMARY KEY, Codice TEXT UNIQUE "
                         "DEFAULT 'auto', Nome TEXT);"
                         "INSERT INTO Zone VALUES (1, 'Z1', 'prima');");
    Recordset rs(m_conn, "SELECT Codice, Nome FROM Zone");
    rs.setKeyColumn("codice");
    rs.addNew();
    rs.setField("Nome", "seconda");
    rs.update();
    EXPECT_EQ(rs.lastKey(), 2);
    ASSERT_EQ(rs.recordCount(), 2);
    rs.moveFirst();
    rs.moveNext();
    EXPECT_EQ(rs.field("Codice"), Value("auto"));
    EXPECT_EQ(rs.field("Nome"), Value("seconda"));
    rs.edit();
    rs.setField("Codice", "Z2");
    rs.update();
    EXPECT_EQ(rs.field("codice"), Value("Z2"));
    rs.moveFirst();
    rs.remove();
    EXPECT_EQ(cli(m_conn.path(), "SELECT Id, Codice, Nome FROM Zone"), "2|Z2|seconda");
}

TEST_F(RecordsetTest, SelectOverSeveralTablesIsReadOnly)
{
    m_conn.execute("CREATE TABLE Celle (IndiceCella INTEGER PRIMARY KEY, Descr TEXT)");
    m_conn.execute("INSERT INTO Celle VALUES (1, 'prima'), (2, 'seconda')");
    Recordset rs(m_conn, "SELECT e.Nome, c.Descr FROM Equipaggiamento e JOIN Celle c "
                         "ON c.IndiceCella = e.IndiceCella ORDER BY e.Id_scheda");
    EXPECT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(rs.field("descr"), Value("prima"));
    EXPECT_THROW(rs.addNew(), DbError);
    EXPECT_THROW(rs.edit(), DbError);
    EXPECT_THROW(rs.remove(), DbError);
}

class ViewRecordsetTest : public RecordsetTest
{
protected:
    void SetUp() override
    {
        RecordsetTest::SetUp();
        m_conn.executeScript(
            "CREATE VIEW QrySchede AS SELECT Id_scheda AS ID, Nome, Abilitata FROM "
            "Equipaggiamento WHERE IndiceCella = 1;\n"
            "CREATE TRIGGER QrySchede_insert INSTEAD OF INSERT ON QrySchede BEGIN\n"
            "  INSERT INTO Equipaggiamento (Id_scheda, Nome, Abilitata)\n"
            "  VALUES (NEW.ID, NEW.Nome, coalesce(NEW.Abilitata, 0)); END;\n"
            "CREATE TRIGGER QrySchede_update INSTEAD OF UPDATE ON QrySchede BEGIN\n"
            "  UPDATE Equipaggiamento SET Nome = NEW.Nome, Abilitata = NEW.Abilitata\n"
            "  WHERE Id_scheda = OLD.ID; END;\n"
            "CREATE TRIGGER QrySchede_delete INSTEAD OF DELETE ON QrySchede BEGIN\n"
            "  DELETE FROM Equipaggiamento WHERE Id_scheda = OLD.ID; END;\n"
            "CREATE VIEW QrySolaLettura AS SELECT Id_scheda AS ID, Nome FROM Equipaggiamento;\n");
    }
};

TEST_F(ViewRecordsetTest, WritesThroughTheKeyColumn)
{
    Transaction t(m_conn);
    Recordset rs(m_conn, "[QrySchede]");
    rs.setKeyColumn("id");
    EXPECT_EQ(rs.recordCount(), 2);
    rs.addNew();
    rs.setField("Nome", "via vista");
    rs.update();
    // No rowid comes back from an INSTEAD OF insert: the key is the highest one after it.
    EXPECT_EQ(rs.lastKey(), 6);
    EXPECT_EQ(rs.recordCount(), 3);

    rs.moveFirst();
    rs.edit();
    rs.setField("Nome", "CPU2");
    rs.update();
    EXPECT_EQ(rs.field("nome"), Value("CPU2"));
    rs.moveNext();
    rs.remove();
    t.commit();
    EXPECT_EQ(table("SELECT Id_scheda, Nome FROM Equipaggiamento ORDER BY Id_scheda"),
              "1|CPU2\n5|IO\n6|via vista");
}

TEST_F(ViewRecordsetTest, WithoutKeyColumnOnlyInsertsAndReads)
{
    Recordset rs(m_conn, "QrySchede");
    EXPECT_THROW(rs.edit(), DbError);
    EXPECT_THROW(rs.remove(), DbError);
    rs.addNew();
    rs.setField("Nome", "senza chiave");
    rs.update();
    EXPECT_THROW(rs.lastKey(), DbError);
    EXPECT_EQ(table("SELECT count(*) FROM Equipaggiamento WHERE Nome = 'senza chiave'"), "1");
}

TEST_F(ViewRecordsetTest, ViewWithoutTriggersRefusesWrites)
{
    Recordset rs(m_conn, "QrySolaLettura");
    rs.setKeyColumn("ID");
    rs.addNew();
    rs.setField("Nome", "x");
    try {
        rs.update();
        ADD_FAILURE() << "wrote through a view without triggers";
    } catch (const DbError &e) {
        EXPECT_EQ(e.message(), "cannot modify QrySolaLettura because it is a view");
    }
    EXPECT_EQ(table("SELECT count(*) FROM Equipaggiamento"), "3");
}

} // namespace
