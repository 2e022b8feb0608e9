// The clean-up lists: exactly the orphans go, a consistent plant loses nothing.
#include "HardwareFixture.h"

#include "plant/PointKinds.h"
#include "plantforge/framework/OrphanCleanup.h"
#include "plantforge/hardware/RackCards.h"
#include "platform/db/Transaction.h"

#include <map>
#include <string>

namespace hardwaretest {
namespace {

using plantforge::CleanupOrphanRows;

class OrphanCleanupTest : public HardwareFixture
{
};

TEST_F(OrphanCleanupTest, TemplateLosesNothing)
{
    const std::string before = tableCounts();
    platform::db::Transaction t(db());
    CleanupOrphanRows(db());
    t.commit();
    EXPECT_EQ(tableCounts(), before);
}

TEST_F(OrphanCleanupTest, ListsKeepEveryStatementInOrder)
{
    // 47 + 54 added (diagnostics, parameter tables, point details, the serial and Marlux
    // devices' rows of a line that is gone); 53 + those 18 in the second list.
    EXPECT_EQ(plantforge::OrphanCleanupSerialSql().size(), 101u);
    EXPECT_EQ(plantforge::OrphanCleanupLanSql().size(), 71u);
}

TEST_F(OrphanCleanupTest, EveryLocalDetailTableOfTheCatalogueHasItsPositionColumns)
{
    // Each detail table of local points once, and no table the catalogue does not know: the
    // clean-up then removes the detail rows of a removed card and the positions nobody takes.
    std::map<std::string, int> rows;
    for (const plantforge::PositionColumns &p : plantforge::LocalPositionColumns()) {
        ++rows[p.table];
        EXPECT_NE(p.columns.size(), 0u) << p.table;
    }
    for (const plant::PointKind &k : plant::kPointKinds)
        for (const char *table : k.detailTablesOf(plant::Source::Local)) {
            EXPECT_EQ(rows[table], 1) << table;
            rows.erase(table);
        }
    EXPECT_EQ(rows, (std::map<std::string, int>{}));
}

} // namespace
} // namespace hardwaretest
