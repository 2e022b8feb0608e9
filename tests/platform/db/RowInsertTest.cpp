// The one row inserter: quoted names, bound values, and a row that was not written refused,
// also behind a view's INSTEAD OF trigger.
#include "DbFixture.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/RowInsert.h"

#include <gtest/gtest.h>

namespace {

using platform::DbError;
using platform::db::ColumnValues;
using platform::db::insertRow;
using platform::db::Value;

class RowInsertTest : public DbFixture
{
protected:
    // A base table whose names need quoting, a view written through to it, and a view whose
    // trigger takes only positive cards (the others are dropped without an error).
    platform::db::Connection plant()
    {
        return createDb(
            "CREATE TABLE \"Schede \"\"A\"\"\" (ID INTEGER PRIMARY KEY AUTOINCREMENT,"
            " \"Card] no\" INTEGER, Label TEXT DEFAULT 'none');"
            "CREATE VIEW QrySchede AS SELECT ID, \"Card] no\", Label FROM \"Schede \"\"A\"\"\";"
            "CREATE TRIGGER QrySchede_insert INSTEAD OF INSERT ON QrySchede BEGIN"
            " INSERT INTO \"Schede \"\"A\"\"\" (\"Card] no\", Label) VALUES (NEW.\"Card] no\", NEW.Label); END;"
            "CREATE VIEW QryPositive AS SELECT ID, \"Card] no\", Label FROM \"Schede \"\"A\"\"\";"
            "CREATE TRIGGER QryPositive_insert INSTEAD OF INSERT ON QryPositive"
            " WHEN NEW.\"Card] no\" > 0 BEGIN"
            " INSERT INTO \"Schede \"\"A\"\"\" (\"Card] no\", Label) VALUES (NEW.\"Card] no\", NEW.Label); END;");
    }
};

TEST_F(RowInsertTest, WritesTheRowThroughTablesAndViewsAndRefusesARowNotWritten)
{
    const struct
    {
        const char *table;
        int card;
        bool written;
    } cases[] = {
        {"Schede \"A\"", 7, true},
        {"QrySchede", 8, true},
        {"QryPositive", 9, true},
        {"QryPositive", -1, false}, // the trigger skips it
    };
    auto db = plant();
    long long rows = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + std::to_string(c.card));
        // Text that looks like SQL stays a value.
        const ColumnValues columns = {{"Card] no", Value(c.card)}, {"Label", Value("x'); DROP TABLE t; --")}};
        if (c.written) {
            insertRow(db, c.table, columns);
            ++rows;
            EXPECT_EQ(db.scalar("SELECT Label FROM \"Schede \"\"A\"\"\" WHERE \"Card] no\" = ?", {c.card})
                          .toText(),
                      "x'); DROP TABLE t; --");
        } else {
            try {
                insertRow(db, c.table, columns);
                ADD_FAILURE() << "a row the trigger skipped was taken as written";
            } catch (const DbError &e) {
                EXPECT_EQ(e.message(), "the insert added no row");
            }
        }
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM \"Schede \"\"A\"\"\"").toInt(), rows);
    }
}

TEST_F(RowInsertTest, GivesTheNewKeyAndDefaultsForColumnsNotListed)
{
    auto db = plant();
    EXPECT_EQ(insertRow(db, "Schede \"A\"", {{"Card] no", Value(1)}}), 1);
    EXPECT_EQ(insertRow(db, "Schede \"A\"", {}), 2);
    EXPECT_EQ(db.scalar("SELECT Label FROM \"Schede \"\"A\"\"\" WHERE ID = 2").toText(), "none");
}

TEST_F(RowInsertTest, ReportsTheDatabaseErrorForAMissingTableOrColumn)
{
    auto db = plant();
    for (const auto &[table, column] : {std::pair{"NoSuchTable", "Label"}, {"QrySchede", "NoSuchColumn"}}) {
        SCOPED_TRACE(table);
        EXPECT_THROW(insertRow(db, table, {{column, Value(1)}}), DbError);
    }
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM \"Schede \"\"A\"\"\"").toInt(), 0);
}

} // namespace
