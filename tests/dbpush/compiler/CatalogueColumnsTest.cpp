// dbpush's own columns of the catalogue's card kinds and line types cover the catalogue: a kind
// byte of a cell's card restores as a card the catalogue knows, and every centre-line type has
// its record kind.
#include "dbpush/compiler/CellRecord.h"
#include "dbpush/compiler/LineRecords.h"
#include "plant/CardKinds.h"
#include "plant/Coverage.h"
#include "plant/LineTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

bool SomeCardHasKindByte(int kindByte)
{
    return std::any_of(std::begin(plant::kCardKinds), std::end(plant::kCardKinds),
                       [&](const plant::CardKind &k) { return k.cellKind == kindByte; });
}

TEST(CatalogueColumns, EveryKindByteOfACellsCardRestoresAsACatalogueCard)
{
    for (const plant::CardKind &k : plant::kCardKinds) {
        // The power supply and the GPS receiver are no cards of a cell; the Velmar byte is told
        // apart by the card block.
        if (k.type >= 2000 || k.cellKind == 8)
            continue;
        SCOPED_TRACE(k.type);
        int type = k.cellKind;
        for (const dbpush::RestoredCardKind &r : dbpush::RestoredCardKinds())
            if (r.kindByte == k.cellKind)
                type = r.type;
        EXPECT_NE(plant::FindCardKind(type), nullptr) << "kind byte " << int(k.cellKind);
    }
    std::set<int> bytes;
    for (const dbpush::RestoredCardKind &r : dbpush::RestoredCardKinds()) {
        SCOPED_TRACE(int(r.kindByte));
        EXPECT_TRUE(bytes.insert(r.kindByte).second);
        EXPECT_TRUE(SomeCardHasKindByte(r.kindByte));
        EXPECT_NE(plant::FindCardKind(r.type), nullptr);
        if (r.nextSlotType != 0) {
            EXPECT_NE(plant::FindCardKind(r.nextSlotType), nullptr);
        }
    }
}

TEST(CatalogueColumns, TheBackupHalvesAreThePartnersWithoutAPlaceOfTheirOwn)
{
    // The diagnostic points of these cards sit on the slot before (the list the single points'
    // compile named).
    std::vector<int> halves;
    for (const plant::CardKind &k : plant::kCardKinds)
        if (plant::IsBackupHalf(k.type))
            halves.push_back(k.type);
    EXPECT_EQ(halves, (std::vector<int>{22, 30, 32, 36}));
}

TEST(CatalogueColumns, EveryCentreLineTypeHasItsRecordKind)
{
    std::vector<int> catalogue, program;
    for (const plant::LineType &t : plant::kLineTypes)
        if (t.form == plant::LineForm::Iec101Slave || t.form == plant::LineForm::Iec104Slave ||
            t.form == plant::LineForm::Iec104Gprs)
            catalogue.push_back(t.type);
    std::set<int> kinds;
    for (const dbpush::CentreLineKind &k : dbpush::CentreLineKinds()) {
        program.push_back(k.type);
        EXPECT_TRUE(kinds.insert(k.recordKind).second) << k.table;
    }
    const plant::Coverage c = plant::CompareCodes(catalogue, program);
    EXPECT_EQ(c.withoutProgramRow, std::vector<int>{});
    EXPECT_EQ(c.withoutCatalogueRow, std::vector<int>{});
    EXPECT_EQ(c.twice, std::vector<int>{});
}

} // namespace
