// A new plant made from the template loads: the tables the compile reads first all give
// their rows.
#include "TestDatabase.h"

#include "dbpush/tables/CComunications.h"
#include "dbpush/tables/CConfigHWCella.h"
#include "dbpush/tables/CEquipaggiamento.h"
#include "dbpush/tables/CParametriGenerali.h"
#include "dbpush/tables/CParametriIdentificazione.h"
#include "platform/ui/MessageBoxHook.h"
#include "support/Prerequisite.h"

#include <gtest/gtest.h>

#include <vector>

using dbpush::test::TestDatabase;

namespace {

// In the order the load reads them.
TEST(PlantLoad, TheLoadTablesGiveTheirRowsOnANewPlant)
{
    if (!TestDatabase::templateExists())
        SKIP_UNLESS_CI() << "template database not built";
    TestDatabase db = TestDatabase::fromTemplate();
    platform::ui::MessageBoxHook hook;
    dbpush::CParametriGenerali general(db.conn());
    dbpush::CParametriIdentificazione identification(db.conn());
    dbpush::CComunications communications(db.conn());
    dbpush::CConfigHWCella cell;
    std::vector<dbpush::CEquipaggiamento> cards;
    EXPECT_TRUE(general.OpenByKey(-1, 0));
    EXPECT_TRUE(identification.OpenByKey(-1, 0));
    EXPECT_TRUE(communications.OpenByKey(-1, 0));
    EXPECT_TRUE(cell.OpenByKey(db.conn(), 1));
    EXPECT_TRUE(dbpush::CEquipaggiamento::OpenByKey(db.conn(), 1, cards));
    EXPECT_EQ(general.m_NumCelle, 1);
    EXPECT_TRUE(hook.boxes().empty());
}

} // namespace
