// The line section of the IEC 101, Frenn and IEC 103 blobs: one 266-byte record per line
// (IecLineRecordLayout), filled from the plant and restored into rows.
#pragma once

#include "dbpush/imagefile/IecLineRecordLayout.h"

#include <cstdint>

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
    static constexpr std::uint16_t kRecordSize = IecLineRecordLayout::kSize;

    // Each appends the card's lines and returns their number.
    static std::uint16_t WriteLines101(BoardBuild &b, platform::ByteWriter &out, bool doubleCard);
    static std::uint16_t WriteLinesFrenn(BoardBuild &b, platform::ByteWriter &out, bool doubleCard);
    static std::uint16_t WriteLines103(BoardBuild &b, platform::ByteWriter &out, bool doubleCard);

    // Restore count records: 101 and 104 lines by their kind, or every record as a 103 line.
    static void RestoreLines(BoardRestoreContext &ctx, platform::ByteReader &in, int cardId,
                             std::uint16_t count, bool iec103);
};

} // namespace dbpush
