// The blobs of the Modbus serial cards ("MDBS" kind 23, "MDBD" kind 24) and of the
// Modbus-over-Ethernet cards ("METH" kind 44, "METD" kind 45).
//
// Build fills ModbusBlobFields from the plant and writes it, Restore reads it and turns it into
// rows. Layout: image/ModbusBlobLayout.h. On a Modbus TCP line the slave is named by
// NUM_SLV instead of SLV_ADDR.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

namespace dbpush {

struct BoardBuild;
struct BoardRestoreContext;

class ModbusBlob
{
public:
    struct PollEntry
    {
        std::uint32_t first = 0, last = 0;
        int function = 0;
        int kind = 0;
        bool operator==(const PollEntry &) const = default;
    };

    // Always a blob, a card without a Modbus line included (no line records).
    static std::optional<std::vector<std::uint8_t>> Build(BoardBuild &b, bool ethernet,
                                                          bool doubleCard);
    // Restores the blob data after its 18 bytes of header and tag.
    static void Restore(BoardRestoreContext &ctx, std::span<const std::uint8_t> body,
                        std::size_t baseOffset, int cardId, bool ethernet, bool doubleCard);

    // Appends the entries of one function code over a slave's registers (register -> point
    // kind): a new entry starts where the kind changes or where the span would reach 512
    // registers (function codes 1, 2, 5) or 32 (3, 4, 6); other codes give one per register.
    static void BuildPollEntries(const std::map<std::uint32_t, int> &registers, int function,
                                 std::vector<PollEntry> &entries);
};

} // namespace dbpush
