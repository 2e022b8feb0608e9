// The blob of a fault-recorder card (kinds 38 and 39): plant rows into the fields of its
// layout (image/FaultRecorderBlobLayout.h) and back.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace dbpush {

struct BoardBuild;
struct BoardRestoreContext;

class FaultRecorderBlob
{
public:
    static std::vector<std::uint8_t> Build(BoardBuild &b);
    // cardCode is the cell record's kind: 19 for kind 38, 20 for kind 39.
    static void Restore(BoardRestoreContext &ctx, std::span<const std::uint8_t> data, int position,
                        int cardCode);
};

} // namespace dbpush
