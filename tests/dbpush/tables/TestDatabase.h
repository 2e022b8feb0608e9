// Fresh databases for the binding tests: an empty file for fixture tables, or a copy of the
// built template.
#pragma once

#include "platform/db/Connection.h"
#include "support/TemplateCopy.h"

#include <QTemporaryDir>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

namespace dbpush::test {

class TestDatabase
{
public:
    // An empty database with the given fixture script run on it.
    static TestDatabase fixture(const std::string &script = {})
    {
        TestDatabase t;
        t.m_conn = std::make_unique<platform::db::Connection>(
            platform::db::Connection::create(t.path()));
        if (!script.empty())
            t.m_conn->executeScript(script);
        return t;
    }

    // A private copy of the template database.
    static TestDatabase fromTemplate()
    {
        TestDatabase t;
        support::copyTemplate(t.path());
        t.m_conn = std::make_unique<platform::db::Connection>(
            platform::db::Connection::open(t.path()));
        return t;
    }

    static std::string templatePath() { return support::templatePath().string(); }
    static bool templateExists() { return std::filesystem::exists(templatePath()); }

    platform::db::Connection &conn() { return *m_conn; }
    // Removes the rows a new plant starts with, for cases that need the table empty.
    TestDatabase &empty(std::initializer_list<const char *> tables)
    {
        for (const char *t : tables)
            m_conn->execute(std::string("DELETE FROM [") + t + "]");
        return *this;
    }
    long long count(const std::string &sql) { return m_conn->scalar(sql).toInt(); }

private:
    TestDatabase() : m_dir(std::make_unique<QTemporaryDir>()) {}
    std::string path() const { return m_dir->filePath("plant.mdb").toStdString(); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<platform::db::Connection> m_conn;
};

} // namespace dbpush::test
