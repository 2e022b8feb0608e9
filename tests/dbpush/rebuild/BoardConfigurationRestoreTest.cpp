// The board blobs of every cell, each looked up among its own cell's cards.
#include "RestoreFixture.h"

#include "dbpush/boards/BoardRestoreContext.h"

using namespace rebuild_test;

namespace {

// A cell record whose first card entry is a communication card (kind 5) at position 3 with the
// blob index.
Bytes cellWithBoard(std::uint8_t blob)
{
    Bytes rec(2194, 0);
    rec[8] = 0;
    rec[9] = 84;
    rec[10] = 5;
    rec[11] = 3;
    for (std::size_t n = 0; n < 84; ++n)
        rec[178 + 24 * n] = 0xFF;
    rec[178] = blob;
    return rec;
}

} // namespace

TEST(BoardConfigurationRestore, EveryCellsBoardsAreLookedUpOnTheirOwnCell)
{
    RestoreFixture f;
    // Only cell 2 has a card at subrack 0, slot 3.
    f.db.execute("INSERT INTO Equipaggiamento (IndiceCella, IndiceSubtelaio, PostoCarta, "
                 "idTipoScheda) VALUES (2, 0, 3, 18)");
    f.image.cells = {cellWithBoard(0), cellWithBoard(1), cellWithBoard(7)};
    // Two blobs with a tag no card kind has: length, byte sum, data.
    platform::ByteWriter w;
    for (const char *tag : {"ZZZ1", "ZZZ2"})
        w.u16be(4).u16be(0).fixedText(tag, 4);
    f.image.boardBlobs = w.take();
    dbpush::BoardRestoreContext ctx{f.db};
    f.restore().RestoreBoards(ctx);
    ASSERT_EQ(ctx.messages.size(), 3u);
    EXPECT_NE(ctx.messages[0].find("no card at image position 3"), std::string::npos)
        << ctx.messages[0];
    EXPECT_NE(ctx.messages[1].find("unknown tag \"ZZZ2\""), std::string::npos) << ctx.messages[1];
    EXPECT_NE(ctx.messages[2].find("names board blob 7"), std::string::npos) << ctx.messages[2];
    EXPECT_EQ(f.rows("SELECT idTipoScheda FROM Equipaggiamento WHERE IndiceCella = 2"),
              (std::vector<std::string>{"18"}));
}
