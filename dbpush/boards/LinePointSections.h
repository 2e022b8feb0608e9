// The 22 point sections at the end of the IEC 101 and Frenn blobs.
//
// Section: 1 byte code (0-21), BE16 record count, BE32 record bytes, then the records.
// Every record starts with: BE16 line number, BE16 front-end number, BE16 COMM_ADDR,
// BE32 POINT_ADDR, BE16 point number. Then, by record kind:
//   point     (14)  12 NEGATO (single points only), 13 zero
//   double    (22)  12 NEGATO, 14 BE16 TMO_FILT x 1000, 16 BE16 COMM_ADDR, 18 BE32 POINT_ADDR_2
//   counter   (14)  12 BE16 FREEZE_TIME
//   measure   (16)  12 BE16 half span (HI_FS - LOW_FS) / 2, 14 BE16 DATA_RED (0 for set points)
//   unit      (22)  12 BE32 FondoScalaInfUnitTecno, 16 BE32 FondoScalaSupUnitTecno, 20-21 zero
#pragma once

#include <cstdint>

namespace platform {
class ByteReader;
class ByteWriter;
} // namespace platform

namespace dbpush {

struct BoardBuild;
struct BoardRestoreContext;

class LinePointSections
{
public:
    static constexpr std::uint16_t kSectionCount = 22;

    static void Write(BoardBuild &b, platform::ByteWriter &out);
    static void Restore(BoardRestoreContext &ctx, platform::ByteReader &in, std::uint16_t count);
};

} // namespace dbpush
