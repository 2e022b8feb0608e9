// Plant reads by name and the rebuild's one-row stores: bound values, the messages of a source
// that cannot take rows, and nothing written when a store is refused.
#include "TestDatabase.h"

#include "dbpush/tables/PlantTable.h"
#include "platform/ui/MessageBoxHook.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using dbpush::test::TestDatabase;

namespace {

const char *kPlant = R"(
CREATE TABLE One (ID INTEGER PRIMARY KEY, A INTEGER DEFAULT 5, B TEXT);
INSERT INTO One (A, B) VALUES (1, 'x');
INSERT INTO One (A, B) VALUES (2, 'y');
CREATE VIEW Fixed AS SELECT * FROM One;
CREATE VIEW Written AS SELECT * FROM One;
CREATE TRIGGER WrittenIns INSTEAD OF INSERT ON Written
BEGIN INSERT INTO One (A, B) VALUES (NEW.A, NEW.B); END;
)";

TEST(PlantTable, ReadsRowsByNameWithBoundValues)
{
    TestDatabase db = TestDatabase::fixture(kPlant);
    std::vector<std::string> read;
    // A quote in the value stays a value.
    db.conn().execute("INSERT INTO One (A, B) VALUES (3, 'it''s')");
    EXPECT_TRUE(dbpush::ReadPlantRows(db.conn(), "SELECT B FROM One WHERE A >= ? ORDER BY A", {2},
                                      [&](const dbpush::PlantRow &row) {
                                          read.push_back(row.text("b"));
                                      }));
    EXPECT_EQ(read, (std::vector<std::string>{"y", "it's"}));
}

TEST(PlantTable, ReadFirstRowGivesOneRowAndTellsNoneFromAFailure)
{
    TestDatabase db = TestDatabase::fixture(kPlant);
    platform::ui::MessageBoxHook hook;
    std::vector<std::string> read;
    const auto take = [&](const dbpush::PlantRow &row) { read.push_back(row.text("B")); };
    bool failed = true;
    EXPECT_TRUE(dbpush::ReadFirstRow(db.conn(), "SELECT B FROM One ORDER BY A", {}, take, &failed));
    EXPECT_FALSE(failed);
    EXPECT_EQ(read, (std::vector<std::string>{"x"}));
    EXPECT_FALSE(dbpush::ReadFirstRow(db.conn(), "SELECT B FROM One WHERE A = ?", {42}, take,
                                      &failed));
    EXPECT_FALSE(failed);
    EXPECT_TRUE(hook.boxes().empty());
    EXPECT_FALSE(dbpush::ReadFirstRow(db.conn(), "SELECT Missing FROM One", {}, take, &failed));
    EXPECT_TRUE(failed);
    EXPECT_EQ(hook.boxes().size(), 1u);
    EXPECT_EQ(read.size(), 1u);
}

TEST(PlantTable, AReadErrorIsAWarningAndFalse)
{
    TestDatabase db = TestDatabase::fixture(kPlant);
    platform::ui::MessageBoxHook hook;
    int rows = 0;
    EXPECT_FALSE(dbpush::ReadPlantRows(db.conn(), "SELECT A FROM One", {},
                                       [&](const dbpush::PlantRow &row) {
                                           ++rows;
                                           row.integer("Missing");
                                       }));
    EXPECT_EQ(rows, 1);
    ASSERT_EQ(hook.boxes().size(), 1u);
    EXPECT_EQ(hook.boxes()[0].icon, platform::ui::Icon::Warning);
    EXPECT_FALSE(dbpush::ReadPlantRows(db.conn(), "SELECT A FROM Nowhere", {},
                                       [](const dbpush::PlantRow &) {}));
    EXPECT_EQ(hook.boxes().size(), 2u);
}

TEST(PlantTable, IntegerMembersTakeTheNearestIntegerOfAFraction)
{
    struct Case
    {
        platform::db::Value stored;
        long long read;
    };
    // Halves go to the even neighbour, as Jet converts; everything else as SQLite converts.
    const Case cases[] = {
        {99.9, 100}, {-99.9, -100}, {2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.49, 0},
        {7, 7},      {nullptr, 0},  {"12", 12}, {"1.9", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored.toText());
        EXPECT_EQ(dbpush::RoundedInteger(c.stored), c.read);
    }
    // Read from a row and narrowed to the member's width, its low bits kept.
    TestDatabase db = TestDatabase::fixture("CREATE TABLE N (V); INSERT INTO N VALUES (300.4);");
    EXPECT_TRUE(dbpush::ReadPlantRows(db.conn(), "SELECT V FROM N", {},
                                      [](const dbpush::PlantRow &row) {
                                          EXPECT_EQ(row.integerAs<std::uint8_t>("V"),
                                                    44);
                                          EXPECT_EQ(row.integerAs<std::int16_t>("V"),
                                                    300);
                                      }));
}

TEST(PlantTable, ReplaceOnlyRowLeavesTheOneRowWithDefaults)
{
    TestDatabase db = TestDatabase::fixture(kPlant);
    EXPECT_TRUE(dbpush::ReplaceOnlyRow(db.conn(), "One", {{"B", "z"}}, "cannot"));
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM One"), 1);
    EXPECT_EQ(db.count("SELECT A FROM One WHERE B = 'z'"), 5);
    EXPECT_TRUE(dbpush::AddOneRow(db.conn(), "Written", {{"A", 8}, {"B", "w"}}, "cannot"));
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM One WHERE A = 8"), 1);
}

struct Refused
{
    const char *name;
    const char *table;
    const char *refusal;
    platform::ui::Icon icon;
    const char *text; // nullptr: the database's message
};

TEST(PlantTable, ARefusedStoreSaysWhyAndWritesNothing)
{
    const Refused cases[] = {
        {"view without triggers", "Fixed", nullptr, platform::ui::Icon::None, "cannot\n"},
        {"refusal given", "One", "refused\n", platform::ui::Icon::None, "refused\n"},
        {"missing table", "Nowhere", "refused\n", platform::ui::Icon::Warning, nullptr},
    };
    for (const Refused &c : cases) {
        SCOPED_TRACE(c.name);
        TestDatabase db = TestDatabase::fixture(kPlant);
        platform::ui::MessageBoxHook hook;
        EXPECT_FALSE(dbpush::ReplaceOnlyRow(db.conn(), c.table, {{"A", 9}}, "cannot\n",
                                            c.refusal));
        if (c.refusal == nullptr) {
            EXPECT_FALSE(dbpush::AddOneRow(db.conn(), c.table, {{"A", 9}}, "cannot\n"));
        }
        ASSERT_GE(hook.boxes().size(), 1u);
        EXPECT_EQ(hook.boxes()[0].icon, c.icon);
        if (c.text) {
            EXPECT_EQ(hook.boxes()[0].text.toStdString(), c.text);
        }
        EXPECT_EQ(db.count("SELECT COUNT(*) FROM One"), 2);
        EXPECT_EQ(db.count("SELECT COUNT(*) FROM One WHERE A = 9"), 0);
    }
}

TEST(PlantTable, AFailedInsertRollsTheDeleteBack)
{
    TestDatabase db = TestDatabase::fixture(kPlant);
    db.conn().execute("CREATE TRIGGER NoC BEFORE INSERT ON One WHEN NEW.B = 'bad' "
                      "BEGIN SELECT RAISE(ABORT, 'refused by the plant'); END");
    platform::ui::MessageBoxHook hook;
    EXPECT_FALSE(dbpush::ReplaceOnlyRow(db.conn(), "One", {{"B", "bad"}}, "cannot"));
    ASSERT_EQ(hook.boxes().size(), 1u);
    EXPECT_EQ(hook.boxes()[0].icon, platform::ui::Icon::Warning);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM One"), 2);
}

struct LongCase
{
    platform::db::Value stored;
    std::int32_t read;
};

TEST(PlantTable, IntegerReadsLongsAsTheBindingsDid)
{
    using platform::db::Value;
    // A real goes to the nearest integer, halves to the even one; text and integers read as
    // SQLite converts them, wider integers keep their low 32 bits.
    const LongCase cases[] = {
        {Value(7), 7},          {Value(), 0},         {Value(99.9), 100},
        {Value(2.5), 2},        {Value(3.5), 4},      {Value(-2.5), -2},
        {Value(-1.6), -2},      {Value("12"), 12},    {Value("2.7"), 2},
        {Value(4294967301LL), 5},
    };
    TestDatabase db = TestDatabase::fixture();
    for (const LongCase &c : cases) {
        SCOPED_TRACE(c.stored.toText());
        std::int32_t read = -99;
        ASSERT_TRUE(dbpush::ReadPlantRows(db.conn(), "SELECT ? AS V", {c.stored},
                                          [&](const dbpush::PlantRow &row) {
                                              read = row.integer("v");
                                          }));
        EXPECT_EQ(read, c.read);
    }
}

TEST(PlantTable, CanStoreIntoChecksTheTableAsTheStoresDo)
{
    struct Case
    {
        const char *table;
        bool expected;
        platform::ui::Icon icon; // of the one box, when there is one
        const char *text;        // nullptr: the database's message
    };
    const Case cases[] = {
        {"One", true, platform::ui::Icon::None, nullptr},
        {"Written", true, platform::ui::Icon::None, nullptr},
        {"Fixed", false, platform::ui::Icon::None, "cannot\n"},
        {"Nowhere", false, platform::ui::Icon::Warning, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        TestDatabase db = TestDatabase::fixture(kPlant);
        platform::ui::MessageBoxHook hook;
        EXPECT_EQ(dbpush::CanStoreInto(db.conn(), c.table, "cannot\n"), c.expected);
        ASSERT_EQ(hook.boxes().size(), c.expected ? 0u : 1u);
        if (!c.expected) {
            EXPECT_EQ(hook.boxes()[0].icon, c.icon);
            if (c.text) {
                EXPECT_EQ(hook.boxes()[0].text.toStdString(), c.text);
            }
        }
    }
}

TEST(PlantTable, AssignColumnSetsTheMemberAndListsItsValue)
{
    dbpush::RestoreRow row;
    bool flag = false;
    std::int32_t number = 0;
    std::string text;
    dbpush::AssignColumn(row, "F", flag, true);
    dbpush::AssignColumn(row, "N", number, std::uint16_t{40000});
    dbpush::AssignColumn(row, "T", text, "10.1.2.3");
    EXPECT_TRUE(flag);
    EXPECT_EQ(number, 40000);
    EXPECT_EQ(text, "10.1.2.3");
    const dbpush::RestoreRow expected = {{"F", platform::db::Value(-1)},
                                         {"N", platform::db::Value(40000)},
                                         {"T", platform::db::Value("10.1.2.3")}};
    EXPECT_EQ(row, expected);
    // Set again: one column, its last value.
    dbpush::AssignColumn(row, "N", number, 7);
    EXPECT_EQ(number, 7);
    ASSERT_EQ(row.size(), 3u);
    EXPECT_EQ(row[1].second, platform::db::Value(7));
}

} // namespace
