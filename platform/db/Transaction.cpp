// RAII transaction; an inner one is a savepoint of the outer.
#include "platform/db/Transaction.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"

#include <sqlite3.h>

namespace platform::db {

Transaction::Transaction(Connection &conn) : m_conn(conn)
{
    if (conn.inTransaction()) {
        m_savepoint = "vrno_savepoint_" + std::to_string(conn.m_savepointDepth + 1);
        conn.execute("SAVEPOINT " + m_savepoint);
        ++conn.m_savepointDepth;
    } else {
        conn.begin();
    }
}

Transaction::~Transaction()
{
    if (!m_active || !m_conn.isOpen())
        return;
    // Destructors must not throw: a failed rollback here means SQLite already undid the
    // transaction (it does so itself after some errors), so there is nothing left to undo.
    sqlite3 *db = m_conn.handle();
    if (m_savepoint.empty()) {
        if (!sqlite3_get_autocommit(db))
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    } else {
        const std::string sql = "ROLLBACK TO " + m_savepoint + "; RELEASE " + m_savepoint;
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        --m_conn.m_savepointDepth;
        m_conn.forgetSchemaNames();
    }
}

void Transaction::commit()
{
    if (!m_active)
        throw DbError("transaction already ended");
    if (m_savepoint.empty()) {
        m_conn.commit();
    } else {
        m_conn.execute("RELEASE " + m_savepoint);
        --m_conn.m_savepointDepth;
    }
    m_active = false;
}

void Transaction::rollback()
{
    if (!m_active)
        throw DbError("transaction already ended");
    m_active = false;
    if (m_savepoint.empty()) {
        if (m_conn.inTransaction())
            m_conn.rollback();
    } else {
        --m_conn.m_savepointDepth;
        m_conn.execute("ROLLBACK TO " + m_savepoint);
        m_conn.forgetSchemaNames();
        m_conn.execute("RELEASE " + m_savepoint);
    }
}

} // namespace platform::db
