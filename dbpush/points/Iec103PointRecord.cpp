#include "dbpush/points/Iec103PointRecord.h"

#include "dbpush/points/OlderRecordParts.h"
#include "dbpush/points/PointRecordHead.h"
#include "dbpush/points/RecordArrays.h"
#include "plant/PointKinds.h"
#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

namespace dbpush {

// Protection events and floating measures; the time-tagged floating value (28) carries
// neither datasets nor equations.
static_assert(OlderMonitorPlacesFollow(27, Iec103PointRecord::kSpecificWidth, true, true));
static_assert(OlderMonitorPlacesFollow(29, Iec103PointRecord::kSpecificWidth, true, true));
static_assert(OlderMonitorPlacesFollow(28, Iec103PointRecord::kSpecificWidth, false, false));

std::vector<std::uint8_t> Iec103PointRecord::bytes() const
{
    platform::ByteWriter out;
    out.u32be(pointNumber).u8(cell).fixedText(description, 36).u8(origin);
    out.u16be(cardPosition).u8(lineKind).u16be(lineId).zeros(2).u16be(slaveAddress);
    out.bytes(treatment);
    WriteDatasets(out, *this);
    WriteEquations(out, equations);
    out.zeros(80);
    return out.take();
}

Iec103PointRecord Iec103PointRecord::read(std::span<const std::uint8_t> record)
{
    platform::ByteReader in(record);
    Iec103PointRecord r;
    r.pointNumber = in.u32be("PointNumber");
    r.cell = in.u8("IndiceCella");
    r.description = in.fixedText(35, "Descrizione");
    in.skip(1, "Descrizione");
    r.origin = in.u8("Origin");
    r.cardPosition = in.u16be("CardPosition");
    r.lineKind = in.u8("LineKind");
    r.lineId = in.u16be("ID_LINEA");
    in.skip(2, "Spare");
    r.slaveAddress = in.u16be("SLAVE_ADDR");
    for (auto &v : r.treatment)
        v = in.u8("Treatment");
    ReadDatasets(in, r);
    ReadEquations(in, r.equations);
    in.skip(80, "Spare");
    in.expectEnd("Iec103PointRecord");
    return r;
}

PointRecordHead Iec103PointRecord::head() const
{
    PointRecordHead h;
    h.pointNumber = pointNumber;
    h.cell = cell;
    h.description = description;
    h.origin = origin;
    h.treatment = treatment;
    return h;
}

Iec103PointRecord Iec103PointRecord::readOlder(std::span<const std::uint8_t> record)
{
    constexpr std::size_t full = image::older::OlderRecordSizeOf(plant::code::ProtectionEvent),
                          bare = image::older::OlderRecordSizeOf(28);
    static_assert(full == 89 && bare == 54);
    if (record.size() != full && record.size() != bare)
        throw platform::FormatError(0, "older IEC 103 point",
                                    "a record of " + std::to_string(record.size()) +
                                        " bytes; the older image writes 89 or 54");
    platform::ByteReader in(record);
    Iec103PointRecord r;
    r.pointNumber = in.u32be("PointNumber");
    r.cell = in.u8("IndiceCella");
    r.description = ReadOlderDescription(in);
    r.origin = in.u8("Origin");
    r.cardPosition = in.u16be("CardPosition");
    r.lineKind = in.u8("LineKind");
    r.lineId = in.u16be("ID_LINEA");
    in.skip(2, "LinkAddress"); // the current record keeps no link address
    r.slaveAddress = in.u16be("SLAVE_ADDR");
    r.treatment = ReadOlderMonitorTreatment(in);
    if (record.size() == bare) {
        // The time-tagged floating value carries neither datasets nor equations.
        r.equations.fill(0xFFFF);
    } else {
        ReadOlderCentreDatasets(in, r);
        ReadEquations(in, r.equations);
    }
    in.expectEnd("older IEC 103 point");
    return r;
}

} // namespace dbpush
