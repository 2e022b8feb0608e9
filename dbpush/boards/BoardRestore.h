// The rebuild's way into the board restores: the blobs named by a cell record and the
// oscillography records at the end of an image. A blob that does not hold together is rolled
// back and reported in ctx.messages, and in ctx.unrestored with whatever else leaves part of a
// board out of the plant (which ends the rebuild); database errors end the rebuild.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace dbpush {

struct BoardRestoreContext;

class BoardRestore
{
public:
    // Reads the oscillography records (before any blob is restored); false with a message
    // when they do not hold together.
    static bool ReadOscDescriptions(BoardRestoreContext &ctx, std::span<const std::uint8_t> records,
                                    std::uint32_t count);
    // cellRecord: one 2194-byte cell record; blobArea: the framed blobs after the image's
    // 16-bit size word.
    static void RestoreBoards(BoardRestoreContext &ctx, std::span<const std::uint8_t> cellRecord,
                              std::span<const std::uint8_t> blobArea);
    // One blob's data (after its frame) for the card at the image position code.
    static void RestoreBoardBlob(BoardRestoreContext &ctx, std::span<const std::uint8_t> data,
                                 int position);

    // The blobs that no entry of any cell record names, one text each, in blob-area order: the
    // image puts their cards in no slot, so the rebuild cannot place them.
    static std::vector<std::string> UnnamedBlobs(std::span<const std::vector<std::uint8_t>> cells,
                                                 std::span<const std::uint8_t> blobArea);
};

} // namespace dbpush
