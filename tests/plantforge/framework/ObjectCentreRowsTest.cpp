// The row set of a record's several points: what a save stages point by point, and what counts
// as stored after a commit and after a rollback.
#include "PlantFixture.h"

#include "plantforge/framework/ObjectCentreRows.h"
#include "platform/db/Transaction.h"
#include "support/RowTexts.h"

#include <gtest/gtest.h>

namespace plantforge::test {
namespace {

class ObjectCentreRowsTest : public ::testing::Test
{
protected:
    // Point 11 on centres A (5) and B (6), point 12 on centre A (7); point 13 has no rows.
    // The record uses points 11 and 13; 12 is no longer used.
    void SetUp() override
    {
        plant.db().executeScript(
            "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR, AUTOM_INDX, TREAT, "
            "DATASET_ID, TIPO_PT) VALUES (11, 0, 5, 1, 0, 1, 4, 0), (11, 1, 6, 1, 0, 1, 4, 0), "
            "(12, 0, 7, 1, 0, 1, 4, 0);");
        for (int n = 0; n < 3; ++n)
            points.AddPoint();
        points.Load(plant.db(), 0, QStringLiteral("11"), true);
        points.Load(plant.db(), 1, QStringLiteral("12"), false);
        points.Load(plant.db(), 2, QStringLiteral("13"), true);
        // Point 11 moves to 50 on A, leaves B and comes to C; point 13 comes to A.
        points[0].iec[0] = QStringLiteral("50");
        points[0].iec[1].clear();
        points[0].iec[2] = QStringLiteral("8");
        points[2].iec[0] = QStringLiteral("9");
        points[2].comm[0] = QStringLiteral("3");
        points[2].autom = QStringLiteral("4");
        centres[0] = {1, 4};
    }
    // Stages and writes the save's rows in a transaction, committed or not.
    void save(bool commit, int identificationMode = 0)
    {
        CentreRows rows;
        points.Stage(rows, centres, identificationMode);
        platform::db::Transaction transaction(plant.db());
        rows.Write(plant.db());
        if (commit)
            transaction.commit();
    }
    std::vector<std::string> stored()
    {
        return support::rowTexts(plant.db(),
                                 "SELECT ID_PT, CENTRO, IEC_ADDR, COMM_ADDR, AUTOM_INDX, TREAT, "
                                 "DATASET_ID, INVERT, TIPO_PT FROM IEC_ADDR_LIST "
                                 "ORDER BY ID_PT, CENTRO");
    }

    PlantFixture plant;
    ObjectCentreRows points;
    ObjectCentreRows::Centres centres{};
};

// Each used point's shown centres, with the record's treatment and dataset of the centre; the
// unused point loses every row and its reference.
const std::vector<std::string> kSaved = {
    "11 0 50 1 0 1 4 0 0",
    "11 2 8 0 0 0 0 0 0",
    "13 0 9 3 4 1 4 0 0",
};

TEST_F(ObjectCentreRowsTest, StagesEachPointsRowsAndCountsThemStoredOnlyOnceCommitted)
{
    save(true);
    EXPECT_EQ(stored(), kSaved);
    EXPECT_EQ(points[1].id, QStringLiteral("0"));
    EXPECT_EQ(points.StagedId(1), 12);
    EXPECT_TRUE(points.KeepsRows(0));
    EXPECT_FALSE(points.KeepsRows(1));
    EXPECT_TRUE(points.KeepsRows(2));
    // Until the commit is reported, the rows read at load count.
    EXPECT_EQ(points[0].iecStored[1], QStringLiteral("6"));
    EXPECT_EQ(points[2].iecStored[0], QString());
    points.Commit();
    EXPECT_EQ(points[0].iecStored[0], QStringLiteral("50"));
    EXPECT_EQ(points[0].iecStored[1], QString());
    EXPECT_EQ(points[2].iecStored[0], QStringLiteral("9"));
    EXPECT_EQ(points[2].automStored, QStringLiteral("4"));
    // The next save updates what the first inserted and adds nothing.
    points[2].iec[0] = QStringLiteral("90");
    save(true);
    std::vector<std::string> again = kSaved;
    again[2] = "13 0 90 3 4 1 4 0 0";
    EXPECT_EQ(stored(), again);
}

TEST_F(ObjectCentreRowsTest, AfterARollbackTheNextSaveWritesWhatTheFirstWould)
{
    const std::vector<std::string> before = stored();
    save(false);
    EXPECT_EQ(stored(), before);
    points.RolledBack();
    // The unused point refers again to the point the record still holds.
    EXPECT_EQ(points[1].id, QStringLiteral("12"));
    EXPECT_EQ(points[2].iecStored[0], QString());
    save(true);
    EXPECT_EQ(stored(), kSaved);
}

TEST_F(ObjectCentreRowsTest, UnderIdentificationTypeTwoAnUntreatedCentreHoldsNoAddresses)
{
    save(true, 2);
    std::vector<std::string> expected = kSaved;
    expected[1] = "11 2 0 0 0 0 0 0 0";
    EXPECT_EQ(stored(), expected);
}

} // namespace
} // namespace plantforge::test
