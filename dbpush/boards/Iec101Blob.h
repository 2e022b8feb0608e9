// The blobs of the IEC 101 cards ("I101", "101M") and of the Frenn cards ("FRNE", "FRNM"):
// plant rows -> Iec101BlobFields -> bytes, and back. Layout: image/Iec101BlobLayout.h.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace dbpush {

struct BoardBuild;
struct BoardRestoreContext;

class Iec101Blob
{
public:
    static std::vector<std::uint8_t> Build(BoardBuild &b, bool frenn, bool doubleCard);
    // Restores the blob data after its 18 bytes of header and tag.
    static void Restore(BoardRestoreContext &ctx, std::span<const std::uint8_t> body,
                        std::size_t baseOffset, int cardId, bool frenn, bool doubleCard);
};

} // namespace dbpush
