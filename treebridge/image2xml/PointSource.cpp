// Where a point comes from or goes to when it is not wired to a card: a remote RTU (code 24:
// its IPv4 address at the card position's place, its point number after it), the automation
// (30), or a serial card's line (23), named by the link the card's remotes and point groups
// left in the conversion.
#include "treebridge/image2xml/ElementWriters.h"

namespace image2xml {

void WritePointSource(Conversion &c, Record r, const PointSource &s, DOMElement *p)
{
    if (s.code == 24) {
        DOMElement *remote = Child(p, "Remote");
        Attr(remote, "RemotePointID", std::int32_t(u32beAt(r, s.remoteNumberAt)));
        Attr(remote, "RemoteIPAddress", Ipv4(r, s.cardAt));
        return;
    }
    if (s.code == 30) {
        Child(p, "Automation");
        return;
    }
    if (s.code != 23)
        return;
    DOMElement *serial = Child(p, "Serial");
    const auto card = c.cardIds.find(u16beAt(r, s.cardAt));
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
