// The blob of a Volpen card (kind 19): no header, the tag, its lines and its points.
//
// OFFSET          SIZE   FIELD
//    0             4     "VOLP"
//    4             2     0x02 0x00 (2, little-endian)
//    6             8     line section head: BE16 code 100, BE16 byte length, BE16 entry
//                        size 16, BE16 count
//   14            16 n   line entries: BE16 LINE_Elkan, BAUD, PARITY, SER_TYPE, VOLPEN_ADDR,
//                        TMO_SEND, TMO_POLL, SEND_SEQ_TOUT
//   14 + 16 n      8     point section head: code 101, byte length, entry size 4, count
//   22 + 16 n      4 m   point entries: BE16 LINE_Elkan, BE16 point number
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
