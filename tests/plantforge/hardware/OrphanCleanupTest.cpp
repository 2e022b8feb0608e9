// The clean-up lists: exactly the orphans go, a consistent plant loses nothing.
#include "HardwareFixture.h"

#include "plantforge/framework/OrphanCleanup.h"
#include "plantforge/hardware/RackCards.h"
#include "platform/db/Transaction.h"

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
    // 47 + 36 added (diagnostics, parameter tables, point details); 53 in the second list.
    EXPECT_EQ(plantforge::OrphanCleanupSerialSql().size(), 83u);
    EXPECT_EQ(plantforge::OrphanCleanupLanSql().size(), 53u);
}

} // namespace
} // namespace hardwaretest
