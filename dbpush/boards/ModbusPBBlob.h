// The blob of a Modbus P/B card (kind 21 "MODP", kind 20 "MODB"): its bytes are
// ModbusDcsBlobLayout's (image/ModbusDcsBlobLayout.h). Build turns the plant rows into
// its fields (lines of TYPE 10, the Modbus line body without DATA_RED), Restore reads the whole
// blob and turns it into rows. Step positions have no Modbus range and are not checked against
// one.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace dbpush {

struct BoardBuild;
struct BoardRestoreContext;

class ModbusPBBlob
{
public:
    static std::vector<std::uint8_t> Build(BoardBuild &b, bool p);
    // Restores the blob data after its 4-byte tag.
    static void Restore(BoardRestoreContext &ctx, std::span<const std::uint8_t> body,
                        std::size_t baseOffset, long long cardId, bool doubleCard);
};

} // namespace dbpush
