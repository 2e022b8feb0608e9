// The 22 point sections at the end of the IEC 101 and Frenn blobs.
//
// Their records are IecPointSectionLayout's; the sections and their record kinds are listed
// in the .cpp, in blob order.
#pragma once

#include "dbpush/imagefile/IecPointSectionLayout.h"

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
    static constexpr std::uint16_t kSectionCount = IecPointSectionLayout::kSectionCount;

    static void Write(BoardBuild &b, platform::ByteWriter &out);
    static void Restore(BoardRestoreContext &ctx, platform::ByteReader &in, std::uint16_t count);
};

} // namespace dbpush
