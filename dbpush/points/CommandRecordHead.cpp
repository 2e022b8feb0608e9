#include "dbpush/points/CommandRecordHead.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

#include <algorithm>

namespace dbpush {

void CommandRecordHead::write(platform::ByteWriter &out, std::size_t specificWidth) const
{
    if (specific.size() > specificWidth)
        throw platform::Error("command origin fields of " + std::to_string(specific.size()) +
                              " bytes in a field of " + std::to_string(specificWidth));
    out.u32be(pointNumber).u8(cell).fixedText(description, kDescriptionWidth).u8(origin);
    out.bytes(specific).zeros(specificWidth - specific.size()).bytes(treatment);
}

CommandRecordHead CommandRecordHead::read(platform::ByteReader &in, std::size_t specificWidth)
{
    CommandRecordHead h;
    h.pointNumber = in.u32be("PointNumber");
    h.cell = in.u8("IndiceCella");
    h.description = in.fixedText(kDescriptionWidth - 1, "Descrizione");
    in.skip(1, "Descrizione");
    h.origin = in.u8("Origin");
    h.specific = in.bytes(specificWidth, "OriginFields");
    const auto treatment = in.bytes(h.treatment.size(), "Treatment");
    std::copy(treatment.begin(), treatment.end(), h.treatment.begin());
    return h;
}

std::uint32_t CommandRecordHead::word(int i) const
{
    platform::ByteReader r(treatment);
    r.skip(static_cast<std::size_t>(i) * 4, "Treatment");
    return r.u32be("Treatment");
}

void EndingBlock::write(platform::ByteWriter &out) const
{
    out.u8(kind).u16be(point).u8(parameter).u16be(value);
}

EndingBlock EndingBlock::read(platform::ByteReader &in, const char *field)
{
    EndingBlock b;
    b.kind = in.u8(field);
    b.point = in.u16be(field);
    b.parameter = in.u8(field);
    b.value = in.u16be(field);
    return b;
}

} // namespace dbpush
