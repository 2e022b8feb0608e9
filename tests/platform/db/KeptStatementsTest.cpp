// Statements kept prepared while a KeptStatements lives: each run binds its own values, counts
// its own changes, holds no lock between runs and follows schema changes.
#include "DbFixture.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/KeptStatements.h"

#include <gtest/gtest.h>

namespace {

using platform::db::KeptStatements;
using platform::db::Value;

class KeptStatementsTest : public DbFixture
{
};

TEST_F(KeptStatementsTest, EachRunTakesItsOwnValuesAndCountsItsOwnChanges)
{
    auto db = createDb("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT UNIQUE, n INTEGER);");
    const KeptStatements kept(db);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(db.execute("INSERT INTO t (name, n) VALUES (?, ?)",
                             {"p" + std::to_string(i), i * 10}),
                  1);
    // A run that fails leaves the statement fit for the next one.
    EXPECT_THROW(db.execute("INSERT INTO t (name, n) VALUES (?, ?)", {"p2", 0}), platform::DbError);
    EXPECT_EQ(db.execute("INSERT INTO t (name, n) VALUES (?, ?)", {"p4", 40}), 1);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(db.scalar("SELECT n FROM t WHERE name = ?", {"p" + std::to_string(i)}).toInt(),
                  i * 10);
    EXPECT_TRUE(db.scalar("SELECT n FROM t WHERE name = ?", {"none"}).isNull());
    EXPECT_EQ(db.execute("UPDATE t SET n = ? WHERE n > ?", {0, 15}), 3);
    EXPECT_EQ(db.execute("UPDATE t SET n = ? WHERE n > ?", {0, 15}), 0);
    EXPECT_EQ(db.execute("UPDATE t SET n = ? WHERE n > ?", {1, -1}), 4);
}

TEST_F(KeptStatementsTest, AKeptStatementHoldsNoLockAndFollowsTheSchema)
{
    auto db = createDb("CREATE TABLE t (a INTEGER);");
    db.execute("INSERT INTO t (a) VALUES (1)");
    {
        const KeptStatements kept(db);
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM t").toInt(), 1);
        // Another connection writes between two runs; a statement left open would hold its
        // read lock and make that write wait and fail.
        {
            auto other = platform::db::Connection::open(file("plant.mdb"));
            other.execute("INSERT INTO t (a) VALUES (2)");
        }
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM t").toInt(), 2);
        // A table dropped and made again with other columns: the kept text reads the new one.
        db.execute("DROP TABLE t");
        EXPECT_THROW(db.scalar("SELECT COUNT(*) FROM t"), platform::DbError);
        db.execute("CREATE TABLE t (b TEXT, c TEXT)");
        db.execute("INSERT INTO t (b, c) VALUES (?, ?)", {"x", "y"});
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM t").toInt(), 1);
        // A second keeper of the same connection keeps nothing of its own and leaves the first.
        { const KeptStatements again(db); }
        EXPECT_EQ(db.scalar("SELECT b || c FROM t").toText(), "xy");
        db.close();
    }
    // The connection closed before its keeper ended: nothing is left open.
    auto reopened = platform::db::Connection::open(file("plant.mdb"));
    EXPECT_EQ(reopened.scalar("SELECT COUNT(*) FROM t").toInt(), 1);
}

} // namespace
