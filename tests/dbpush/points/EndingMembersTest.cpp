// The ending kinds: dbpush's sets and message names cover the catalogue's ending kinds, and the
// AsduTypes 0-7 name them in the order the command tables store them.
#include "dbpush/points/CommandFrame.h"
#include "dbpush/points/MonitorCompileContext.h"
#include "plant/Coverage.h"
#include "plant/PointKinds.h"

#include <gtest/gtest.h>

#include <optional>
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

// The block of each AsduType: kind byte 1-4 plain, 7-10 time-tagged; single and double points
// await a state in the value's first byte, telemeasures carry the treatment as parameter and the
// trigger as value, step positions the trigger as parameter 8 or 4.
TEST(EndingMembers, EachAsduTypeFillsItsBlockByItsKindsForm)
{
    struct Case
    {
        int asduType, trattamento, trigger;
        dbpush::EndingBlock block; // kind, point (left 0), parameter, value
    };
    const Case cases[] = {
        {0, 0, 0, {1, 0, 0, 0x0100}},  {1, 0, 5, {7, 0, 0, 0x0000}},
        {2, 0, 0, {2, 0, 0, 0x0200}},  {3, 0, 1, {8, 0, 0, 0x0100}},
        {4, 1, 300, {3, 0, 1, 300}},   {5, 0, 7, {9, 0, 2, 7}},
        {6, 0, 1, {4, 0, 8, 0}},       {7, 0, 0, {10, 0, 4, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.asduType);
        dbpush::EndingColumns columns;
        columns.asduType = c.asduType;
        columns.trattamento = c.trattamento;
        columns.trigger = c.trigger;
        EXPECT_EQ(dbpush::FilledEndingBlock(c.asduType, columns), c.block);
    }
}

// The restore's read of a block gives back its AsduType and the columns that fill the same
// block again; kind bytes of no ending kind stand for no ending point.
TEST(EndingMembers, EachBlockReadsBackIntoColumnsThatFillItAgain)
{
    struct Case
    {
        dbpush::EndingBlock block;
        int asduType, trattamento, trigger;
    };
    const Case cases[] = {
        {{1, 9, 0, 0x0100}, 0, 0, 0}, {{7, 9, 0, 0x0000}, 1, 0, 1},
        {{2, 9, 0, 0x0200}, 2, 0, 0}, {{8, 9, 0, 0x0100}, 3, 0, 1},
        {{3, 9, 1, 300}, 4, 1, 300},  {{9, 9, 2, 7}, 5, 2, 7},
        {{4, 9, 8, 0}, 6, 0, 1},      {{10, 9, 4, 0}, 7, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.block.kind));
        const std::optional<dbpush::EndingColumns> columns = dbpush::ReadEndingBlock(c.block);
        ASSERT_TRUE(columns.has_value());
        EXPECT_EQ(columns->asduType, c.asduType);
        EXPECT_EQ(columns->trattamento, c.trattamento);
        EXPECT_EQ(columns->trigger, c.trigger);
        EXPECT_EQ(columns->automationIndex, 0);
        dbpush::EndingBlock again = dbpush::FilledEndingBlock(columns->asduType, *columns);
        again.point = c.block.point;
        EXPECT_EQ(again, c.block);
    }
    for (const std::uint8_t kind : {0, 5, 6, 11, 13})
        EXPECT_FALSE(dbpush::ReadEndingBlock({kind, 9, 0, 0x0100}).has_value()) << int(kind);
}

} // namespace
} // namespace points_test
