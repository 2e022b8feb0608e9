// The run around the steps: version record, backup and log, and a step failing part-way.
#include "OldPlant.h"

#include "dbupgrade/upgrade/UpgradeDriver.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

namespace {

using dbupgrade::ReadDbVersion;
using dbupgrade::UpgradePlant;
using dbupgrade::UpgradeResult;
using namespace dbupgrade::test;
using platform::db::Connection;

struct VersionCase
{
    int major;
    int minor;
    std::optional<int> build; // nullopt: no BUILD field; -1: BUILD is Null
    int version;
};

class ReadDbVersionTest : public testing::TestWithParam<VersionCase>
{
};

TEST_P(ReadDbVersionTest, ReadsEitherForm)
{
    const VersionCase &c = GetParam();
    Connection db = Connection::create(":memory:");
    db.execute(c.build ? "CREATE TABLE CNFRTU_DB_VERS (MAJ INTEGER, MIN INTEGER, BUILD INTEGER)"
                       : "CREATE TABLE CNFRTU_DB_VERS (MAJ INTEGER, MIN INTEGER)");
    if (c.build)
        db.execute("INSERT INTO CNFRTU_DB_VERS VALUES (?, ?, ?)",
                   {c.major, c.minor,
                    *c.build < 0 ? platform::db::Value() : platform::db::Value(*c.build)});
    else
        db.execute("INSERT INTO CNFRTU_DB_VERS VALUES (?, ?)", {c.major, c.minor});
    EXPECT_EQ(ReadDbVersion(db), c.version);
    // Written back, every version of the chain reads the same.
    for (int v = dbupgrade::kFirstVersion; v <= dbupgrade::kCurrentVersion; ++v) {
        dbupgrade::WriteDbVersion(db, v);
        EXPECT_EQ(ReadDbVersion(db), v);
    }
}

INSTANTIATE_TEST_SUITE_P(Records, ReadDbVersionTest,
                         testing::Values(VersionCase{1, 4, std::nullopt, 260},
                                         VersionCase{1, 12, std::nullopt, 268},
                                         VersionCase{1, 3, std::nullopt, 259},
                                         VersionCase{2, 0, std::nullopt, 512},
                                         VersionCase{1, 12, 0, 268}, // the template's record
                                         VersionCase{1, 0, 7, 263}, VersionCase{1, 0, 12, 268},
                                         VersionCase{1, 0, 13, 256}, VersionCase{1, 5, -1, 261}));

TEST(ReadDbVersionTest, NoTableIsTheFirstVersionAndAnEmptyOneFails)
{
    Connection db = Connection::create(":memory:");
    EXPECT_EQ(ReadDbVersion(db), 260);
    db.execute("CREATE TABLE CNFRTU_DB_VERS (MAJ INTEGER, MIN INTEGER)");
    EXPECT_THROW(ReadDbVersion(db), platform::DbError);
    dbupgrade::WriteDbVersion(db, 265);
    EXPECT_EQ(db.scalar("SELECT count(*) || ':' || MAJ || '.' || MIN FROM CNFRTU_DB_VERS").toText(),
              "1:1.9");
}

class UpgradeDriverTest : public testing::Test
{
protected:
    TempFolder dir;
    std::string plant = dir.file("plant.mdb");
    void SetUp() override { std::filesystem::copy_file(builtTemplate(), plant); }
};

TEST_F(UpgradeDriverTest, AFailingStepLeavesThePreviousVersionAndARerunCompletes)
{
    OldPlant::undoTo(plant, 264);
    sqlite(plant, "INSERT INTO TS_SEMPLICE (INDICESPI, TSS_FiltroAntiR) VALUES (1, NULL);"
                  "INSERT INTO TS_SEMPLICE (INDICESPI, TSS_FiltroAntiR) VALUES (2, 0);");
    // A template without the table that the step from 264 creates after five other rows.
    const std::string broken = dir.file("broken.mdb");
    std::filesystem::copy_file(builtTemplate(), broken);
    sqlite(broken, "DROP TABLE GOOSE_OUT_61850");
    const std::string before = schemaDump(plant);

    EXPECT_THROW(UpgradePlant(broken, plant), platform::Error);

    EXPECT_EQ(schemaDump(plant), before);
    EXPECT_EQ(sqlite(plant, "SELECT MAJ, MIN FROM CNFRTU_DB_VERS"), "1|8\n");
    EXPECT_EQ(sqlite(plant, "SELECT INDICESPI, coalesce(TSS_FiltroAntiR, 'null') FROM TS_SEMPLICE "
                            "ORDER BY 1"),
              "1|null\n2|0\n");
    EXPECT_NE(readFile(plant + ".log").find("Upgrade failed: "), std::string::npos);

    EXPECT_EQ(UpgradePlant(builtTemplate(), plant), UpgradeResult::Updated);
    EXPECT_EQ(readFile(plant + ".log"), "");
    EXPECT_EQ(schemaDump(plant), schemaDump(builtTemplate()));
    EXPECT_EQ(sqlite(plant, "SELECT INDICESPI, TSS_FiltroAntiR FROM TS_SEMPLICE ORDER BY 1"),
              "1|10\n2|0\n");
}

TEST_F(UpgradeDriverTest, AVersionOutsideTheChainChangesNothing)
{
    sqlite(plant, "UPDATE CNFRTU_DB_VERS SET MAJ = 1, MIN = 3, BUILD = NULL");
    const std::string before = schemaDump(plant);
    EXPECT_EQ(UpgradePlant(builtTemplate(), plant), UpgradeResult::NotUpdated);
    EXPECT_EQ(readFile(plant + ".log"), "Schema version 259 is not supported, nothing done.\r\n");
    EXPECT_EQ(schemaDump(plant), before);
    EXPECT_TRUE(std::filesystem::exists(plant + ".bak"));
}

TEST_F(UpgradeDriverTest, APlantWithBuildEndsInTheTemplatesForm)
{
    OldPlant::undoTo(plant, 263);
    sqlite(plant, "UPDATE CNFRTU_DB_VERS SET MAJ = 1, MIN = 0, BUILD = 7");
    EXPECT_EQ(UpgradePlant(builtTemplate(), plant), UpgradeResult::Updated);
    EXPECT_EQ(sqlite(plant, "SELECT MAJ, MIN, BUILD FROM CNFRTU_DB_VERS"), "1|12|0\n");
    Connection db = Connection::open(plant);
    EXPECT_EQ(ReadDbVersion(db), 268);
}

// Nothing is changed when the log or the backup cannot be written: a folder takes its name.
TEST_F(UpgradeDriverTest, ALogOrBackupThatCannotBeWrittenFailsBeforeAnyChange)
{
    OldPlant::undoTo(plant, 267);
    const std::string before = schemaDump(plant);
    for (const char *blocked : {".log", ".bak"}) {
        SCOPED_TRACE(blocked);
        std::filesystem::create_directory(plant + blocked);
        std::ofstream(plant + blocked + "/keep") << "x";
        try {
            UpgradePlant(builtTemplate(), plant);
            ADD_FAILURE() << "the run went on";
        } catch (const platform::Error &e) {
            EXPECT_NE(std::string(e.what()).find(std::string("plant.mdb") + blocked),
                      std::string::npos)
                << e.what();
        }
        EXPECT_EQ(schemaDump(plant), before);
        std::filesystem::remove_all(plant + blocked);
    }
}

} // namespace
