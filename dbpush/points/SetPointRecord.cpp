#include "dbpush/points/SetPointRecord.h"

#include "dbpush/points/CommandRecordFields.h"

namespace dbpush {

static_assert(CommandRecordHead::kSize(SetPointRecord::kSpecificWidth) == 69);
static_assert(69 + 4 + 1 + 20 + 80 == SetPointRecord::kSize);
static_assert(69 + 4 + 1 + 8 + 20 + 80 == SetPointRecord::kSizeScaled);

std::vector<std::uint8_t> SetPointRecord::bytes(bool scaled) const
{
    platform::ByteWriter out;
    head.write(out, kSpecificWidth);
    out.u32be(zone).u8(modalita);
    if (scaled)
        out.f32be(upperFullScale).f32be(lowerFullScale);
    WriteWords(out, equations);
    out.zeros(80);
    return out.take();
}

SetPointRecord SetPointRecord::read(std::span<const std::uint8_t> record, bool scaled)
{
    platform::ByteReader in(record);
    SetPointRecord r;
    r.head = CommandRecordHead::read(in, kSpecificWidth);
    r.zone = in.u32be("Zona");
    r.modalita = in.u8("Modalita");
    if (scaled) {
        r.upperFullScale = in.f32be("FondoScalaSupUnitTecno");
        r.lowerFullScale = in.f32be("FondoScalaInfUnitTecno");
    }
    ReadWords(in, r.equations, "Equations");
    in.skip(80, "Spare");
    in.expectEnd("SetPointRecord");
    return r;
}

} // namespace dbpush
