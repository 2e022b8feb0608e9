#include "dbpush/points/SetPointRecord.h"

#include "image/OlderRecordLayout.h"
#include "dbpush/points/OlderRecordParts.h"
#include "dbpush/points/CommandRecordFields.h"

namespace dbpush {

static_assert(OlderCommandPlacesFollow(16, SetPointRecord::kSpecificWidth, 0, 0));
static_assert(OlderCommandPlacesFollow(24, SetPointRecord::kSpecificWidth, 0, 8));
static_assert(OlderCommandPlacesFollow(25, SetPointRecord::kSpecificWidth, 0, 8));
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

SetPointRecord SetPointRecord::readOlder(std::span<const std::uint8_t> record, std::uint8_t kind)
{
    const bool scaled = kind != 16;
    ExpectOlderSize(record, image::older::OlderRecordSizeOf(scaled ? 24 : 16), "older set point");
    platform::ByteReader in(record);
    SetPointRecord r;
    r.head = ReadOlderCommandHead(in, kSpecificWidth);
    // A floating set point without a source element carries its table code as its origin,
    // which the current codes read as a diagnostic point; it is a set point of no source.
    if (kind == 25 && r.head.origin == 25)
        r.head.origin = 0;
    if (r.head.origin == 20) // raise/lower: its longest duration
        RescaleOlderDuration(
            r.head.specific,
            image::OriginFieldOf(16, image::FieldSet::UpDownSetPoint, "DurataMaxSetPoint"), 5);
    r.zone = in.u32be("Zona");
    r.modalita = in.u8("Modalita");
    if (scaled) {
        r.upperFullScale = in.f32be("FondoScalaSupUnitTecno");
        r.lowerFullScale = in.f32be("FondoScalaInfUnitTecno");
    }
    ReadWords(in, r.equations, "Equations");
    in.expectEnd("older set point");
    return r;
}

} // namespace dbpush
