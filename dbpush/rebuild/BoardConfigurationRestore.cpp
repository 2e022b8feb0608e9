// The board blobs of every cell, through the card-kind table's restores.
#include "dbpush/rebuild/PlantTableRestore.h"

#include "dbpush/boards/BoardRestore.h"
#include "dbpush/boards/BoardRestoreContext.h"
#include "dbpush/boards/CardKinds.h"
#include "dbpush/compiler/CellRecord.h"
#include "dbpush/rebuild/ImageReadBack.h"
#include "platform/db/RowInsert.h"

namespace dbpush {

void PlantTableRestore::RestoreBoards(BoardRestoreContext &ctx)
{
    ctx.osc = m_image.osc;
    ctx.imageVariant = m_image.olderVariant ? image::BoardBlob::kOlder : image::BoardBlob::kCurrent;
    for (std::size_t c = 0; c < m_image.cells.size(); ++c) {
        ctx.cell = static_cast<int>(c + 1);
        BoardRestore::RestoreBoards(ctx, m_image.cells[c], m_image.boardBlobs);
    }
    ctx.cell = 1;
    for (const CpuSlotCard &card : m_cpuSlotCards)
        BoardRestore::RestoreBlobOfCard(ctx, m_image.boardBlobs, card.blob, card.id, card.slot);
}

void PlantTableRestore::StoreCpuSlotCards(BoardRestoreContext &ctx, bool smallRack)
{
    int slot = smallRack ? 3 : 7;
    for (const BoardRestore::UnnamedBlob &blob :
         BoardRestore::UnnamedBlobs(ctx, m_image.cells, m_image.boardBlobs)) {
        const long long id = platform::db::insertRow(m_db, "Equipaggiamento",
                                                     {{"IndiceCella", 1},
                                                      {"IndiceSubtelaio", 0},
                                                      {"PostoCarta", slot},
                                                      {"idTipoScheda", blob.kind->cardType}});
        m_cpuSlotCards.push_back({blob.index, id, slot});
        ++slot;
        long long partner = 0;
        if (blob.kind->partnerType) {
            partner = platform::db::insertRow(m_db, "Equipaggiamento",
                                              {{"IndiceCella", 1},
                                               {"IndiceSubtelaio", 0},
                                               {"PostoCarta", slot},
                                               {"idTipoScheda", blob.kind->partnerType}});
            ++slot;
        }
        StoreEthernetCardRows(m_db, blob.kind->cellKind, static_cast<int>(id),
                              static_cast<int>(partner));
    }
}

} // namespace dbpush
