// The blob of an IEC 1107 meter-reading card (kind 34, tag "1107"): Build fills
// Iec1107BlobFields from the plant (lines of TYPE 18; meters and the counter section only when
// the card has a line) and writes it; Restore reads one and turns it into rows. The layout is
// in image/Iec1107BlobLayout.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace dbpush {

struct BoardBuild;
struct BoardRestoreContext;

class Iec1107Blob
{
public:
    static std::vector<std::uint8_t> Build(BoardBuild &b);
    static void Restore(BoardRestoreContext &ctx, std::span<const std::uint8_t> body,
                        std::size_t baseOffset, int cardId);
};

} // namespace dbpush
