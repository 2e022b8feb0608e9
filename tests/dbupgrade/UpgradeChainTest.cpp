// Plants of every version in the chain reach the current version and equal the template.
#include "OldPlant.h"

#include "dbupgrade/upgrade/UpgradeDriver.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using dbupgrade::UpgradePlant;
using dbupgrade::UpgradeResult;
using namespace dbupgrade::test;
using platform::db::Connection;

class UpgradeChainTest : public testing::TestWithParam<int>
{
protected:
    TempFolder dir;
    std::string plant = dir.file("plant.mdb");
    void SetUp() override { std::filesystem::copy_file(builtTemplate(), plant); }
};

TEST_P(UpgradeChainTest, ReachesTheCurrentVersionAndEqualsTheTemplate)
{
    OldPlant::undoTo(plant, GetParam());
    ASSERT_NE(schemaDump(builtTemplate()), schemaDump(plant));
    {
        Connection db = Connection::open(plant);
        ASSERT_EQ(dbupgrade::ReadDbVersion(db), GetParam());
    }
    const std::string before = schemaDump(plant);

    EXPECT_EQ(UpgradePlant(builtTemplate(), plant), UpgradeResult::Updated);

    EXPECT_EQ(readFile(plant + ".log"), "");
    EXPECT_EQ(schemaDump(plant + ".bak"), before) << "the backup is the plant before the run";
    const std::string want = schemaDump(builtTemplate());
    const std::string got = schemaDump(plant);
    EXPECT_EQ(want, got) << firstDifference(want, got);
    EXPECT_EQ(sqlite(plant, "SELECT MAJ, MIN, BUILD FROM CNFRTU_DB_VERS"), "1|12|0\n");
    // What the steps set, read back through sqlite3.
    if (GetParam() <= 262) {
        EXPECT_EQ(sqlite(plant, "SELECT MULTICAST_PORTNUM, MULTICAST_PORTNUM_ETH2, "
                                "UNICAST_PORTNUM, UNICAST_PORTNUM_ETH2 FROM PARAMETRI_GENERALI"),
                  "2405|2405|2405|2405\n");
    }
    EXPECT_EQ(sqlite(plant, "SELECT Scada_locale, TREND_SCADA, PTPV2_MAXPPS, TMO_TPP_61850 "
                            "FROM Parametri_Generali"),
              "6|6|20000|1000\n");
    EXPECT_EQ(sqlite(plant, "SELECT group_concat(Centro) FROM CONF_PROC"), "1,2,3,4,5,6\n");
    EXPECT_EQ(sqlite(plant, "SELECT count(*) FROM TIPODIGITALIDIAGNOSTICA"),
              sqlite(builtTemplate(), "SELECT count(*) FROM TIPODIGITALIDIAGNOSTICA"));
    EXPECT_EQ(sqlite(plant, "SELECT count(*), min(IndiceSPI), max(IndiceSPI) FROM "
                            "SINGLEPOINTINFORMATION WHERE Descrizione LIKE 'Distacco carico %'"),
              "64|1|64\n");

    // A second run finds the current version and only compares.
    const std::string upgraded = schemaDump(plant);
    EXPECT_EQ(UpgradePlant(builtTemplate(), plant), UpgradeResult::Updated);
    EXPECT_EQ(schemaDump(plant), upgraded);
    EXPECT_EQ(sqlite(plant, "SELECT count(*) FROM SINGLEPOINTINFORMATION"), "64\n");
}

INSTANTIATE_TEST_SUITE_P(Versions, UpgradeChainTest, testing::Range(260, 268));

TEST(UpgradeTemplateTest, TheTemplateItselfIsCurrentAndEqual)
{
    TempFolder dir;
    const std::string plant = dir.file("rtu.mdb");
    std::filesystem::copy_file(builtTemplate(), plant);
    EXPECT_EQ(UpgradePlant(builtTemplate(), plant), UpgradeResult::Updated);
    EXPECT_EQ(readFile(plant + ".log"), "");
    EXPECT_EQ(sqlite(plant, "SELECT count(*) FROM SINGLEPOINTINFORMATION"), "0\n");
}

} // namespace
