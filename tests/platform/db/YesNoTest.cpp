// Yes/No columns hold -1/0 whatever form the written value takes.
#include "DbFixture.h"

#include "platform/db/JetSql.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

namespace {

using platform::db::Connection;
using platform::db::Recordset;
using platform::db::Value;
using platform::db::yesNoTriggersSql;

class YesNoTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        m_conn = createDb("CREATE TABLE \"Parametri_Generali\" (Id INTEGER PRIMARY KEY, "
                          "Attivo YESNO NOT NULL DEFAULT 0, [Ora legale] YESNO DEFAULT 0, "
                          "Nome TEXT);");
        m_conn.executeScript(yesNoTriggersSql("Parametri_Generali", {"Attivo", "Ora legale"}));
    }
    Connection m_conn = Connection::create(":memory:");
};

struct Case
{
    const char *name;
    const char *sqlValue; // written as SQL text; nullptr: bound
    Value bound;
    long long stored;
};

const Case kCases[] = {
    {"SqlTrue", "True", {}, -1},
    {"SqlTrueLowerCase", "true", {}, -1},
    {"SqlOne", "1", {}, -1},
    {"SqlMinusOne", "-1", {}, -1},
    {"SqlFalse", "False", {}, 0},
    {"SqlZero", "0", {}, 0},
    {"BoundBoolTrue", nullptr, Value(true), -1},
    {"BoundBoolFalse", nullptr, Value(false), 0},
    {"BoundOne", nullptr, Value(1), -1},
    {"BoundFive", nullptr, Value(5), -1},
    {"BoundHalf", nullptr, Value(0.5), -1},
    {"CheckBoxTextOne", nullptr, Value("1"), -1},
    {"CheckBoxTextZero", nullptr, Value("0"), 0},
    {"TextTrue", nullptr, Value("True"), -1},
    {"TextFalse", nullptr, Value("False"), 0},
};

TEST_F(YesNoTest, AnyNonZeroWriteIsStoredAsMinusOne)
{
    for (const Case &c : kCases) {
        for (const bool viaUpdate : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (viaUpdate ? " update" : " insert"));
            m_conn.execute("DELETE * FROM Parametri_Generali");
            const std::string value = c.sqlValue ? c.sqlValue : "?";
            const std::vector<Value> params =
                c.sqlValue ? std::vector<Value>{} : std::vector<Value>{c.bound};
            if (viaUpdate) {
                m_conn.execute("INSERT INTO Parametri_Generali (Id, Attivo) VALUES (1, 0)");
                m_conn.execute("UPDATE Parametri_Generali SET Attivo = " + value + " WHERE Id = 1",
                               params);
            } else {
                m_conn.execute("INSERT INTO Parametri_Generali (Id, Attivo) VALUES (1, " + value +
                                   ")",
                               params);
            }
            // Read back by the sqlite3 tool: the stored value itself.
            EXPECT_EQ(cli(m_conn.path(), "SELECT quote(Attivo) FROM Parametri_Generali"),
                      std::to_string(c.stored));
            const bool isTrue = c.stored != 0;
            EXPECT_EQ(m_conn.scalar("SELECT count(*) FROM Parametri_Generali WHERE Attivo = True"),
                      Value(isTrue ? 1 : 0));
            EXPECT_EQ(m_conn.scalar("SELECT count(*) FROM Parametri_Generali WHERE Attivo = -1"),
                      Value(isTrue ? 1 : 0));
            EXPECT_EQ(m_conn.scalar("SELECT count(*) FROM Parametri_Generali WHERE Attivo <> 0"),
                      Value(isTrue ? 1 : 0));
            EXPECT_EQ(m_conn.scalar("SELECT Attivo FROM Parametri_Generali").toBool(), isTrue);
            Recordset rs(m_conn, "[Parametri_Generali]");
            EXPECT_EQ(rs.fieldText("attivo"), isTrue ? "True" : "False");
        }
    }
}

TEST_F(YesNoTest, OtherColumnsAndNullAreLeftAlone)
{
    m_conn.execute("INSERT INTO Parametri_Generali (Id, Attivo, [Ora legale], Nome) "
                   "VALUES (1, 1, NULL, '1')");
    m_conn.execute("UPDATE Parametri_Generali SET Nome = 'True'");
    EXPECT_EQ(
        cli(m_conn.path(),
            "SELECT quote(Attivo), quote(\"Ora legale\"), quote(Nome) FROM Parametri_Generali"),
        "-1|NULL|'True'");
    m_conn.execute("UPDATE Parametri_Generali SET [Ora legale] = 7");
    EXPECT_EQ(cli(m_conn.path(), "SELECT \"Ora legale\" FROM Parametri_Generali"), "-1");
}

TEST_F(YesNoTest, RecordsetWritesBooleansAsMinusOne)
{
    Recordset rs(m_conn, "Parametri_Generali");
    rs.addNew();
    rs.setField("Attivo", true);
    rs.setField("Ora Legale", 1);
    rs.update();
    EXPECT_EQ(cli(m_conn.path(), "SELECT Attivo, \"Ora legale\" FROM Parametri_Generali"), "-1|-1");
    rs.moveFirst();
    EXPECT_EQ(rs.field("ATTIVO"), Value(-1));
    EXPECT_EQ(rs.fieldText("ora legale"), "True");
}

} // namespace
