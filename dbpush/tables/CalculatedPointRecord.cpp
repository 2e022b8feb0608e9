// The image form of a calculated single point.
#include "dbpush/tables/CalculatedPointRecord.h"

#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

namespace dbpush {

void CalculatedPointRecord::write(platform::ByteWriter &out) const
{
    const std::size_t start = out.pos();
    const auto key16 = static_cast<std::uint16_t>(automationKey);
    out.u32be(automationKey).u8(cell).zeros(2).u16be(key16).zeros(3).u16be(key16).zeros(1);
    out.u16be(pointType).u32be(pointIndex).u8(operatorCode).u8(contributorCount);
    out.u8(timeTagMask[0]).u8(timeTagMask[1]);
    for (std::uint32_t slot : contributors)
        out.u32be(slot);
    if (out.pos() - start != kSize)
        throw platform::Error("calculated point record of wrong size");
}

} // namespace dbpush
