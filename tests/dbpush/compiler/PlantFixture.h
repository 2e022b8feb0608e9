// A plant database made from the built template in a private temporary folder, with the
// columns the template still lacks added, and a compile object over it.
#pragma once

#include "platform/db/Connection.h"
#include "support/TemplateCopy.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_plant {

class PlantFixture
{
public:
    explicit PlantFixture(const std::string &plantName = "plant")
        : m_copy(plantName + ".mdb"), m_dir(m_copy.dir()), m_path(m_copy.path().string())
    {
        platform::db::Connection &db = m_copy.db();
        addMissing(db, "PARMS_104_GPRS", "LOGIN", "TEXT");
        addMissing(db, "PARMS_104_GPRS", "PWD", "TEXT");
        addMissing(db, "PARMS_104", "ORIG_ADD_USED", "INTEGER");
        // EOI and the response columns are list indexes, not Yes/No values.
        for (const char *trigger : {"CONF_PROC_yesno_insert", "CONF_PROC_yesno_update"})
            db.execute(std::string("DROP TRIGGER IF EXISTS ") + trigger);
        for (int i = 1; i <= 10; ++i)
            addMissing(db, "PARMS_BIND_CENT", "ORIG_ADDR_" + std::to_string(i), "INTEGER");
    }
    PlantFixture(const PlantFixture &) = delete;
    PlantFixture &operator=(const PlantFixture &) = delete;

    const std::string &path() const { return m_path; }
    const std::filesystem::path &dir() const { return m_dir; }

    void exec(const std::string &sql, const std::vector<platform::db::Value> &params = {})
    {
        auto db = platform::db::Connection::open(m_path);
        db.execute(sql, params);
    }
    void execAll(const std::vector<std::string> &sql)
    {
        auto db = platform::db::Connection::open(m_path);
        for (const std::string &s : sql)
            db.execute(s);
    }

private:
    static void addMissing(platform::db::Connection &db, const std::string &table,
                           const std::string &column, const std::string &type)
    {
        if (!db.hasColumn(table, column))
            db.execute("ALTER TABLE [" + table + "] ADD COLUMN [" + column + "] " + type);
    }

    support::TemplateCopy m_copy;
    std::filesystem::path m_dir;
    std::string m_path;
};

} // namespace testing_plant
