#include "dbpush/points/PointRecordHead.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

#include <algorithm>
#include <string>

namespace dbpush {

void PointRecordHead::write(platform::ByteWriter &out) const
{
    out.u32be(pointNumber).u8(group).u8(cell).fixedText(description, kDescriptionWidth);
    out.u8(origin).bytes(specific).bytes(treatment);
}

PointRecordHead PointRecordHead::read(platform::ByteReader &in, std::size_t specificWidth)
{
    PointRecordHead h;
    h.pointNumber = in.u32be("PointNumber");
    h.group = in.u8("Gruppo");
    h.cell = in.u8("IndiceCella");
    h.description = in.fixedText(kDescriptionWidth - 1, "Descrizione");
    in.skip(1, "Descrizione");
    h.origin = in.u8("Origin");
    h.specific = in.bytes(specificWidth, "OriginFields");
    const auto treatment = in.bytes(h.treatment.size(), "Treatment");
    std::copy(treatment.begin(), treatment.end(), h.treatment.begin());
    return h;
}

std::uint32_t PointRecordHead::word(int i) const
{
    platform::ByteReader r(treatment);
    r.skip(static_cast<std::size_t>(i) * 4, "Treatment");
    return r.u32be("Treatment");
}

std::uint8_t GroupByte(std::int32_t gruppo)
{
    return gruppo >= 1 && gruppo <= 16 ? static_cast<std::uint8_t>(gruppo) : 0;
}

} // namespace dbpush

namespace dbpush {

std::vector<std::uint8_t> SpecificBytes(const platform::ByteWriter &fields, std::size_t width)
{
    return SpecificBytes(std::span<const std::uint8_t>(fields.data()), width);
}

std::vector<std::uint8_t> SpecificBytes(std::span<const std::uint8_t> data, std::size_t width)
{
    std::vector<std::uint8_t> out(width);
    if (data.size() > out.size())
        throw platform::Error("origin fields of " + std::to_string(data.size()) + " bytes");
    std::copy(data.begin(), data.end(), out.begin());
    return out;
}

} // namespace dbpush
