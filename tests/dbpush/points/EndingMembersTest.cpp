// The ending kinds: dbpush's sets and message names cover the catalogue's ending kinds, and the
// AsduTypes 0-7 name them in the order the command tables store them.
#include "dbpush/points/MonitorCompileContext.h"
#include "plant/Coverage.h"
#include "plant/PointKinds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace points_test {
namespace {

TEST(EndingMembers, DbpushHasOneRowForEachCatalogueEndingKind)
{
    std::vector<int> catalogue, program;
    for (const plant::PointKind &k : plant::kPointKinds)
        if (k.endingMember)
            catalogue.push_back(k.code);
    for (const dbpush::EndingMember &m : dbpush::EndingMembers())
        program.push_back(m.code);
    const plant::Coverage c = plant::CompareCodes(catalogue, program);
    EXPECT_EQ(c.withoutProgramRow, std::vector<int>{});
    EXPECT_EQ(c.withoutCatalogueRow, std::vector<int>{});
    EXPECT_EQ(c.twice, std::vector<int>{});
}

TEST(EndingMembers, AsduTypesAndCodesFindTheirSets)
{
    // AsduType: single, double, measured, step position, each plain then time-tagged.
    const int plainCodes[] = {1, 1, 2, 2, 3, 3, 4, 4};
    for (int t = 0; t < 8; ++t) {
        SCOPED_TRACE(t);
        const dbpush::EndingMember *m = dbpush::EndingMemberOfAsduType(t);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->code, plainCodes[t]);
    }
    EXPECT_EQ(dbpush::EndingMemberOfAsduType(8), nullptr);
    EXPECT_EQ(dbpush::EndingMemberOfAsduType(-1), nullptr);
    EXPECT_EQ(std::string(dbpush::EndingMemberOfAsduType(6)->messageName), "Single Point");
    // Only a step position ends a two-block command both ways.
    for (int t = -1; t < 9; ++t)
        EXPECT_EQ(dbpush::EndsBothWays(t), t == 6 || t == 7) << t;

    dbpush::EndingPointSets sets;
    EXPECT_EQ(sets.of(1), &sets.EndingSinglePoints);
    EXPECT_EQ(sets.of(7), &sets.EndingSinglePointsWtt);
    EXPECT_EQ(sets.of(8), &sets.EndingDoublePointsWtt);
    EXPECT_EQ(sets.of(9), &sets.EndingTelemeasuresWtt);
    EXPECT_EQ(sets.of(4), &sets.EndingStepPositions);
    EXPECT_EQ(sets.of(10), &sets.EndingStepPositionsWtt);
    // Bitstrings and commands end nothing.
    EXPECT_EQ(sets.of(5), nullptr);
    EXPECT_EQ(sets.of(13), nullptr);
    EXPECT_EQ(sets.of(0), nullptr);
}

} // namespace
} // namespace points_test
