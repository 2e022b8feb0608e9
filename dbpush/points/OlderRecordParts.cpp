#include "dbpush/points/OlderRecordParts.h"

#include "platform/core/Error.h"


namespace dbpush {

using platform::ByteReader;

void ExpectOlderSize(std::span<const std::uint8_t> record, std::size_t size, const char *kind)
{
    if (record.size() != size)
        throw platform::FormatError(0, kind,
                                    "a record of " + std::to_string(record.size()) +
                                        " bytes; the older image writes " + std::to_string(size));
}

std::string ReadOlderDescription(ByteReader &in)
{
    std::string text = in.fixedText(PointRecordHead::kDescriptionWidth - 1, "Descrizione");
    in.skip(1, "Descrizione");
    return text;
}

std::array<std::uint8_t, 12> OlderTreatmentWords(std::uint8_t w0, std::uint8_t w1,
                                                 std::uint8_t w2)
{
    std::array<std::uint8_t, 12> t{};
    t[3] = w0;
    t[7] = w1;
    t[11] = w2;
    return t;
}

std::array<std::uint8_t, 12> ReadOlderMonitorTreatment(ByteReader &in)
{
    const std::uint8_t centres = in.u8("CentreFlags"), copy = in.u8("CentreFlagsCopy");
    return OlderTreatmentWords(centres, copy, in.u8("SpontFlags"));
}

PointRecordHead ReadOlderMonitorHead(ByteReader &in, std::size_t specificWidth)
{
    PointRecordHead h;
    h.pointNumber = in.u32be("PointNumber");
    h.group = in.u8("Gruppo");
    h.cell = in.u8("IndiceCella");
    h.description = ReadOlderDescription(in);
    h.origin = in.u8("Origin");
    h.specific = in.bytes(specificWidth, "OriginFields");
    h.treatment = ReadOlderMonitorTreatment(in);
    return h;
}

// Commands carry the centre, print and log bits in their first word only; the older second
// copy has no place in the current record.
CommandRecordHead ReadOlderCommandHead(ByteReader &in, std::size_t specificWidth)
{
    CommandRecordHead h;
    h.pointNumber = in.u32be("PointNumber");
    h.cell = in.u8("IndiceCella");
    h.description = ReadOlderDescription(in);
    h.origin = in.u8("Origin");
    h.specific = in.bytes(specificWidth, "OriginFields");
    const std::uint8_t centres = in.u8("CentreFlags");
    in.skip(2, "CentreFlagsCopy");
    h.treatment = OlderTreatmentWords(centres, 0, 0);
    return h;
}

// Copied as they stand, a rebuilt plant's pulses would last ten times too long.
void RescaleOlderDuration(std::vector<std::uint8_t> &specific, const image::OriginField &duration,
                          unsigned divisor)
{
    image::PutOriginField(specific, duration, image::GetOriginField(specific, duration) / divisor);
}

void ReadOlderValidity(ByteReader &in, std::array<std::uint16_t, 8> &validity)
{
    for (std::size_t c = 0; c < 3; ++c)
        validity[c] = in.u16be("Validity");
}

} // namespace dbpush
