// The calculated-point records built from their query, and their image form read back.
#include "dbpush/tables/TestDatabase.h"

#include "dbpush/points/CDAOQryRiepilogoCalcolati.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"
#include "platform/ui/MessageBoxHook.h"
#include "support/HexCompare.h"
#include "support/Prerequisite.h"

#include <gtest/gtest.h>

#include <map>

using dbpush::test::TestDatabase;
using platform::ui::MessageBoxHook;
using Point = dbpush::CDAOQryRiepilogoCalcolati::CalculatedPoint;

namespace {

// The summary query as a plain table, so that each case sets its rows directly.
const char *kSummary = R"(
CREATE TABLE QryRiepilogoCalcolati (IECContrib INTEGER, TTContrib INTEGER, IECSPCS INTEGER,
    TTSPCS INTEGER, OperatoreBool INTEGER, IndiceCella INTEGER, IDRecCalc INTEGER,
    IDRecContr INTEGER);
)";

void addContributor(TestDatabase &db, int contributor, bool tt, int point, bool pointTt, int op,
                    int cell = 1)
{
    db.conn().execute("INSERT INTO QryRiepilogoCalcolati (IECContrib, TTContrib, IECSPCS, TTSPCS,"
                      " OperatoreBool, IndiceCella) VALUES (?, ?, ?, ?, ?, ?)",
                      {contributor, tt, point, pointTt, op, cell});
}

dbpush::CDAOQryRiepilogoCalcolati::CalculatedPointLoader loader(std::vector<Point> points)
{
    return [points] { return points; };
}

dbpush::AutomationKeyLookup keys(std::map<std::uint32_t, std::uint32_t> table)
{
    return [table](std::uint32_t id) {
        auto it = table.find(id);
        return it == table.end() ? 0u : it->second;
    };
}

std::string recordHex(const dbpush::CDAOQryRiepilogoCalcolati &rs, std::size_t i)
{
    platform::ByteWriter w;
    rs.records().at(i).write(w);
    return support::toHex(w.data());
}

TEST(CalculatedPoints, ListPutsTimeTaggedPointsLastEachByIndex)
{
    TestDatabase db = TestDatabase::fixture(kSummary);
    dbpush::CDAOQryRiepilogoCalcolati rs(db.conn());
    std::vector<std::uint16_t> list;
    ASSERT_TRUE(rs.GetListaIECCalcolati(
        1, loader({{1, 5}, {0, 70000}, {0, 9}, {1, 2}, {0, 9}}), list));
    // 70000 sorts as 70000 and is listed by its low 16 bits, 4464.
    EXPECT_EQ(list, (std::vector<std::uint16_t>{9, 4464, 2, 5}));
}

TEST(CalculatedPoints, RecordCarriesKeyCellOperatorAndContributors)
{
    TestDatabase db = TestDatabase::fixture(kSummary);
    addContributor(db, 300, false, 40, true, 1);
    addContributor(db, 70000, true, 40, true, 1);
    addContributor(db, 301, false, 40, true, 1, 2); // another cell
    addContributor(db, 302, false, 41, true, 1);    // another point
    dbpush::CDAOQryRiepilogoCalcolati rs(db.conn());
    ASSERT_TRUE(rs.BuildRecords(1, loader({{1, 40}}), keys({{40, 0x00012345}})));
    ASSERT_EQ(rs.GetRecordCount(), 1);
    EXPECT_EQ(recordHex(rs, 0),
              "00 01 23 45 01 00 00 23 45 00 00 00 23 45 00 00 07 00 00 00 28 02 02 02 00 "
              "00 00 01 2C 00 00 11 70 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
              "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
              "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
}

struct OperatorCase
{
    int op;
    int code;
};

TEST(CalculatedPoints, OperatorCodes)
{
    // 6 is no operator: the byte stays 0.
    const OperatorCase cases[] = {{0, 0}, {1, 2}, {2, 4}, {3, 1}, {4, 3}, {5, 5}, {6, 0}};
    for (const OperatorCase &c : cases) {
        SCOPED_TRACE(c.op);
        TestDatabase db = TestDatabase::fixture(kSummary);
        addContributor(db, 1, false, 7, false, c.op);
        dbpush::CDAOQryRiepilogoCalcolati rs(db.conn());
        ASSERT_TRUE(rs.BuildRecords(1, loader({{0, 7}}), keys({})));
        EXPECT_EQ(rs.records().at(0).operatorCode, c.code);
        EXPECT_EQ(rs.records().at(0).pointType, 1);
    }
}

TEST(CalculatedPoints, SixteenContributorsFillEverySlot)
{
    TestDatabase db = TestDatabase::fixture(kSummary);
    for (int k = 0; k < 16; ++k)
        addContributor(db, 100 + k, k == 9 || k == 0 || k == 15, 5, false, 0);
    dbpush::CDAOQryRiepilogoCalcolati rs(db.conn());
    ASSERT_TRUE(rs.BuildRecords(1, loader({{0, 5}}), keys({})));
    const dbpush::CalculatedPointRecord &r = rs.records().at(0);
    EXPECT_EQ(r.contributorCount, 16);
    EXPECT_EQ(r.timeTagMask[0], 0x01); // contributor 0
    EXPECT_EQ(r.timeTagMask[1], 0x82); // contributors 9 and 15
    EXPECT_EQ(r.contributors[15], 115u);
}

TEST(CalculatedPoints, SeventeenContributorsAreRefusedWithAMessage)
{
    TestDatabase db = TestDatabase::fixture(kSummary);
    for (int k = 0; k < 17; ++k)
        addContributor(db, 100 + k, false, 5, false, 1);
    MessageBoxHook hook;
    dbpush::CDAOQryRiepilogoCalcolati rs(db.conn());
    ASSERT_TRUE(rs.BuildRecords(1, loader({{0, 5}, {0, 6}}), keys({})));
    ASSERT_EQ(hook.boxes().size(), 1u);
    EXPECT_EQ(hook.boxes()[0].text.toStdString(), "Calculated contribuents exceded max=16\n");
    EXPECT_EQ(rs.records().at(0).contributorCount, 0);
    EXPECT_EQ(rs.records().at(0).contributors[0], 0u);
    EXPECT_EQ(rs.GetRecordCount(), 2); // the build goes on
}

TEST(CalculatedPoints, CellMinusOneAndEmptyPlant)
{
    TestDatabase db = TestDatabase::fixture(kSummary);
    dbpush::CDAOQryRiepilogoCalcolati rs(db.conn());
    EXPECT_FALSE(rs.BuildRecords(-1, loader({{0, 5}}), keys({})));
    EXPECT_EQ(rs.GetRecordCount(), 0);
    ASSERT_TRUE(rs.BuildRecords(1, loader({}), keys({})));
    EXPECT_EQ(rs.GetRecordCount(), 0);
    platform::ByteWriter w;
    rs.Serialize(w);
    EXPECT_EQ(w.pos(), 0u);
}

TEST(CalculatedPoints, MissingSummaryLeavesTheRecordWithoutContributors)
{
    TestDatabase db = TestDatabase::fixture();
    MessageBoxHook hook;
    dbpush::CDAOQryRiepilogoCalcolati rs(db.conn());
    ASSERT_TRUE(rs.BuildRecords(1, loader({{0, 5}}), keys({{5, 3}})));
    ASSERT_EQ(hook.boxes().size(), 1u);
    EXPECT_EQ(hook.boxes()[0].icon, platform::ui::Icon::Warning);
    EXPECT_EQ(rs.records().at(0).automationKey, 3u);
    EXPECT_EQ(rs.records().at(0).contributorCount, 0);
}

// Contributor indexes stored as reals go to the nearest integer, halves to the even one, as
// the query's Long columns were always read.
TEST(CalculatedPoints, RealIndexesReadAsLongs)
{
    TestDatabase db = TestDatabase::fixture(kSummary);
    db.conn().execute("INSERT INTO QryRiepilogoCalcolati (IECContrib, TTContrib, IECSPCS, TTSPCS,"
                      " OperatoreBool, IndiceCella) VALUES (300.5, 0, 39.6, 0, 2.9, 1.0),"
                      " (301.5, 0, 40, 0, 3, 1), (302.7, 0, 40, 0, 3, 1)");
    dbpush::CDAOQryRiepilogoCalcolati rs(db.conn());
    ASSERT_TRUE(rs.BuildRecords(1, loader({{0, 40}}), keys({})));
    const dbpush::CalculatedPointRecord &r = rs.records().at(0);
    ASSERT_EQ(r.contributorCount, 3);
    EXPECT_EQ(r.contributors[0], 300u);
    EXPECT_EQ(r.contributors[1], 302u);
    EXPECT_EQ(r.contributors[2], 303u);
    EXPECT_EQ(r.operatorCode, 1); // OperatoreBool 3
}

// The template's saved query gives the columns the build reads.
TEST(CalculatedPoints, TemplateQueryHoldsTheColumnsRead)
{
    if (!TestDatabase::templateExists())
        SKIP_UNLESS_CI() << "template database not built";
    TestDatabase db = TestDatabase::fromTemplate();
    MessageBoxHook hook;
    dbpush::CDAOQryRiepilogoCalcolati rs(db.conn());
    ASSERT_TRUE(rs.BuildRecords(1, loader({{0, 5}}), keys({})));
    EXPECT_TRUE(hook.boxes().empty());
    EXPECT_TRUE(rs.refusals().empty());
    EXPECT_EQ(rs.records().at(0).contributorCount, 0);
}

// Key 0x01020304 in cell 2, its low 16 bits again at 7 and 12; type 7; point 70000; operator
// code 5; three contributors, 0 and 2 time-tagged (bits 0 and 2 of byte 23): 100, 4464, 65535.
const char *kRecord = "01 02 03 04 02 00 00 03 04 00 00 00 03 04 00 00 07 00 01 11 70 05 03 05 00 "
                      "00 00 00 64 00 00 11 70 00 00 FF FF 00 00 00 00 00 00 00 00 00 00 00 00 "
                      "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                      "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";

TEST(CalculatedPointRecord, ReadsTheHandWorkedRecordAndWritesItBack)
{
    const std::vector<std::uint8_t> bytes = support::fromHex(kRecord);
    ASSERT_EQ(bytes.size(), dbpush::CalculatedPointRecord::kSize);
    const dbpush::CalculatedPointRecord r = dbpush::CalculatedPointRecord::read(bytes);
    EXPECT_EQ(r.automationKey, 0x01020304u);
    EXPECT_EQ(r.cell, 2);
    EXPECT_EQ(r.pointType, 7);
    EXPECT_EQ(r.pointIndex, 70000u);
    EXPECT_EQ(r.operatorCode, 5);
    EXPECT_EQ(r.contributorCount, 3);
    EXPECT_EQ(r.timeTagMask[0], 0x05);
    EXPECT_EQ(r.timeTagMask[1], 0x00);
    EXPECT_EQ(r.contributors[0], 100u);
    EXPECT_EQ(r.contributors[1], 4464u);
    EXPECT_EQ(r.contributors[2], 65535u);
    for (std::size_t k = 3; k < r.contributors.size(); ++k)
        EXPECT_EQ(r.contributors[k], 0u) << k;
    platform::ByteWriter w;
    r.write(w);
    EXPECT_EQ(support::toHex(w.data()), support::toHex(bytes));
}

TEST(CalculatedPointRecord, RecordOfAnotherSizeIsRefused)
{
    std::vector<std::uint8_t> bytes = support::fromHex(kRecord);
    // Cut inside the key, before the contributors, in the last slot; one byte too many.
    for (std::size_t size : {std::size_t{2}, std::size_t{24}, std::size_t{88}, std::size_t{90}}) {
        SCOPED_TRACE(size);
        std::vector<std::uint8_t> other = bytes;
        other.resize(size, 0);
        EXPECT_THROW(dbpush::CalculatedPointRecord::read(other), platform::FormatError);
    }
}

} // namespace
