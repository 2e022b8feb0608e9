// The blob of an IEC 103 card ("I103", kind 33; "103M", kind 35): Build fills its fields
// (Iec103BlobFields) from the plant and writes them, Restore reads them and turns them into
// rows. Layout: image/Iec103BlobLayout.h.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace dbpush {

struct BoardBuild;
struct BoardRestoreContext;

class Iec103Blob
{
public:
    static std::vector<std::uint8_t> Build(BoardBuild &b, bool doubleCard);
    // Restores the blob data after its 18 bytes of header and tag.
    static void Restore(BoardRestoreContext &ctx, std::span<const std::uint8_t> body,
                        std::size_t baseOffset, int cardId, bool doubleCard);
};

} // namespace dbpush
