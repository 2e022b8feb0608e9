// The binding frame: keyed opens, delete-all, the column type mapping, the field cache and the
// warning box on a database error.
#include "TestDatabase.h"

#include "dbpush/tables/CGenericTable.h"
#include "platform/core/Error.h"
#include "platform/ui/MessageBoxHook.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <memory>

using dbpush::test::TestDatabase;
using platform::ui::Icon;
using platform::ui::MessageBoxHook;

namespace {

// Bindings of the frame's own over the tables its cases use.
class Equipment : public dbpush::CGenericTable
{
public:
    explicit Equipment(platform::db::Connection &db) : CGenericTable(db, "[Equipaggiamento]") {}
    std::int32_t m_Id_scheda = 0;
    std::int32_t m_IndiceCella = 0;
    std::int32_t m_IndiceSubtelaio = 0;
    std::int32_t m_idTipoScheda = 0;
    std::int32_t m_PostoCarta = 0;
    bool OpenByKey(int cell, int) override { return OpenByCell(cell, "indiceCella"); }

protected:
    void DoFieldExchange(dbpush::FieldExchange &fx) override
    {
        fx.Long("Id_scheda", m_Id_scheda);
        fx.Long("IndiceCella", m_IndiceCella);
        fx.Long("IndiceSubtelaio", m_IndiceSubtelaio);
        fx.Long("idTipoScheda", m_idTipoScheda);
        fx.Long("PostoCarta", m_PostoCarta);
    }
};

class CardParameters : public dbpush::CGenericTable
{
public:
    CardParameters(platform::db::Connection &db, const std::string &table)
        : CGenericTable(db, "[" + table + "]")
    {}
    std::int32_t m_Id_scheda = 0;
    bool OpenByKey(int card, int) override { return OpenByCard(card, "id_scheda"); }

protected:
    void DoFieldExchange(dbpush::FieldExchange &fx) override { fx.Long("Id_scheda", m_Id_scheda); }
};

class SerialLines : public dbpush::CGenericTable
{
public:
    explicit SerialLines(platform::db::Connection &db) : CGenericTable(db, "[Ilvar_SerialeA/B]")
    {}
    std::int32_t m_BitDatiA = 0;
    bool OpenByKey(int, int) override { return OpenWholeTable(); }

protected:
    void DoFieldExchange(dbpush::FieldExchange &fx) override { fx.Long("BitDatiA", m_BitDatiA); }
};

const char *kEquipment = R"(
CREATE TABLE Equipaggiamento (Id_scheda INTEGER PRIMARY KEY AUTOINCREMENT,
    IndiceCella INTEGER DEFAULT 0, IndiceSubtelaio INTEGER DEFAULT 0,
    idTipoScheda INTEGER DEFAULT 0, PostoCarta INTEGER DEFAULT 0);
INSERT INTO Equipaggiamento (IndiceCella, IndiceSubtelaio, idTipoScheda, PostoCarta)
    VALUES (1, 0, 1, 0), (1, 0, 6, 1), (2, 0, 9, 3);
)";

// Reads every row's (cell, card type) pair.
std::vector<std::pair<int, int>> cardsOf(Equipment &rs)
{
    std::vector<std::pair<int, int>> cards;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
        cards.emplace_back(rs.m_IndiceCella, rs.m_idTipoScheda);
    return cards;
}

struct CellCase
{
    const char *name;
    int key;
    bool expectedResult;
    std::vector<std::pair<int, int>> expectedCards;
};

void PrintTo(const CellCase &c, std::ostream *os)
{
    *os << c.name;
}

class EquipmentByCell : public testing::TestWithParam<CellCase>
{};

TEST_P(EquipmentByCell, OpensTheCellsCards)
{
    const CellCase &c = GetParam();
    TestDatabase db = TestDatabase::fixture(kEquipment);
    MessageBoxHook hook;
    Equipment rs(db.conn());
    EXPECT_EQ(rs.OpenByKey(c.key, 0), c.expectedResult);
    EXPECT_EQ(cardsOf(rs), c.expectedCards);
    EXPECT_TRUE(hook.boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, EquipmentByCell,
    testing::Values(CellCase{"AllCells", -1, true, {{1, 1}, {1, 6}, {2, 9}}},
                    CellCase{"CellOne", 1, true, {{1, 1}, {1, 6}}},
                    CellCase{"CellTwo", 2, true, {{2, 9}}},
                    CellCase{"EmptyCell", 3, false, {}}),
    [](const auto &info) { return std::string(info.param.name); });

// Each card parameter table refuses card -1 before it looks at the database: the tables do
// not even exist here, so any open would show a box.
struct CardTableCase
{
    const char *name;
};

void PrintTo(const CardTableCase &c, std::ostream *os)
{
    *os << c.name;
}

class CardTables : public testing::TestWithParam<CardTableCase>
{};

TEST_P(CardTables, RefuseCardMinusOneWithoutTouchingTheDatabase)
{
    TestDatabase db = TestDatabase::fixture();
    MessageBoxHook hook;
    auto rs = std::make_unique<CardParameters>(db.conn(), GetParam().name);
    EXPECT_FALSE(rs->OpenByKey(-1, 0));
    EXPECT_FALSE(rs->IsOpen());
    EXPECT_TRUE(hook.boxes().empty());
}

TEST_P(CardTables, OpenTheCardsRowOrReportItMissing)
{
    TestDatabase db = TestDatabase::fromTemplate();
    MessageBoxHook hook;
    const std::string table = GetParam().name;
    db.conn().execute("INSERT INTO [" + table + "] (Id_scheda) VALUES (7)");
    auto rs = std::make_unique<CardParameters>(db.conn(), table);
    EXPECT_TRUE(rs->OpenByKey(7, 0));
    auto other = std::make_unique<CardParameters>(db.conn(), table);
    EXPECT_FALSE(other->OpenByKey(8, 0));
    EXPECT_TRUE(hook.boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Tables, CardTables,
    testing::Values(CardTableCase{"ParametriScheda_GruppoVelmar"},
                    CardTableCase{"ParametriScheda_GruppoWistan"},
                    CardTableCase{"ParametriScheda_GruppoRostig"}),
    [](const auto &info) { return std::string(info.param.name); });

struct DeleteCase
{
    const char *name;
    const char *rows;
};

void PrintTo(const DeleteCase &c, std::ostream *os)
{
    *os << c.name;
}

class DeleteAll : public testing::TestWithParam<DeleteCase>
{};

TEST_P(DeleteAll, EmptiesTheTableAndReturnsTrue)
{
    TestDatabase db = TestDatabase::fixture(kEquipment);
    db.conn().execute("DELETE FROM Equipaggiamento");
    if (*GetParam().rows)
        db.conn().executeScript(GetParam().rows);
    Equipment rs(db.conn());
    rs.Open(dbpush::OpenType::Dynaset);
    EXPECT_TRUE(rs.DeleteAll());
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM Equipaggiamento"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DeleteAll,
    testing::Values(DeleteCase{"Empty", ""},
                    DeleteCase{"OneRow", "INSERT INTO Equipaggiamento (IndiceCella) VALUES (1)"},
                    DeleteCase{"ThreeRows", "INSERT INTO Equipaggiamento (IndiceCella) "
                                            "VALUES (1), (2), (3)"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(BindingFailure, MissingTableShowsTheDatabasesMessageAndReturnsFalse)
{
    TestDatabase db = TestDatabase::fixture();
    MessageBoxHook hook;
    SerialLines rs(db.conn());
    EXPECT_FALSE(rs.OpenByKey(-1, 0));
    ASSERT_EQ(hook.boxes().size(), 1u);
    EXPECT_EQ(hook.boxes()[0].icon, Icon::Warning);
    EXPECT_EQ(hook.boxes()[0].buttons, platform::ui::Buttons::Ok);
    // SQLite's own text, not one of ours.
    EXPECT_TRUE(hook.boxes()[0].text.startsWith("no such table"))
        << hook.boxes()[0].text.toStdString();
    EXPECT_TRUE(hook.boxes()[0].text.contains("Ilvar_SerialeA/B"));
}

TEST(BindingFailure, MissingColumnFailsTheOpen)
{
    TestDatabase db = TestDatabase::fixture(
        "CREATE TABLE Equipaggiamento (Id_scheda INTEGER PRIMARY KEY, IndiceCella INTEGER)");
    MessageBoxHook hook;
    Equipment rs(db.conn());
    EXPECT_FALSE(rs.OpenByKey(-1, 0));
    ASSERT_EQ(hook.boxes().size(), 1u);
    EXPECT_TRUE(hook.boxes()[0].text.contains("IndiceSubtelaio"));
}

TEST(BindingFailure, ReadOnlyOpenRefusesWrites)
{
    TestDatabase db = TestDatabase::fixture(kEquipment);
    Equipment rs(db.conn());
    ASSERT_TRUE(rs.OpenByKey(-1, 0));
    EXPECT_FALSE(rs.CanUpdate());
    EXPECT_THROW(rs.AddNew(), platform::DbError);
    EXPECT_THROW(rs.Edit(), platform::DbError);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM Equipaggiamento"), 3);
}

// A binding of every column kind, over a table made for it.
class AllKinds : public dbpush::CDaoRecordset
{
public:
    explicit AllKinds(platform::db::Connection &db, const char *sql = "[Kinds]")
        : CDaoRecordset(db, sql)
    {}
    std::string m_Testo;
    bool m_Flag = false;
    std::uint8_t m_Piccolo = 0;
    std::int16_t m_Corto = 0;
    std::int32_t m_Lungo = 0;
    float m_Reale = 0;

protected:
    void DoFieldExchange(dbpush::FieldExchange &fx) override
    {
        fx.Text("Testo", m_Testo);
        fx.Bool("Flag", m_Flag);
        fx.Byte("Piccolo", m_Piccolo);
        fx.Short("Corto", m_Corto);
        fx.Long("Lungo", m_Lungo);
        fx.Single("Reale", m_Reale);
    }
};

const char *kKinds = R"(
CREATE TABLE Kinds (ID INTEGER PRIMARY KEY AUTOINCREMENT, Testo TEXT DEFAULT 'none',
    Flag YESNO DEFAULT 0, Piccolo INTEGER DEFAULT 9, Corto INTEGER DEFAULT 9,
    Lungo INTEGER DEFAULT 9, Reale REAL DEFAULT 9, Extra INTEGER DEFAULT 5);
)";

struct KindsCase
{
    const char *name;
    const char *values; // Testo, Flag, Piccolo, Corto, Lungo, Reale
    std::string text;
    bool flag;
    int byteValue;
    int shortValue;
    long longValue;
    float single;
};

void PrintTo(const KindsCase &c, std::ostream *os)
{
    *os << c.name;
}

class ColumnMapping : public testing::TestWithParam<KindsCase>
{};

TEST_P(ColumnMapping, ReadsEveryKindByName)
{
    const KindsCase &c = GetParam();
    TestDatabase db = TestDatabase::fixture(kKinds);
    db.conn().execute(std::string("INSERT INTO Kinds (Testo, Flag, Piccolo, Corto, Lungo, Reale)"
                                  " VALUES ")
                      + c.values);
    // Columns listed in another order and with one the binding does not read.
    db.conn().execute("CREATE VIEW Reordered AS SELECT Extra, Reale, Lungo, Corto, Piccolo, "
                      "Flag, Testo FROM Kinds");
    for (const char *source : {"[Kinds]", "[Reordered]", "SELECT * FROM Kinds"}) {
        SCOPED_TRACE(source);
        AllKinds rs(db.conn(), source);
        rs.Open();
        ASSERT_FALSE(rs.IsEOF());
        EXPECT_EQ(rs.m_Testo, c.text);
        EXPECT_EQ(rs.m_Flag, c.flag);
        EXPECT_EQ(rs.m_Piccolo, c.byteValue);
        EXPECT_EQ(rs.m_Corto, c.shortValue);
        EXPECT_EQ(rs.m_Lungo, c.longValue);
        EXPECT_EQ(rs.m_Reale, c.single);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, ColumnMapping,
    testing::Values(
        KindsCase{"JetTrue", "('abc', -1, 200, -2, 123456, 0.1)", "abc", true, 200, -2, 123456,
                  0.1f},
        KindsCase{"AnyNonZeroIsTrue", "('', 1, 0, 32767, -2147483648, -5.5)", "", true, 0, 32767,
                  -2147483648L, -5.5f},
        KindsCase{"FalseAndNulls", "(NULL, 0, NULL, NULL, NULL, NULL)", "", false, 0, 0, 0, 0.0f},
        KindsCase{"Utf8Text", "('Localit\xc3\xa0', 0, 255, -32768, 7, 1e10)",
                  "Localit\xc3\xa0", false, 255, -32768, 7, 1e10f}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FieldCache, UpdateAfterAddNewWritesOnlyAssignedColumns)
{
    TestDatabase db = TestDatabase::fixture(kKinds);
    db.conn().execute("INSERT INTO Kinds (ID, Lungo) VALUES (41, 1)");
    AllKinds rs(db.conn());
    rs.Open();
    rs.AddNew();
    rs.m_Lungo = 77;                // changed from the reset value: written
    rs.Assign(rs.m_Corto, 0);       // assigned, same as the reset value: still written
    rs.m_Testo = "";                // untouched: the default stays
    rs.Update();
    auto row = db.conn().prepare("SELECT ID, Testo, Flag, Piccolo, Corto, Lungo, Reale, Extra "
                                 "FROM Kinds WHERE ID <> 41");
    ASSERT_TRUE(row.step());
    EXPECT_EQ(row.column(0).toInt(), 42); // AutoNumber assigned by the database
    EXPECT_EQ(row.column(1).toText(), "none");
    EXPECT_EQ(row.column(2).toInt(), 0);
    EXPECT_EQ(row.column(3).toInt(), 9);
    EXPECT_EQ(row.column(4).toInt(), 0);
    EXPECT_EQ(row.column(5).toInt(), 77);
    EXPECT_EQ(row.column(6).toDouble(), 9.0);
    EXPECT_EQ(row.column(7).toInt(), 5);
    EXPECT_FALSE(row.step());
}

TEST(FieldCache, BoolIsWrittenAsMinusOne)
{
    TestDatabase db = TestDatabase::fixture(kKinds);
    AllKinds rs(db.conn());
    rs.Open();
    rs.AddNew();
    rs.m_Flag = true;
    rs.m_Reale = 0.1f;
    rs.Update();
    EXPECT_EQ(db.count("SELECT Flag FROM Kinds"), -1);
    // A single survives the round trip unchanged.
    AllKinds back(db.conn());
    back.Open();
    EXPECT_EQ(back.m_Reale, 0.1f);
}

TEST(FieldCache, EditWritesOnlyChangedMembers)
{
    TestDatabase db = TestDatabase::fixture(kKinds);
    db.conn().execute("INSERT INTO Kinds (Testo, Lungo, Corto) VALUES ('old', 1, 2)");
    AllKinds rs(db.conn());
    rs.Open();
    // Someone else changes another column after the read; the edit must not put it back.
    db.conn().execute("UPDATE Kinds SET Corto = 3");
    rs.Edit();
    rs.m_Lungo = 10;
    rs.Update();
    EXPECT_EQ(db.count("SELECT Lungo FROM Kinds"), 10);
    EXPECT_EQ(db.count("SELECT Corto FROM Kinds"), 3);
    EXPECT_EQ(db.conn().scalar("SELECT Testo FROM Kinds").toText(), "old");
}

TEST(FieldCache, FailedUpdateWritesNothingAndCanBeCancelled)
{
    TestDatabase db = TestDatabase::fixture(
        "CREATE TABLE Kinds (ID INTEGER PRIMARY KEY, Testo TEXT, Flag YESNO, Piccolo INTEGER,"
        " Corto INTEGER, Lungo INTEGER NOT NULL, Reale REAL)");
    AllKinds rs(db.conn());
    rs.Open();
    rs.AddNew();
    rs.m_Testo = "no long value";
    EXPECT_THROW(rs.Update(), platform::DbError);
    rs.CancelUpdate();
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM Kinds"), 0);
    rs.AddNew();
    rs.Assign(rs.m_Lungo, 0);
    rs.Update();
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM Kinds WHERE Lungo = 0 AND Testo IS NULL"), 1);
}

TEST(EquipmentAutoNumber, NewCardWithoutIdGetsTheNextNumber)
{
    TestDatabase db = TestDatabase::fromTemplate();
    db.empty({"Equipaggiamento"});
    db.conn().execute("INSERT INTO Equipaggiamento (Id_scheda, IndiceCella) VALUES (5, 1)");
    Equipment rs(db.conn());
    rs.Open();
    rs.AddNew();
    rs.m_IndiceCella = 1;
    rs.m_PostoCarta = 3;
    rs.Update();
    EXPECT_EQ(db.count("SELECT Id_scheda FROM Equipaggiamento WHERE PostoCarta = 3"), 6);
}

} // namespace
