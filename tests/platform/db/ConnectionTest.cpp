// Opening and creating plant files, SQL with bound parameters, Jet names, errors.
#include "DbFixture.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::DbError;
using platform::db::Connection;
using platform::db::Value;

class ConnectionTest : public DbFixture
{
};

TEST_F(ConnectionTest, OpenRefusesFilesThatAreNotDatabasesAndChangesNothing)
{
    const struct
    {
        const char *name;
        std::string bytes;
    } cases[] = {
        {"Text", "hello, this is not a plant\n"},
        {"Empty", ""},
        {"ShortHeader", "SQLite format"},
        {"Garbage", std::string(2048, '\x5a')},
        {"HeaderThenGarbage", std::string("SQLite format 3\0", 16) + std::string(4080, '\x01')},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = file(std::string(c.name) + ".mdb");
        writeFile(path, c.bytes);
        try {
            Connection::open(path);
            ADD_FAILURE() << "opened a file that is not a database";
        } catch (const DbError &e) {
            EXPECT_NE(e.message().find("not a database"), std::string::npos) << e.message();
        }
        EXPECT_EQ(readFile(path), c.bytes);
        EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
    }
}

TEST_F(ConnectionTest, OpenRefusesMissingFileAndCreatesNothing)
{
    const std::string cases[] = {file("missing.mdb"), file("no/such/folder/plant.mdb"), file("")};
    for (const std::string &path : cases) {
        SCOPED_TRACE(path);
        try {
            Connection::open(path);
            ADD_FAILURE() << "opened a missing file";
        } catch (const DbError &e) {
            EXPECT_NE(e.message().find("unable to open database file"), std::string::npos);
        }
        if (path != file("")) {
            EXPECT_FALSE(std::filesystem::exists(path));
        }
    }
    EXPECT_TRUE(std::filesystem::is_empty(file("")));
}

TEST_F(ConnectionTest, OpensDatabaseMadeByTheSqliteTool)
{
    const std::string path = file("tool.mdb");
    ASSERT_EQ(cli(path, "CREATE TABLE T (A INTEGER); INSERT INTO T VALUES (7);"), "");
    Connection conn = Connection::open(path);
    EXPECT_EQ(conn.scalar("SELECT A FROM T"), Value(7));
    conn.execute("INSERT INTO T VALUES (?)", {8});
    conn.close();
    EXPECT_EQ(cli(path, "SELECT group_concat(A) FROM T"), "7,8");
}

TEST_F(ConnectionTest, CreateRefusesExistingFileAndMakesARealDatabase)
{
    const std::string existing = file("existing.mdb");
    writeFile(existing, "keep me");
    EXPECT_THROW(Connection::create(existing), DbError);
    EXPECT_EQ(readFile(existing), "keep me");

    const std::string fresh = file("fresh.mdb");
    Connection::create(fresh).close();
    // Even with nothing written, the new file is a database another reader accepts.
    EXPECT_EQ(cli(fresh, "PRAGMA integrity_check"), "ok");
    EXPECT_NO_THROW(Connection::open(fresh));
}

TEST_F(ConnectionTest, ErrorsCarryTheDatabaseMessageAndStatementButNoValues)
{
    Connection conn = createDb("CREATE TABLE T (K INTEGER PRIMARY KEY, N TEXT NOT NULL UNIQUE);"
                               "INSERT INTO T VALUES (1, 'taken');");
    const struct
    {
        const char *name;
        const char *sql;
        std::vector<Value> params;
        const char *message;
    } cases[] = {
        {"NoSuchTable", "INSERT INTO Missing VALUES (?)", {"secret-1"}, "no such table: Missing"},
        {"Unique", "INSERT INTO T (N) VALUES (?)", {"taken"}, "UNIQUE constraint failed: T.N"},
        {"NotNull",
         "INSERT INTO T (K, N) VALUES (?, ?)",
         {5, nullptr},
         "NOT NULL constraint failed: T.N"},
        {"Syntax", "SELEC 1", {}, "near \"SELEC\": syntax error"},
        {"ParameterCount", "SELECT ?", {1, 2}, "statement takes 1 parameters, 2 given"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            conn.execute(c.sql, c.params);
            ADD_FAILURE() << "no error";
        } catch (const DbError &e) {
            EXPECT_EQ(e.message(), c.message);
            EXPECT_EQ(e.sql(), c.sql);
            EXPECT_EQ(std::string(e.what()).find("secret"), std::string::npos);
            EXPECT_EQ(std::string(e.what()).find("taken"), std::string::npos);
        }
    }
    EXPECT_EQ(cli(conn.path(), "SELECT count(*) FROM T"), "1");
}

TEST_F(ConnectionTest, BracketedAndMixedCaseNamesWork)
{
    Connection conn = createDb("CREATE TABLE \"PorteTCP/IP\" (\"101Indirizzo_ASDU\" INTEGER, "
                               "Nome TEXT);");
    EXPECT_EQ(conn.execute("INSERT INTO [PorteTCP/IP] ([101Indirizzo_ASDU], NOME) VALUES (?, ?)",
                           {101, "porta"}),
              1);
    const char *selects[] = {
        "SELECT * FROM [PorteTCP/IP]",
        "select * from [portetcp/ip]",
        "SELECT [101Indirizzo_ASDU], [Nome] FROM [PORTETCP/IP]",
        "SELECT [101indirizzo_asdu], nome FROM \"PorteTcp/Ip\" WHERE NOME = 'porta'",
    };
    for (const char *sql : selects) {
        SCOPED_TRACE(sql);
        auto stmt = conn.prepare(sql);
        ASSERT_TRUE(stmt.step());
        EXPECT_EQ(stmt.column("101INDIRIZZO_ASDU"), Value(101));
        EXPECT_EQ(stmt.column("nome"), Value("porta"));
        EXPECT_FALSE(stmt.step());
    }
    EXPECT_EQ(conn.execute("DELETE * FROM [PorteTCP/IP] WHERE [101Indirizzo_ASDU] = ?", {101}), 1);
    EXPECT_EQ(cli(conn.path(), "SELECT count(*) FROM \"PorteTCP/IP\""), "0");
}

TEST_F(ConnectionTest, PreparedStatementRunsInALoop)
{
    Connection conn = createDb("CREATE TABLE T (K INTEGER, N TEXT, R REAL, B INTEGER);");
    auto insert = conn.prepare("INSERT INTO T VALUES (:k, @n, ?3, $b)");
    EXPECT_EQ(insert.parameterCount(), 4);
    const struct
    {
        Value k, n, r, b;
    } rows[] = {
        {1, "uno", 1.25, true},
        {2, "Città", 2.5f, false},
        {3, nullptr, 1e-3, 1},
    };
    for (const auto &row : rows) {
        insert.bind("k", row.k);
        insert.bind(":n", row.n);
        insert.bind(3, row.r);
        insert.bind("$b", row.b);
        EXPECT_FALSE(insert.step());
        insert.reset();
    }
    EXPECT_EQ(cli(conn.path(), "SELECT K, quote(N), typeof(R), R, B FROM T ORDER BY K"),
              "1|'uno'|real|1.25|-1\n"
              "2|'Città'|real|2.5|0\n"
              "3|NULL|real|0.001|1");
    EXPECT_THROW(insert.bind(5, 1), DbError);
    EXPECT_THROW(insert.bind("missing", 1), DbError);
    EXPECT_THROW(insert.column(0), DbError);

    auto select = conn.prepare("SELECT K AS Chiave, N FROM T ORDER BY K");
    EXPECT_EQ(select.columnCount(), 2);
    EXPECT_EQ(select.columnName(0), "Chiave");
    EXPECT_EQ(select.columnIndex("chiave"), 0);
    EXPECT_EQ(select.columnIndex("x"), -1);
    long long sum = 0;
    while (select.step())
        sum += select.column("CHIAVE").toInt();
    EXPECT_EQ(sum, 6);
    EXPECT_THROW(select.column("nothere"), DbError);
}

TEST_F(ConnectionTest, PrepareRefusesMoreThanOneStatement)
{
    Connection conn = createDb("CREATE TABLE T (A);");
    EXPECT_THROW(conn.prepare("SELECT 1; DELETE FROM T"), DbError);
    EXPECT_THROW(conn.prepare("  "), DbError);
    EXPECT_NO_THROW(conn.prepare("SELECT 1; -- done\n"));
}

TEST_F(ConnectionTest, ScalarAndJetFunctions)
{
    Connection conn = createDb("CREATE TABLE T (A INTEGER);");
    EXPECT_TRUE(conn.scalar("SELECT A FROM T").isNull());
    EXPECT_EQ(conn.scalar("SELECT IIF(? > 0, 'pos', 'neg')", {5}), Value("pos"));
    EXPECT_EQ(conn.scalar("SELECT iif(? > 0, 'pos', 'neg')", {-5}), Value("neg"));
    EXPECT_EQ(conn.scalar("SELECT True + False"), Value(-1));
    conn.execute("INSERT INTO T VALUES (3)");
    EXPECT_EQ(conn.lastInsertId(), 1);
}

TEST_F(ConnectionTest, ExecuteCountsOnlyTheRowsItChanged)
{
    Connection conn = createDb("CREATE TABLE T (A INTEGER);");
    const struct
    {
        const char *sql;
        long long changed;
    } cases[] = {
        {"INSERT INTO T VALUES (1), (2), (3)", 3}, {"UPDATE T SET A = A + 1 WHERE A > 1", 2},
        {"CREATE INDEX ixA ON T (A)", 0},          {"SELECT * FROM T", 0},
        {"UPDATE T SET A = 0 WHERE A > 100", 0},   {"DELETE * FROM T", 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(conn.execute(c.sql), c.changed);
    }
}

TEST_F(ConnectionTest, BackupCopiesTheOpenDatabaseForItsOwnerOnly)
{
    Connection conn = createDb("CREATE TABLE T (A INTEGER); INSERT INTO T VALUES (1), (2);");
    const std::string copy = file("copy.mdb");
    writeFile(copy, "an older copy");
    conn.backupTo(copy);
    EXPECT_EQ(cli(copy, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(cli(copy, "SELECT group_concat(A) FROM T"), "1,2");
    const auto perms = std::filesystem::status(copy).permissions();
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
    // The source stays usable.
    EXPECT_EQ(conn.execute("INSERT INTO T VALUES (3)"), 1);

    const std::string nowhere = file("missing/copy.mdb");
    EXPECT_THROW(conn.backupTo(nowhere), DbError);
    EXPECT_FALSE(std::filesystem::exists(nowhere));
}

TEST_F(ConnectionTest, UseAfterCloseIsAnError)
{
    Connection conn = createDb();
    conn.close();
    EXPECT_FALSE(conn.isOpen());
    EXPECT_THROW(conn.execute("SELECT 1"), DbError);
}

} // namespace

namespace {

// Connections on several threads at once, each then handed to another thread to be read and
// closed there: connections go without SQLite's per-connection mutex, which holds only while a
// connection is used by one thread at a time (texts of 1 to 3000 bytes, joined).
TEST_F(ConnectionTest, ConnectionsOnSeveralThreadsAndHandedOverKeepTheirValues)
{
    constexpr int kThreads = 4;
    const auto textOf = [](int t, int i) {
        return std::string(static_cast<std::size_t>(1 + (i * 37 + t * 11) % 3000),
                           static_cast<char>('a' + (i + t) % 26));
    };
    std::vector<std::optional<Connection>> handed(kThreads);
    std::vector<std::string> failures(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            try {
                Connection db = Connection::create(file("t" + std::to_string(t) + ".mdb"));
                db.execute("CREATE TABLE Texts (N INTEGER, T TEXT)");
                std::string joined;
                for (int i = 0; i < 300; ++i) {
                    db.execute("INSERT INTO Texts (N, T) VALUES (?, ?)", {i, textOf(t, i)});
                    joined += (i ? "," : "") + textOf(t, i);
                }
                if (db.scalar("SELECT group_concat(T, ',') FROM (SELECT T FROM Texts ORDER BY N)")
                        .toText() != joined)
                    failures[static_cast<std::size_t>(t)] = "the joined texts differ";
                handed[static_cast<std::size_t>(t)] = std::move(db);
            } catch (const std::exception &e) {
                failures[static_cast<std::size_t>(t)] = e.what();
            }
        });
    for (std::thread &th : threads)
        th.join();
    for (int t = 0; t < kThreads; ++t) {
        SCOPED_TRACE("thread " + std::to_string(t));
        EXPECT_EQ(failures[static_cast<std::size_t>(t)], "");
    }
    // Read and closed on a thread of their own, other than the one that opened them.
    std::thread closer([&] {
        for (int t = 0; t < kThreads; ++t) {
            std::optional<Connection> &db = handed[static_cast<std::size_t>(t)];
            if (!db)
                continue;
            std::size_t expected = 0;
            for (int i = 0; i < 300; ++i)
                expected = std::max(expected, textOf(t, i).size());
            const Value longest = db->scalar("SELECT max(length(T)) FROM Texts");
            if (longest.toInt() != static_cast<long long>(expected))
                failures[static_cast<std::size_t>(t)] = "longest text " + longest.toText();
            db.reset();
        }
    });
    closer.join();
    for (const std::string &f : failures)
        EXPECT_EQ(f, "");
}

} // namespace
