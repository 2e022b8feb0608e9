#include "dbpush/points/MeasuredValueRecord.h"

#include "image/OlderRecordLayout.h"
#include "dbpush/points/OlderRecordParts.h"
#include "dbpush/points/PointRecordHead.h"
#include "dbpush/points/RecordArrays.h"
#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"

namespace dbpush {

static_assert(OlderMonitorPlacesFollow(3, MeasuredValueRecord::kSpecificWidth, true, true,
                                       OlderMonitorExtra::Measure));
static_assert(OlderMonitorPlacesFollow(9, MeasuredValueRecord::kSpecificWidth, true, true,
                                       OlderMonitorExtra::Measure));

std::vector<std::uint8_t> MeasuredValueRecord::bytes() const
{
    platform::ByteWriter out;
    out.u32be(pointNumber).u8(group).u8(cell).fixedText(description, 36).u8(origin);
    out.bytes(specific).fixedText(unit, kUnitWidth).f32be(upper).f32be(lower);
    out.u8(digitsBefore).u8(digitsAfter).bytes(treatment).u32be(measureFlags);
    WriteDatasets(out, *this);
    out.bytes(invert);
    WriteEquations(out, equations);
    out.bytes(thresholds).zeros(81);
    return out.take();
}

MeasuredValueRecord MeasuredValueRecord::read(std::span<const std::uint8_t> record)
{
    platform::ByteReader in(record);
    MeasuredValueRecord r;
    r.pointNumber = in.u32be("PointNumber");
    r.group = in.u8("Gruppo");
    r.cell = in.u8("IndiceCella");
    r.description = in.fixedText(35, "Descrizione");
    in.skip(1, "Descrizione");
    r.origin = in.u8("Origin");
    r.specific = in.bytes(24, "OriginFields");
    // Six characters of the unit, with no terminator when it fills them.
    r.unit = in.fixedText(kUnitWidth, "DescrUnitTecno");
    r.upper = in.f32be("FondoScalaSupUnitTecno");
    r.lower = in.f32be("FondoScalaInfUnitTecno");
    r.digitsBefore = in.u8("CifreDaStamparePrima");
    r.digitsAfter = in.u8("CifreDaStampareDopo");
    for (auto &v : r.treatment)
        v = in.u8("Treatment");
    r.measureFlags = in.u32be("MeasureFlags");
    ReadDatasets(in, r);
    for (auto &v : r.invert)
        v = in.u8("Invert");
    ReadEquations(in, r.equations);
    r.thresholds = in.bytes(30, "Thresholds");
    in.skip(81, "Spare");
    in.expectEnd("MeasuredValueRecord");
    return r;
}

PointRecordHead MeasuredValueRecord::head() const
{
    PointRecordHead h;
    h.pointNumber = pointNumber;
    h.group = group;
    h.cell = cell;
    h.description = description;
    h.origin = origin;
    h.treatment = treatment;
    return h;
}

MeasuredValueRecord MeasuredValueRecord::readOlder(std::span<const std::uint8_t> record)
{
    ExpectOlderSize(record, image::older::OlderRecordSizeOf(3), "older measured value");
    platform::ByteReader in(record);
    MeasuredValueRecord r;
    r.pointNumber = in.u32be("PointNumber");
    r.group = in.u8("Gruppo");
    r.cell = in.u8("IndiceCella");
    r.description = ReadOlderDescription(in);
    r.origin = in.u8("Origin");
    // The acquisition bytes and the three threshold groups, as the current record holds them.
    r.specific = in.bytes(kSpecificWidth, "OriginFields");
    r.unit = in.fixedText(kOlderUnitWidth - 1, "DescrUnitTecno");
    in.skip(1, "DescrUnitTecno");
    r.upper = in.f32be("FondoScalaSupUnitTecno");
    r.lower = in.f32be("FondoScalaInfUnitTecno");
    r.digitsBefore = in.u8("CifreDaStamparePrima");
    r.digitsAfter = in.u8("CifreDaStampareDopo");
    r.treatment = ReadOlderMonitorTreatment(in);
    // Centres A-C without a buffered dataset keep their bits; "scaled" and "unipolar" (its
    // lower end mirrored, as the current normalized flag means) move up to the current bits.
    const std::uint8_t flags = in.u8("MeasureFlags");
    r.measureFlags = flags & 0x07u;
    if (flags & 0x20)
        r.measureFlags |= kScaled;
    if (flags & 0x80)
        r.measureFlags |= kNormalized;
    ReadOlderCentreDatasets(in, r);
    in.skip(3, "Spare");
    ReadEquations(in, r.equations);
    in.expectEnd("older measured value");
    return r;
}

} // namespace dbpush
