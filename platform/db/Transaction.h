// RAII transaction: rolls back when destroyed unless commit() ran. Nests as a savepoint.
#pragma once

#include <string>

namespace platform::db {

class Connection;

class Transaction
{
public:
    explicit Transaction(Connection &conn);
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    ~Transaction();

    void commit();
    void rollback();
    bool active() const { return m_active; }

private:
    Connection &m_conn;
    std::string m_savepoint; // empty for the outermost transaction
    bool m_active = true;
};

} // namespace platform::db
