// The card-kind table: one row per card type and per blob tag, and the cell-record kind bytes
// the rebuild reads back as boards or fault recorders.
#include "dbpush/boards/CardKinds.h"
#include "plant/CardKinds.h"
#include "plant/Coverage.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

TEST(CardKinds, EachCardTypeAndEachTagHasOneRow)
{
    std::set<int> types;
    std::set<std::string> tags;
    for (const dbpush::CardKind &kind : dbpush::CardKinds()) {
        SCOPED_TRACE(kind.cardType);
        EXPECT_TRUE(types.insert(kind.cardType).second);
        EXPECT_EQ(dbpush::FindCardKind(dbpush::CardKinds(), kind.cardType), &kind);
        if (kind.blobTag) {
            EXPECT_EQ(std::string(kind.blobTag).size(), 4u);
            EXPECT_TRUE(tags.insert(kind.blobTag).second);
            EXPECT_EQ(dbpush::CardKindOfTag(kind.blobTag), &kind);
        }
        // A restore without a tag could never be reached from an image.
        if (kind.restore) {
            EXPECT_NE(kind.blobTag, nullptr);
        }
    }
    EXPECT_EQ(dbpush::CardKindOfTag("XXXX"), nullptr);
    // I/O cards and the second card of a double card have no row.
    for (int type : {6, 8, 9, 13, 17, 30, 32, 36})
        EXPECT_EQ(dbpush::FindCardKind(dbpush::CardKinds(), type), nullptr) << type;
}

TEST(CardKinds, KindBytesAreTheOnesTheRebuildReadsBack)
{
    // 5, 18, 22, 24: board blobs restored by tag; 19, 20: fault-recorder blobs.
    const std::set<int> boards{5, 18, 22, 24}, recorders{19, 20};
    for (const dbpush::CardKind &kind : dbpush::CardKinds()) {
        SCOPED_TRACE(kind.cardType);
        if (kind.blobTag)
            EXPECT_TRUE(boards.count(kind.cellKind));
        else
            EXPECT_TRUE(boards.count(kind.cellKind) || recorders.count(kind.cellKind));
    }
}

TEST(CardKinds, DbpushHasARowForEachBlobCardOfTheCatalogue)
{
    std::vector<int> blobCards;
    for (const plant::CardKind &k : plant::kCardKinds)
        if (k.blob)
            blobCards.push_back(k.type);
    const plant::Coverage c = plant::CompareCodes(blobCards, dbpush::CardKindProgramTypes());
    EXPECT_EQ(c.withoutProgramRow, std::vector<int>{});
    EXPECT_EQ(c.withoutCatalogueRow, std::vector<int>{});
    EXPECT_EQ(c.twice, std::vector<int>{});
}

} // namespace
