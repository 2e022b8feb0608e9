// The RAII transaction: a failure anywhere inside leaves nothing written.
#include "DbFixture.h"

#include "platform/core/Error.h"
#include "platform/db/Transaction.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

using platform::DbError;
using platform::db::Connection;
using platform::db::Transaction;

class TransactionTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        m_conn =
            createDb("CREATE TABLE Linee (Id INTEGER PRIMARY KEY, Nome TEXT NOT NULL UNIQUE);");
    }
    std::string rows() { return cli(m_conn.path(), "SELECT group_concat(Nome) FROM Linee"); }

    Connection m_conn = Connection::create(":memory:");
};

TEST_F(TransactionTest, FailureInsideGuardLeavesNoRow)
{
    const struct
    {
        const char *name;
        std::function<void(Connection &)> fail;
    } cases[] = {
        {"DuplicateKey", [](Connection &c) { c.execute("INSERT INTO Linee (Nome) VALUES ('A')"); }},
        {"NotNull",
         [](Connection &c) { c.execute("INSERT INTO Linee (Nome) VALUES (?)", {nullptr}); }},
        {"NoSuchTable", [](Connection &c) { c.execute("INSERT INTO Missing VALUES (1)"); }},
        {"CallerThrows", [](Connection &) { throw std::runtime_error("check failed"); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_ANY_THROW({
            Transaction t(m_conn);
            m_conn.execute("INSERT INTO Linee (Nome) VALUES ('A')");
            m_conn.execute("UPDATE Linee SET Nome = 'B'");
            m_conn.execute("INSERT INTO Linee (Nome) VALUES ('A')");
            c.fail(m_conn);
            t.commit();
        });
        EXPECT_FALSE(m_conn.inTransaction());
        EXPECT_EQ(rows(), "");
    }
}

TEST_F(TransactionTest, CommitKeepsRowsAndEndsTheTransaction)
{
    {
        Transaction t(m_conn);
        EXPECT_TRUE(m_conn.inTransaction());
        m_conn.execute("INSERT INTO Linee (Nome) VALUES ('A')");
        t.commit();
        EXPECT_FALSE(t.active());
        EXPECT_THROW(t.commit(), DbError);
    }
    EXPECT_FALSE(m_conn.inTransaction());
    EXPECT_EQ(rows(), "A");
}

TEST_F(TransactionTest, ExplicitRollbackUndoes)
{
    Transaction t(m_conn);
    m_conn.execute("INSERT INTO Linee (Nome) VALUES ('A')");
    t.rollback();
    EXPECT_FALSE(m_conn.inTransaction());
    EXPECT_EQ(rows(), "");
}

TEST_F(TransactionTest, InnerGuardUndoesOnlyItsOwnWork)
{
    {
        Transaction outer(m_conn);
        m_conn.execute("INSERT INTO Linee (Nome) VALUES ('outer')");
        EXPECT_THROW(
            {
                Transaction inner(m_conn);
                m_conn.execute("INSERT INTO Linee (Nome) VALUES ('inner')");
                m_conn.execute("INSERT INTO Linee (Nome) VALUES ('outer')");
                inner.commit();
            },
            DbError);
        {
            Transaction kept(m_conn);
            m_conn.execute("INSERT INTO Linee (Nome) VALUES ('kept')");
            kept.commit();
        }
        EXPECT_TRUE(m_conn.inTransaction());
        outer.commit();
    }
    EXPECT_EQ(rows(), "outer,kept");
}

TEST_F(TransactionTest, OuterRollbackUndoesCommittedInnerWork)
{
    {
        Transaction outer(m_conn);
        Transaction inner(m_conn);
        m_conn.execute("INSERT INTO Linee (Nome) VALUES ('inner')");
        inner.commit();
    }
    EXPECT_EQ(rows(), "");
}

} // namespace
