// The blob of a Volpen card (kind 19): no header, the tag, its lines and its points.
// The compile fills VolpenBlobFields from the plant and the restore turns them into rows.
// Layout: image/VolpenBlobLayout.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace dbpush {

struct BoardBuild;
struct BoardRestoreContext;

class VolpenBlob
{
public:
    static std::vector<std::uint8_t> Build(BoardBuild &b);
    // The card's lines from the data behind the tag (at baseOffset in the blob): per line a
    // PROTOCOLS row of TYPE 6, its PARMS_BIND_Elkan row on the line's port and its PARMS_VOLPEN
    // row, whose alarm is the last non-zero point entry of that port (0 when none).
    static void RestoreVolpenBoard(BoardRestoreContext &ctx, std::span<const std::uint8_t> body,
                                   std::size_t baseOffset, int cardId);
};

} // namespace dbpush
