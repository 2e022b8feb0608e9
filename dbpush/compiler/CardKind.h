// One kind of communication card as the image and the plant know it: a row of the card-kind
// table (dbpush/boards/CardKinds.cpp). The board compile takes the blob builder from it, the
// cell record the card's kind byte, the rebuild the blob's tag and its restore.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace dbpush {

struct BoardBuild;
struct BoardRestoreContext;

// The blob of one card; none when the card has nothing to configure.
using BoardBlobBuilder = std::optional<std::vector<std::uint8_t>> (*)(BoardBuild &);
// Restores a blob's data after its header and tag (at baseOffset in the blob) onto the card.
using BoardBlobRestore = void (*)(BoardRestoreContext &, std::span<const std::uint8_t> body,
                                  std::size_t baseOffset, int cardId);

struct CardKind
{
    int cardType;          // idTipoScheda
    std::uint8_t cellKind; // the card's kind byte in the cell record
    const char *blobTag;   // the 4-character tag of its blob; null: none read back
    int partnerType;       // a double card: the kind of the card in the next slot; 0 none
    // The blob builder; null while this build has none (such a card is refused).
    BoardBlobBuilder build;
    // The restore of its blob; null while this build has none (the blob is reported).
    BoardBlobRestore restore;
};

// The row of a card type; null for a card without a blob (an I/O card, a CPU).
const CardKind *FindCardKind(std::span<const CardKind> kinds, int cardType);

} // namespace dbpush
