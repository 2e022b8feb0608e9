// The point-kind table: every row fits its compiler, and the image's directory order and the
// read-back lookup follow from the rows.
#include "PointsPlant.h"

#include "dbpush/points/CommandPointCompiler.h"
#include "dbpush/points/CommandPointTables.h"
#include "dbpush/points/MonitorPointCompiler.h"
#include "dbpush/points/MonitorPointTables.h"
#include "dbpush/points/PointKinds.h"
#include "plant/Coverage.h"
#include "plant/PointKinds.h"
#include "platform/core/Error.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace points_test {
namespace {

TEST(PointKinds, EveryCompilerFitsItsRow)
{
    PointsPlant plant;
    for (const dbpush::PointKind &kind : dbpush::PointKinds()) {
        SCOPED_TRACE(kind.table);
        if (!kind.compiler) {
            EXPECT_EQ(kind.direction, dbpush::PointKind::Direction::Command);
            continue;
        }
        // The compiler checks its record size against the row as it is made.
        const auto compiler = kind.compiler(*plant.db);
        EXPECT_EQ(&compiler->kind(), &kind);
    }
}

TEST(PointKinds, TheDirectoryHoldsTheImagesOrder)
{
    std::vector<int> codes, sizes;
    for (const dbpush::TableKind &t : dbpush::PointTableKinds()) {
        codes.push_back(t.typeCode);
        sizes.push_back(t.recordSize);
    }
    EXPECT_EQ(codes, (std::vector<int>{1,  7,  2,  8,  3,  9,  5,  11, 4,  10, 6,  12,
                                       27, 29, 13, 14, 16, 17, 15, 21, 22, 23, 24, 26}));
    EXPECT_EQ(sizes,
              (std::vector<int>{205, 205, 205, 205, 278, 278, 204, 204, 206, 206, 169, 169,
                                203, 203, 176, 180, 174, 164, 180, 191, 196, 196, 182, 180}));
    EXPECT_EQ(std::set<int>(codes.begin(), codes.end()).size(), codes.size());
}

TEST(PointKinds, TheReadBackFindsTheCompilerOfEachMonitorCode)
{
    PointsPlant plant;
    for (int code = 0; code < 256; ++code) {
        const auto typeCode = static_cast<std::uint8_t>(code);
        const bool monitor = (code >= 1 && code <= 12) || code == 27 || code == 29;
        SCOPED_TRACE(code);
        EXPECT_EQ(dbpush::IsMonitorPointTable(typeCode), monitor);
        const auto compiler = dbpush::MonitorCompilerFor(*plant.db, typeCode);
        ASSERT_EQ(compiler != nullptr, monitor);
        if (compiler) {
            EXPECT_TRUE(compiler->kind().holds(typeCode));
        }
    }
    EXPECT_THROW(dbpush::PointKindOf(18), platform::Error);
    EXPECT_EQ(dbpush::PointKindOf(24).typeCode, 16);
}

TEST(PointKinds, EveryCommandRowMakesTheCompilerOfItsCodes)
{
    PointsPlant plant;
    for (const dbpush::PointKind &kind : dbpush::PointKinds()) {
        SCOPED_TRACE(kind.table);
        if (kind.direction == dbpush::PointKind::Direction::Monitor) {
            EXPECT_EQ(kind.commandCompiler, nullptr);
            continue;
        }
        ASSERT_NE(kind.commandCompiler, nullptr);
        const auto compiler = kind.commandCompiler(*plant.db);
        EXPECT_EQ(compiler->kind().typeCode, kind.typeCode);
        EXPECT_EQ(compiler->kind().typeCodeOther, kind.typeCodeWtt);
        EXPECT_EQ(compiler->kind().recordSize, kind.recordSize);
        EXPECT_EQ(compiler->kind().recordSizeOther, kind.recordSizeWtt);
        EXPECT_EQ(compiler->kind().table, kind.table);
    }
    // The read-back finds a command compiler for both tables of each command kind, only.
    for (int code = 0; code < 256; ++code) {
        SCOPED_TRACE(code);
        const auto typeCode = static_cast<std::uint8_t>(code);
        const bool command = (code >= 13 && code <= 17) || (code >= 21 && code <= 24) || code == 26;
        const auto compiler = dbpush::CommandCompilerFor(*plant.db, typeCode);
        ASSERT_EQ(compiler != nullptr, command);
        if (compiler) {
            EXPECT_TRUE(compiler->kind().typeCode == typeCode ||
                        compiler->kind().typeCodeOther == typeCode);
        }
    }
}

TEST(PointKinds, DbpushHasOneRowForEachCatalogueKind)
{
    const std::vector<int> program = dbpush::PointKindProgramCodes();
    const plant::Coverage c = plant::CompareCodes(
        plant::CodesOf(std::span<const plant::PointKind>(plant::kPointKinds), &plant::PointKind::code),
        program);
    EXPECT_EQ(c.withoutProgramRow, std::vector<int>{});
    EXPECT_EQ(c.withoutCatalogueRow, std::vector<int>{});
    EXPECT_EQ(c.twice, std::vector<int>{});
    // The joined rows keep the catalogue's order, codes and sizes.
    ASSERT_EQ(dbpush::PointKinds().size(), std::size(plant::kPointKinds));
    for (std::size_t i = 0; i < dbpush::PointKinds().size(); ++i) {
        const dbpush::PointKind &k = dbpush::PointKinds()[i];
        const plant::PointKind &p = plant::kPointKinds[i];
        SCOPED_TRACE(p.table);
        EXPECT_EQ(k.typeCode, p.code);
        EXPECT_EQ(k.sizeOf(true), p.hasSecond() ? p.recordSizeWtt : p.recordSize);
        EXPECT_STREQ(k.keyColumn, p.keyColumn);
    }
}

} // namespace
} // namespace points_test
