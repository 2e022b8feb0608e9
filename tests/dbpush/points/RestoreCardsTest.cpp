// The rebuild's card look-up, read once from Equipaggiamento: a record's card position to the
// card of its cell, the first card of a place winning, and each card's type.
#include "PointsPlant.h"

#include "dbpush/points/RestoreCards.h"

#include <gtest/gtest.h>

namespace points_test {
namespace {

TEST(RestoreCards, FindsTheCardOfARecordsCellAndPosition)
{
    PointsPlant plant;
    plant.exec("DELETE FROM Equipaggiamento");
    plant.exec("INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, PostoCarta, "
               "idTipoScheda) VALUES (11, 1, 0, 7, 1), (12, 1, 0, 8, 1), (13, 1, 1, 13, 28), "
               "(14, 1, 1, 13, 3), (15, 2, 0, 3, 41), (16, 1, 0, 3, 6)");
    const dbpush::RestoreCards cards(*plant.db);
    struct Case
    {
        int cell, position, card;
    };
    const Case kCases[] = {
        {1, 218, 11}, // subrack 0, slot 7
        {1, 219, 12}, // subrack 0, slot 8
        {1, 20, 13},  // subrack 1, slot 13: the first of two cards there
        {1, 3, 16},   {2, 3, 15},
        {3, 3, 0},    // a cell without cards
        {1, 4, 0},    // a free slot
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(std::to_string(c.cell) + "/" + std::to_string(c.position));
        EXPECT_EQ(cards.cardAt(c.cell, c.position), c.card);
    }
    EXPECT_TRUE(cards.isMixedSection(13));
    EXPECT_TRUE(cards.isMixedSection(15));
    EXPECT_FALSE(cards.isMixedSection(16));
    EXPECT_FALSE(cards.isMixedSection(0));
    EXPECT_EQ(cards.typeOf(16), 6);
    EXPECT_EQ(cards.typeOf(99), 0);
    EXPECT_EQ(cards.firstOfType(1), 11);
    EXPECT_EQ(cards.firstOfType(40), 0);
}

} // namespace
} // namespace points_test
