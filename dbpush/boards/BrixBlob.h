// The blob of a BRIX card (kind 5): plant rows to the fields of BrixBlobLayout (its bytes are
// laid out there) and back.
//
// Line kinds by TYPE: 4 -> 1 BRIX master, 5 -> 2 BRAX slave, 8 -> 3 BRAX master, 9 -> 4 BRIX
// slave. Slaves on lines of TYPE 4 and 8 carry the BRIX body: their SLAVE_ADDR (when 1..63,
// else 254) and the register ranges of their points, ascending, of kind 1 single and double
// points (span below 440), 2 measurements and step positions (55), 3 counters (39), at most
// 20. Point records: NEGATO of single and double points, TMO_FILT x 1000, half span
// (HI_FS - LOW_FS) / 2 and mid value (HI_FS + LOW_FS) / 2 of measurements and set points.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace dbpush {

struct BoardBuild;
struct BoardRestoreContext;

class BrixBlob
{
public:
    static std::vector<std::uint8_t> Build(BoardBuild &b);
    // Restores the blob data after its 4-byte tag.
    static void Restore(BoardRestoreContext &ctx, std::span<const std::uint8_t> body,
                        std::size_t baseOffset, long long cardId);
};

} // namespace dbpush
