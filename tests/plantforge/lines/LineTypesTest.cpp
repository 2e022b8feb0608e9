// The line forms and the hub's menus follow the catalogue of line types.
#include "plant/Coverage.h"
#include "plant/LineTypes.h"
#include "plantforge/core/MessageCatalogue.h"
#include "plantforge/lines/LineFormRegistry.h"
#include "plantforge/lines/LineForms.h"
#include "plantforge/lines/TFrmConfProtocols.h"

#include <gtest/gtest.h>

#include <algorithm>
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

TEST(LineTypes, TheRegistryOpensAFormForExactlyTheTypesWithOne)
{
    plantforge::LineFormRegistry registry;
    plantforge::registerLineForms(registry);
    const std::vector<int> withForm{1, 2, 3, 4, 5, 6, 8, 9, 14, 15, 16, 17};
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
        if (t.type <= 20) // the message texts end at TYPE 20
            EXPECT_EQ(plantforge::LoadMessage(2000 + t.type), QString::fromLatin1(t.name));
        EXPECT_EQ(plant::FindLineType(t.type), &t);
    }
    EXPECT_EQ(plant::FindLineType(0), nullptr);
    EXPECT_EQ(plant::FindLineType(22), nullptr);
}

} // namespace
