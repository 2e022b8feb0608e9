// The layer over the generated template database, when the build has made it.
#include "DbFixture.h"

#include "platform/core/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <gtest/gtest.h>

#include <filesystem>
#include "support/BuildPaths.h"
#include "support/Prerequisite.h"

namespace {

using platform::db::Connection;
using platform::db::Recordset;

class TemplateTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        const std::string source = support::stageDir() + "/Template/rtu.mdb";
        if (!std::filesystem::exists(source))
            SKIP_UNLESS_CI() << "template database not built";
        std::filesystem::copy_file(source, file("rtu.mdb"));
    }
    int count(const std::string &sql) { return std::stoi(cli(file("rtu.mdb"), sql)); }
};

TEST_F(TemplateTest, EveryTableAndViewReadsThroughARecordset)
{
    Connection conn = Connection::open(file("rtu.mdb"));
    std::vector<std::string> names = conn.tables();
    EXPECT_EQ(static_cast<int>(names.size()),
              count("SELECT count(*) FROM sqlite_master WHERE type = 'table' "
                    "AND name NOT LIKE 'sqlite%'"));
    const std::vector<std::string> views = conn.views();
    names.insert(names.end(), views.begin(), views.end());

    // Row counts by the sqlite3 tool; a source it cannot read gives no line.
    std::string script;
    for (const std::string &name : names)
        script += "SELECT '" + name + "|' || count(*) FROM \"" + name + "\";\n";
    const std::string counts = "\n" + cliScript(file("rtu.mdb"), script) + "\n";

    for (const std::string &name : names) {
        SCOPED_TRACE(name);
        const std::size_t at = counts.find("\n" + name + "|");
        if (at == std::string::npos) {
            EXPECT_THROW(Recordset(conn, "[" + name + "]"), platform::DbError);
            continue;
        }
        const std::size_t begin = at + name.size() + 2;
        Recordset rs(conn, "[" + name + "]");
        EXPECT_EQ(std::to_string(rs.recordCount()),
                  counts.substr(begin, counts.find('\n', begin) - begin));
        EXPECT_EQ(rs.fieldCount(), static_cast<int>(conn.columns(name).size()));
    }
    auto stmt = conn.prepare("SELECT * FROM [PorteTCP/IP]");
    EXPECT_EQ(stmt.columnCount(), static_cast<int>(conn.columns("portetcp/ip").size()));
}

TEST_F(TemplateTest, NewCardWithoutKeyGetsNextAutoNumber)
{
    const int next = count("SELECT coalesce((SELECT seq FROM sqlite_sequence "
                           "WHERE name = 'Equipaggiamento'), 0) + 1");
    Connection conn = Connection::open(file("rtu.mdb"));
    platform::db::Transaction t(conn);
    Recordset rs(conn, "[Equipaggiamento]");
    rs.addNew();
    rs.setField("IndiceCella", 1);
    rs.update();
    EXPECT_EQ(rs.lastKey(), next);
    t.commit();
    EXPECT_EQ(cli(file("rtu.mdb"), "SELECT IndiceCella FROM Equipaggiamento WHERE Id_scheda = " +
                                       std::to_string(next)),
              "1");
}

namespace {

std::vector<std::string> readableViews(Connection &conn)
{
    std::vector<std::string> out;
    for (const std::string &view : conn.views()) {
        try {
            Recordset rs(conn, view);
            out.push_back(view);
        } catch (const platform::DbError &) {
            // A view the template itself cannot read stays out of the comparison.
        }
    }
    return out;
}

} // namespace

TEST_F(TemplateTest, ColumnTypeChangeKeepsViewsAndTriggersWorking)
{
    const int objects = count("SELECT count(*) FROM sqlite_master");
    Connection conn = Connection::open(file("rtu.mdb"));
    const std::vector<std::string> before = readableViews(conn);
    ASSERT_TRUE(conn.hasColumn("DoublePointInformation", "Descrizione"));
    conn.changeColumnType("DoublePointInformation", "Descrizione", "TEXT(80)");
    EXPECT_EQ(readableViews(conn), before);
    conn.close();
    EXPECT_EQ(cli(file("rtu.mdb"), "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(count("SELECT count(*) FROM sqlite_master"), objects);
    EXPECT_EQ(cli(file("rtu.mdb"), "SELECT type FROM pragma_table_info('DOUBLEPOINTINFORMATION') "
                                   "WHERE name = 'Descrizione'"),
              "TEXT(80)");
}

} // namespace
