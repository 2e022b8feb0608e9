// Every point kind's sources against the template: each SQL prepares and runs, and its rows
// have the key, time-tag and variant columns the frame reads and every column the kind's
// encoder asks for. A misnamed column would otherwise show only in a plant that has rows of
// that source.
#include "PointsPlant.h"

#include "dbpush/points/CommandFrame.h"
#include "dbpush/points/CommandPointCompiler.h"
#include "dbpush/points/MonitorPointCompiler.h"
#include "dbpush/tables/PlantRow.h"
#include "platform/core/Error.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace dbpush {
// A kind by its table in failure messages.
void PrintTo(const PointKind &kind, std::ostream *os)
{
    *os << kind.table;
}
} // namespace dbpush

namespace points_test {
namespace {

std::string upper(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// One source as both frames see it.
struct Source
{
    std::string sql;
    std::vector<std::string> frameColumns;
    std::function<void(const dbpush::PlantRow &)> encode;
};

// The values every column of the fake rows takes, one row each, so that the encoders' value
// branches (origin, type, null) are walked more than one way.
const char *const kRowValues[] = {"NULL", "0", "1", "-1", "2", "3"};

class SourceColumnsTest : public ::testing::TestWithParam<dbpush::PointKind>
{
protected:
    // Runs the source's SQL and checks its columns; returns them (upper case).
    std::set<std::string> checkSql(const Source &s)
    {
        std::set<std::string> columns;
        platform::db::Recordset &rs = ctx.sourceRows(s.sql);
        for (int i = 0; i < rs.fieldCount(); ++i)
            columns.insert(upper(rs.fieldName(i)));
        for (; !rs.eof(); rs.moveNext()) {
        }
        ctx.releaseRowsOf(s.sql);
        EXPECT_FALSE(columns.empty());
        for (const std::string &c : s.frameColumns)
            EXPECT_TRUE(columns.count(upper(c))) << "no column " << c;
        return columns;
    }

    // Runs the encoder on rows of the source's own columns; every name it asks for must be one
    // of them.
    void checkEncoder(const Source &s, const std::set<std::string> &columns)
    {
        for (const char *v : kRowValues) {
            SCOPED_TRACE(std::string("every column ") + v);
            std::string sql;
            for (const std::string &c : columns)
                sql += (sql.empty() ? "SELECT " : ", ") + std::string(v) + " AS \"" + c + "\"";
            platform::db::Statement row = plant.db->prepare(sql);
            ASSERT_TRUE(row.step());
            dbpush::PlantRow plantRow(row);
            std::vector<std::string> asked;
            plantRow.recordNamesInto(&asked);
            bool missingColumn = false;
            try {
                s.encode(plantRow);
            } catch (const platform::DbError &) {
                missingColumn = true;
            } catch (const std::exception &) {
                // A value the encoder refuses; the names asked before it still count.
            }
            EXPECT_FALSE(asked.empty());
            std::set<std::string> missing;
            for (const std::string &name : asked)
                if (!columns.count(upper(name)))
                    missing.insert(upper(name));
            EXPECT_EQ(missing, std::set<std::string>{});
            EXPECT_FALSE(missingColumn);
        }
    }

    PointsPlant plant;
    dbpush::MonitorCompileContext ctx{*plant.db,     plant.maps,   plant.problems, plant.registry,
                                      plant.automation, plant.ending, {}};
};

TEST_P(SourceColumnsTest, EverySourceHasTheColumnsItsKindReads)
{
    const dbpush::PointKind &kind = GetParam();
    plant.loadMaps();
    std::vector<Source> sources;
    std::unique_ptr<dbpush::MonitorPointCompiler> monitor;
    std::unique_ptr<dbpush::CommandPointCompiler> command;
    dbpush::CommandCompileState state;
    dbpush::CommandCompileContext cctx{ctx, state, {}};
    if (kind.commandCompiler) {
        command = kind.commandCompiler(*plant.db);
        cctx.load();
        for (dbpush::CommandSource &s : command->Sources(cctx)) {
            std::vector<std::string> frame{s.idColumn};
            for (const std::string &c : {s.wttColumn, command->kind().variantColumn})
                if (!c.empty())
                    frame.push_back(c);
            sources.push_back({s.sql, frame, [encode = s.encode](const dbpush::PlantRow &row) {
                                   dbpush::CommandEntry entry;
                                   entry.pointId = 1;
                                   entry.pointNumber = 1;
                                   encode(row, entry);
                               }});
        }
    } else {
        monitor = kind.compiler(*plant.db);
        for (dbpush::PointSource &s : monitor->Sources(ctx)) {
            std::vector<std::string> frame{s.idColumn};
            if (!s.wttColumn.empty())
                frame.push_back(s.wttColumn);
            sources.push_back({s.sql, frame, [encode = s.encode](const dbpush::PlantRow &row) {
                                   dbpush::KeyedPointRecord entry;
                                   entry.pointId = 1;
                                   entry.pointNumber = 1;
                                   encode(row, entry);
                               }});
        }
    }
    ASSERT_FALSE(sources.empty());
    for (const Source &s : sources) {
        SCOPED_TRACE(s.sql);
        const std::set<std::string> columns = checkSql(s);
        if (!columns.empty())
            checkEncoder(s, columns);
    }
}

INSTANTIATE_TEST_SUITE_P(PointKinds, SourceColumnsTest,
                         ::testing::ValuesIn(dbpush::PointKinds().begin(),
                                             dbpush::PointKinds().end()),
                         [](const ::testing::TestParamInfo<dbpush::PointKind> &info) {
                             return std::string(info.param.table) + "_" +
                                    std::to_string(info.param.typeCode);
                         });

} // namespace
} // namespace points_test
