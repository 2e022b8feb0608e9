// Where a point comes from or goes to when it is not wired to a card: a remote RTU (code 24:
// its IPv4 address at the card position's place, its point number after it), the automation
// (30), or a serial card's line (23), named by the link the card's remotes and point groups
// left in the conversion.
#include "treebridge/image2xml/ElementWriters.h"

namespace image2xml {

using image::FieldSet;
using image::OriginCode;
using image::PointOrigin;

OriginFields::OriginFields(Record record, const older::RecordLayout &layout, int kind, FieldSet set)
    : OriginFields(record, layout.block(), kind, set)
{}

OriginFields::OriginFields(Record record, std::size_t blockAt, int kind, FieldSet set)
    : m_bytes(record.subspan(blockAt)), m_names(kind, set)
{}

long long OriginFields::operator[](std::string_view field) const
{
    return image::GetOriginField(m_bytes, m_names.fields(), field);
}

long long OriginFields::operator()(std::string_view element, std::string_view attribute) const
{
    return image::GetOriginField(m_bytes, m_names.of(element, attribute));
}

void WritePointSource(Conversion &c, Record r, const PointSource &s, DOMElement *p)
{
    if (s.code == OriginCode(PointOrigin::Lan)) {
        const OriginFields lan(r, s.blockAt, 0, FieldSet::Lan);
        DOMElement *remote = Child(p, "Remote");
        Attr(remote, "RemotePointID", std::int32_t(lan("Remote", "RemotePointID")));
        Attr(remote, "RemoteIPAddress", Ipv4(std::uint32_t(lan("Remote", "RemoteIPAddress"))));
        return;
    }
    if (s.code == OriginCode(PointOrigin::Automation)) {
        Child(p, "Automation");
        return;
    }
    if (s.code != OriginCode(PointOrigin::Line))
        return;
    DOMElement *serial = Child(p, "Serial");
    const auto card =
        c.cardIds.find(int(OriginFields(r, s.blockAt, 0, FieldSet::Line)("Serial", "CardID")));
    if (card == c.cardIds.end()) {
        Say("Errore nell'associazione di un punto con la scheda");
        return;
    }
    Attr(serial, "CardID", card->second);
    const auto link = c.serialPoints.find(s.number);
    if (link == c.serialPoints.end()) {
        Say(std::string(s.command ? "Errore punto Control " : "Errore punto Monitor ") +
            std::to_string(std::int32_t(s.number)) + "; " + std::to_string(c.iec(s.number, 0).index));
        return;
    }
    const Conversion::SerialPointLink &l = link->second;
    // A measured value keeps its addresses under an alarm.
    const bool alarm = s.addressAlarm && l.pointKind != "MeasureValue";
    Attr(serial, "xsi:type", l.type);
    const std::size_t at104 = l.type.find("104");
    if (at104 != std::string::npos && at104 > 0) {
        Attr(serial, "IPAddress", Ipv4(std::uint32_t(l.linkAddress)));
        if (alarm)
            Attr(serial, "xsi:type", "AddressAlarmIP");
    } else {
        Attr(serial, "LinkAddress", l.linkAddress);
        if (alarm)
            Attr(serial, "xsi:type", "AddressAlarm");
    }
    Attr(serial, "LineID", l.line);
    if (s.command) {
        Attr(serial, "CommAddr", l.commAddress);
        Attr(serial, "PointIndex_1", l.pointIndex);
    } else if (!alarm) {
        if (l.commAddress != 0)
            Attr(serial, "CommAddr", l.commAddress);
        if (l.pointIndex != 0)
            Attr(serial, "PointIndex_1", l.pointIndex);
    }
}

} // namespace image2xml
