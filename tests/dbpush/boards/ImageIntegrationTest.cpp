// The board compiler inside a whole compile: the image's blob count, size word and blobs.
#include "dbpush/boards/CConfElkan.h"
#include "dbpush/boards/CardKinds.h"
#include "dbpush/compiler/CellRecord.h"
#include "dbpush/compiler/GeneralBlock.h"

#include "dbpush/compiler/CompiledPlant.h"

#include <gtest/gtest.h>

namespace {

using testing_plant::PlantFixture;

dbpush::SectionFactories withBoards()
{
    dbpush::SectionFactories s = testing_plant::ignoringPoints();
    s.boards = [] { return std::make_unique<dbpush::CConfElkan>(); };
    s.cardKinds = dbpush::CardKinds();
    return s;
}

// Offset of the blob size word: general block, one cell record, no point or automation tables.
constexpr std::size_t kSizeWord = dbpush::GeneralBlock::kSize + dbpush::CellRecord::kSize;

struct Case
{
    const char *name;
    bool volpen;
    std::vector<std::uint8_t> blobArea; // size word and blobs
    std::uint16_t count;
    std::uint8_t cellBlock; // card block byte 0 of the Volpen card's cell entry
};

TEST(BoardImage, ImageCarriesTheBlobCountSizeWordAndBlobs)
{
    const Case cases[] = {
        {"no communication card", false, {0x00, 0x00}, 0, 0},
        {"one empty Volpen card",
         true,
         {0x00, 0x1A, 0x00, 0x16, 0x02, 0x20, 0x56, 0x4F, 0x4C, 0x50, 0x02, 0x00, 0x00, 0x64,
          0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x65, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00},
         1,
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlantFixture plant;
        if (c.volpen)
            plant.exec("INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, "
                       "PostoCarta, idTipoScheda) VALUES (10, 1, 0, 3, 19)");
        auto db = testing_plant::compilePlant(plant, withBoards());
        ASSERT_TRUE(db->CompileMessageList().empty()) << testing_plant::messagesOf(*db);
        EXPECT_EQ(c.count, db->generalBlock().u8(dbpush::GeneralBlock::kBoardBlobCount + 1));
        const auto image = db->WriteImage(false);
        ASSERT_GE(image.size(), kSizeWord + c.blobArea.size());
        EXPECT_EQ(c.blobArea, std::vector<std::uint8_t>(image.begin() + kSizeWord,
                                                        image.begin() + kSizeWord +
                                                            static_cast<long>(c.blobArea.size())));
        if (c.volpen) {
            // The card's cell entry points at blob 0.
            const auto &cell = db->cellRecords().at(0);
            EXPECT_EQ(c.cellBlock, cell[178 + 24 * 0]);
        }
    }
}

} // namespace
