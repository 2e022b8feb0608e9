// The image form of a calculated single point.
#include "dbpush/points/CalculatedPointRecord.h"

#include "platform/bytes/ByteReader.h"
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

CalculatedPointRecord CalculatedPointRecord::read(std::span<const std::uint8_t> record)
{
    platform::ByteReader in(record);
    CalculatedPointRecord r;
    r.automationKey = in.u32be("AutomationKey");
    r.cell = in.u8("Cell");
    in.skip(2, "Spare");
    in.skip(2, "AutomationKey16");
    in.skip(3, "Spare");
    in.skip(2, "AutomationKey16");
    in.skip(1, "Spare");
    r.pointType = in.u16be("PointType");
    r.pointIndex = in.u32be("PointIndex");
    r.operatorCode = in.u8("Operator");
    r.contributorCount = in.u8("Contributors");
    r.timeTagMask[0] = in.u8("TimeTags");
    r.timeTagMask[1] = in.u8("TimeTags");
    for (std::uint32_t &slot : r.contributors)
        slot = in.u32be("Contributor");
    in.expectEnd("CalculatedPointRecord");
    return r;
}

} // namespace dbpush
