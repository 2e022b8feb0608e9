// The line section of the IEC 101, Frenn and IEC 103 blobs: one 266-byte record per line
// (IecLineRecordLayout), filled from the plant and restored into rows.
#pragma once

#include "image/IecLineRecordLayout.h"

#include <cstdint>
#include <span>
#include <vector>

namespace platform {
class ByteReader;
class ByteWriter;
} // namespace platform

namespace dbpush {

struct BoardBuild;
struct BoardRestoreContext;

class IecLineSection
{
public:
    static constexpr std::uint16_t kRecordSize = image::IecLineRecordLayout::kSize;

    // The records of the card's lines, numbered from 1: its serial 101 lines, and on a Frenn
    // card its IEC 104 lines after them.
    static std::vector<image::IecLineRecordFields> Lines101(BoardBuild &b, bool doubleCard);
    static std::vector<image::IecLineRecordFields> LinesFrenn(BoardBuild &b, bool doubleCard);
    static std::vector<image::IecLineRecordFields> Lines103(BoardBuild &b, bool doubleCard);

    // Restore the records: 101 and 104 lines by their kind (others are passed over), or every
    // record as a 103 line.
    static void RestoreLines(BoardRestoreContext &ctx,
                             std::span<const image::IecLineRecordFields> lines, int cardId,
                             bool iec103);
};

} // namespace dbpush
