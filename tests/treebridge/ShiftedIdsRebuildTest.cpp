// A configuration whose point IDs are not its point indexes, converted and rebuilt as Convert
// XML does it: every reference between its points comes back pointing at the same point.
#include "ConversionFixture.h"
#include "ShiftedIdsConfiguration.h"

#include "support/Xml2BinWithoutIdent.h"
#include "treebridge/Exports.h"

#include "dbpush/rebuild/PlantRebuild.h"
#include "support/RowTexts.h"
#include "support/TemplateCopy.h"

namespace {

using namespace treebridge_test;

class ShiftedIdsRebuildTest : public ConversionFixture
{
protected:
    support::TemplateCopy plant;
};

TEST_F(ShiftedIdsRebuildTest, EveryReferenceNamesTheSamePointInTheRebuiltPlant)
{
    ASSERT_EQ(support::xml2BinAlsoWithoutIdent(writeXml(ShiftedIdsConfiguration()).c_str()), 1)
        << ::testing::PrintToString(notices);
    EXPECT_EQ(notices, std::vector<std::string>{});
    std::string log;
    std::vector<std::string> notRestored;
    ASSERT_EQ(dbpush::RebuildPlantFromImage(plant.db(), (folder / "provaupl.bin").string(), {},
                                            [&log](const std::string &l) { log += l + '\n'; },
                                            &notRestored),
              0)
        << log;
    EXPECT_EQ(notRestored, std::vector<std::string>{});
    for (const RebuiltReference &r : ShiftedIdsReferences())
        EXPECT_EQ(support::rowTexts(plant.db(), r.sql), r.rows) << r.what;
}

} // namespace
