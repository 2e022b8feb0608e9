// The line forms and the hub's menus follow the catalogue of line types.
#include "plant/Coverage.h"
#include "plant/LineTypes.h"
#include "plant/PointKinds.h"
#include "plantforge/core/MessageCatalogue.h"
#include "plantforge/lines/LineFormRegistry.h"
#include "plantforge/lines/HubClosePass.h"
#include "plantforge/lines/LineForms.h"
#include "plantforge/lines/SerialPointTables.h"
#include "plantforge/lines/TFrmConfProtocols.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

TEST(LineTypes, EveryCatalogueFormHasOneFormRow)
{
    std::vector<int> forms;
    for (const plant::LineType &t : plant::kLineTypes)
        if (t.form != plant::LineForm::None)
            forms.push_back(static_cast<int>(t.form));
    const plant::Coverage c = plant::CompareCodes(forms, plantforge::LineFormCodes());
    EXPECT_EQ(c.withoutProgramRow, std::vector<int>{});
    EXPECT_EQ(c.withoutCatalogueRow, std::vector<int>{});
    EXPECT_EQ(c.twice, std::vector<int>{});
}

TEST(SerialPointTables, EverySerialTableOfTheCatalogueHasItsRowOfTheSameKind)
{
    std::map<std::string, int> kindOf;
    for (const plantforge::SerialPointTable &t : plantforge::SerialPointTables()) {
        SCOPED_TRACE(t.table);
        EXPECT_TRUE(kindOf.emplace(t.table, t.kind).second) << "twice";
        EXPECT_NE(plant::FindPointKind(t.kind), nullptr);
    }
    for (const plant::PointKind &k : plant::kPointKinds)
        for (const char *table : k.detailTablesOf(plant::Source::Serial)) {
            SCOPED_TRACE(table);
            ASSERT_TRUE(kindOf.contains(table));
            EXPECT_EQ(kindOf[table], k.code);
        }
    // The hub's close pass moves the points of these, in this order (by hand from its list
    // before it read the rows).
    const std::vector<std::string> hub = {
        "BRIX_C_BO",   "BRIX_C_DC",   "BRIX_C_RC",   "BRIX_C_SC",   "BRIX_C_SE",
        "BRIX_M_BO",   "BRIX_M_DP",   "BRIX_M_IT",   "BRIX_M_ME",   "BRIX_M_SP",
        "BRIX_M_ST",   "MARLUX_M_IT", "MARLUX_M_ME", "MARLUX_M_SP", "MARLUX_M_DP",
        "MARLUX_C_DC", "MARLUX_C_SC", "MARLUX_C_SE", "TI_1_103",    "EPE_103",
        "BO_103",      "ME_I_103",    "ME_II_103",   "ME_NC_103",   "TABELLA_ALLIND_BRIX"};
    const auto &tables = plantforge::HubClosePass::PointTables();
    EXPECT_EQ(std::vector<std::string>(tables.begin(), tables.end()), hub);
}

TEST(LineTypes, TheRegistryOpensAFormForExactlyTheTypesWithOne)
{
    plantforge::LineFormRegistry registry;
    plantforge::registerLineForms(registry);
    const std::vector<int> withForm{1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
    for (int type = 0; type <= 22; ++type) {
        SCOPED_TRACE(type);
        const bool expected = std::find(withForm.begin(), withForm.end(), type) != withForm.end();
        EXPECT_EQ(registry.find(type) != nullptr, expected);
    }
    EXPECT_EQ(plantforge::TFrmConfProtocols::KnownLineTypes(),
              (std::vector<int>{1, 2, 3, 11, 12, 15, 17}));
}

TEST(LineTypes, NamesAreTheLineListsTexts)
{
    for (const plant::LineType &t : plant::kLineTypes) {
        SCOPED_TRACE(t.type);
        // The message texts end at TYPE 20.
        if (t.type <= 20) {
            EXPECT_EQ(plantforge::LoadMessage(2000 + t.type), QString::fromLatin1(t.name));
        }
        EXPECT_EQ(plant::FindLineType(t.type), &t);
    }
    EXPECT_EQ(plant::FindLineType(0), nullptr);
    EXPECT_EQ(plant::FindLineType(22), nullptr);
}

} // namespace
