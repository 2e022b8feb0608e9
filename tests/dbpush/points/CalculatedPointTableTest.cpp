// The calculated-point table of the automation section: its record, and its restore of the
// operator and the contributors.
#include "MonitorFixture.h"

#include "dbpush/points/CSinglePointCalcStd.h"
#include "dbpush/points/RestoreLog.h"

#include <gtest/gtest.h>

namespace points_test {
namespace {

using Bytes = std::vector<std::uint8_t>;

class CalculatedPointTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fillMonitorPlant(plant);
        plant.compile(); // the point tables give the calculated point its automation key
        dbpush::MonitorCompileContext ctx{
            *plant.db,    plant.maps, plant.problems, plant.registry, plant.automation,
            plant.ending, {}};
        ASSERT_TRUE(table.Compile(ctx, 1));
    }

    // The rebuilt plant holds its single points under their image numbers (SPI 100 -> 1,
    // 101 -> 2, 102 -> 3), which is what the calculated-point records name them by.
    void numberAsRebuilt()
    {
        for (const auto &[spi, number] : {std::pair{100, 1}, std::pair{101, 2}, std::pair{102, 3}})
            plant.exec("UPDATE SINGLEPOINTINFORMATION SET INDICESPI = ? WHERE INDICESPI = ?",
                       {number, spi});
    }

    long long contributors()
    {
        return plant.db->scalar("SELECT COUNT(*) FROM Contribuenti_DigitaleCalcolato").toInt();
    }

    PointsPlant plant;
    dbpush::CSinglePointCalcStd table{*plant.db};
};

TEST_F(CalculatedPointTableTest, RecordOfTheCalculatedPoint)
{
    const dbpush::PointTable &t = table.WriteTable();
    EXPECT_EQ(t.typeCode, 0);
    EXPECT_EQ(t.recordSize, 89);
    ASSERT_EQ(t.count, 1);
    // Key 1, cell 1, key again at 7 and 12, point type 1, SPI 102 as its image number 3,
    // OperatoreBool 3 -> code 1, two contributors, the second time-tagged (bit 1 of byte 23);
    // SPI 100 and 101 as their image numbers 1 and 2.
    Bytes expected = {0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 1,
                      0, 0, 0, 3, 1, 2, 2, 0, 0, 0, 0, 1, 0, 0, 0, 2};
    expected.resize(89, 0);
    EXPECT_EQ(t.records, expected);
}

TEST_F(CalculatedPointTableTest, RestoreGivesOperatorAndContributorsBack)
{
    plant.exec("DELETE FROM Contribuenti_DigitaleCalcolato");
    plant.exec("UPDATE DigitaleCalcolato SET OperatoreBool = 0");
    numberAsRebuilt();
    dbpush::CSinglePointCalcStd back(*plant.db);
    dbpush::RestoreLog log;
    ASSERT_TRUE(back.ReadTable(table.WriteTable(), log));
    EXPECT_TRUE(back.RestoreToDb(log));
    EXPECT_TRUE(log.messages.empty());
    EXPECT_EQ(plant.db->scalar("SELECT OperatoreBool FROM DigitaleCalcolato").toInt(), 3);
    EXPECT_EQ(contributors(), 2);
    // The time-tagged contributor is linked to the time-tagged row.
    EXPECT_EQ(plant.db
                  ->scalar("SELECT P.WTT FROM Contribuenti_DigitaleCalcolato C JOIN "
                           "SINGLEPOINTINFORMATION P ON P.ID = C.ID_SPI WHERE P.INDICESPI = 2")
                  .toInt(),
              -1);
}

TEST_F(CalculatedPointTableTest, MissingRowsAreSkippedWithWarnings)
{
    struct Case
    {
        const char *what;
        const char *sql;
        long long links;
        const char *message;
    };
    const Case cases[] = {
        {"contributor", "UPDATE SINGLEPOINTINFORMATION SET WTT = 0 WHERE INDICESPI = 2", 1,
         "calculated point 3: contributor 2 not found; link skipped"},
        {"calculated point", "DELETE FROM DigitaleCalcolato", 0,
         "calculated point 3: no calculated single point found; record skipped"},
    };
    numberAsRebuilt();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        plant.exec("DELETE FROM Contribuenti_DigitaleCalcolato");
        plant.exec(c.sql);
        dbpush::CSinglePointCalcStd back(*plant.db);
        dbpush::RestoreLog log;
        ASSERT_TRUE(back.ReadTable(table.WriteTable(), log));
        EXPECT_FALSE(back.RestoreToDb(log));
        ASSERT_EQ(log.messages.size(), 1u);
        EXPECT_EQ(log.messages[0], c.message);
        EXPECT_EQ(contributors(), c.links);
    }
}

TEST_F(CalculatedPointTableTest, ShortTableIsRefused)
{
    dbpush::PointTable cut = table.WriteTable();
    cut.records.pop_back();
    dbpush::CSinglePointCalcStd back(*plant.db);
    dbpush::RestoreLog log;
    EXPECT_FALSE(back.ReadTable(cut, log));
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0],
              "calculated points table: 1 records of 89 bytes announced, 88 bytes present");
}

TEST(CalculatedPointCodes, OperatorCodesRoundTrip)
{
    const int codes[] = {0, 2, 4, 1, 3, 5};
    for (int op = 0; op <= 5; ++op) {
        SCOPED_TRACE(op);
        EXPECT_EQ(dbpush::CSinglePointCalcStd::OperatorCode(op), codes[op]);
        EXPECT_EQ(dbpush::CSinglePointCalcStd::OperatoreBoolOf(codes[op]), op);
    }
}

} // namespace
} // namespace points_test
