// The board blobs of every cell, through the card-kind table's restores.
#include "dbpush/rebuild/PlantTableRestore.h"

#include "dbpush/boards/BoardRestore.h"
#include "dbpush/boards/BoardRestoreContext.h"
#include "dbpush/rebuild/ImageReadBack.h"

namespace dbpush {

void PlantTableRestore::RestoreBoards(BoardRestoreContext &ctx)
{
    ctx.osc = m_image.osc;
    ctx.imageVariant = m_image.olderVariant ? image::BoardBlob::kOlder : image::BoardBlob::kCurrent;
    for (std::size_t c = 0; c < m_image.cells.size(); ++c) {
        ctx.cell = static_cast<int>(c + 1);
        BoardRestore::RestoreBoards(ctx, m_image.cells[c], m_image.boardBlobs);
    }
}

} // namespace dbpush
