// A serial card's remote stations and point groups, after its line records.
//
// Remote station record: 0 BE16 length   2 BE16 line   4 BE16 number on the line (what the
//   point entries name it by)   6 BE32 point number (0 none)
//   12 routing (2 Gateway, 3 GatewayWithSubRtus, else Proxy)   16 BE32 address (104: IPv4;
//   101: link address)   20 IPv4 redundancy address (0 none)   28/30 BE16 common address and
//   redundancy common address
// Transfer record (the image's 42-byte records): 10c {BE32 start, BE32 end, BE16 common
//   address} for centres A-C, 30 the same for the sub-RTU, 41 the serial card's position code
//   (its slot in the main rack, 14 x rack - 7 + slot in an extension rack).
// Point group: kind (signed), BE16 count, 4 bytes, entries {0 BE16 line, 2 BE16 remote number,
//   4 BE16 common address, 6 BE32 point index, 10 BE16 point number, then the kind's own}.
#include "treebridge/image2xml/ElementWriters.h"

#include "platform/core/Error.h"
#include "platform/xml/Xml.h"

#include <xercesc/dom/DOM.hpp>

#include <charconv>

namespace image2xml {
namespace {

struct RemoteStation
{
    std::uint16_t line, onLine;
    std::uint32_t number;
    std::uint8_t routing;
    std::uint32_t address, redundancy;
    std::uint16_t commonAddress, redundancyCommonAddress;
};

RemoteStation readRemote(platform::ByteReader &in)
{
    constexpr std::size_t kFields = 32;
    const std::size_t at = in.offset();
    platform::ByteReader peek = in;
    const std::uint16_t length = peek.u16be("remote station record");
    if (length < kFields)
        throw platform::FormatError(at, "remote station record",
                                    "a length of " + std::to_string(length) + " bytes");
    const Bytes r = in.bytes(length, "remote station record");
    return {u16beAt(r, 2),   u16beAt(r, 4),  u32beAt(r, 6),  r[12],
            u32beAt(r, 16), u32beAt(r, 20), u16beAt(r, 28), u16beAt(r, 30)};
}

const char *routingText(std::uint8_t code)
{
    return code == 2 ? "Gateway" : code == 3 ? "GatewayWithSubRtus" : "Proxy";
}

DOMElement *firstChildNamed(DOMElement *parent, std::string_view name)
{
    for (DOMElement *e = platform::xml::firstChildElement(parent); e;
         e = platform::xml::nextSiblingElement(e))
        if (platform::xml::nodeName(e) == name)
            return e;
    return nullptr;
}

int decimalAttribute(DOMElement *e, const char16_t *name)
{
    const std::string text = platform::xml::attribute(e, name);
    int v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

void interval(DOMElement *e, const image::FileTransferRecordFields::Interval &i)
{
    Attr(e, "IecIntervalStart", i.start);
    Attr(e, "IecIntervalEnd", i.end);
    Attr(e, "CommonAddres", i.commonAddress);
}

void writeRemote(Conversion &c, const RemoteStation &s, std::size_t j, bool iec104, int position,
                 DOMElement *remotes)
{
    const int remoteId = int(j) + 1;
    DOMElement *e = Child(remotes, "skElkan:Remote");
    Attr(e, "RemoteID", remoteId);
    // The point entries name a remote by its number on its line, which the XML conversion
    // counts per line: keyed by the card-wide count, a second line's remotes would name the
    // wrong station or none.
    if (s.line >= 1 && s.line <= 4)
        c.lineRemotes[s.line - 1][s.onLine != 0 ? s.onLine : remoteId] = int(s.address);
    if (iec104) {
        Attr(e, "IPAddress", Ipv4(s.address));
        Attr(e, "CommAddr", s.commonAddress);
        if (s.redundancy != 0) {
            Attr(e, "RedundancyIPAddr", Ipv4(s.redundancy));
            Attr(e, "RedundancyCommAddr", s.redundancyCommonAddress);
        }
    } else {
        // The record keeps an IEC 101 remote's common address beside its link address: written
        // as the link address, it would be lost and the next image would carry the wrong one.
        Attr(e, "CommAddr", s.commonAddress);
        Attr(e, "LinkAddress", s.address);
    }
    Attr(e, "Routing", routingText(s.routing));
    constexpr std::size_t kSubRtu = image::OlderFileTransferLayout::kSubRtu;
    for (const RemoteRecord &r : c.image.remotes) {
        const image::FileTransferRecordFields &f = r.fields;
        if (f.cardPosition != position || f.intervals[kSubRtu].commonAddress != s.commonAddress)
            continue;
        DOMElement *transfer = Child(e, "skElkan:FileTransferXSC");
        interval(Child(transfer, "skElkan:SubRtu"), f.intervals[kSubRtu]);
        static const char *const kCentres[] = {"skElkan:CenterA", "skElkan:CenterB",
                                               "skElkan:CenterC"};
        for (std::size_t centre = 0; centre < 3; ++centre)
            interval(Child(transfer, kCentres[centre]), f.intervals[centre]);
    }
    if (s.number != 0 && !c.serialPoints.contains(s.number))
        c.serialPoints[s.number] = {iec104 ? "IEC_104" : "", "", s.line, 0, 0,
                                    std::int32_t(s.address)};
}

struct GroupKind
{
    const char *name;
    std::size_t entrySize;
};

const GroupKind *groupKind(int kind)
{
    static const GroupKind kSingle{"SinglePoint", 14}, kMeasure{"MeasureValue", 16},
        kStep{"StepPosition", 14}, kTotal{"IntegratedTotal", 14}, kSingleCmd{"SingleCommand", 14},
        kSetPoint{"SetPointCommand", 16}, kBitstringCmd{"BitstringCommand", 14},
        kDouble{"DoublePoint", 22}, kBitstring{"Bitstring", 14}, kDoubleCmd{"DoubleCommand", 14},
        kStepCmd{"StepCommand", 14};
    static const GroupKind *const kKinds[] = {
        &kSingle,   &kSingle,       &kMeasure, &kMeasure,    &kStep,      &kStep,
        &kMeasure,  &kTotal,        &kTotal,   &kTotal,      &kSingleCmd, &kSetPoint,
        &kBitstringCmd, &kDouble,   &kDouble,  &kBitstring,  &kBitstring, &kDoubleCmd,
        &kStepCmd};
    return kind >= 0 && std::size_t(kind) < std::size(kKinds) ? kKinds[kind] : nullptr;
}

int findLineRemoteAddress(const Conversion &c, int line, int remote)
{
    if (line < 1 || line > 4)
        return -1;
    const auto &table = c.lineRemotes[line - 1];
    const auto e = table.find(remote);
    return e == table.end() ? -1 : e->second;
}

} // namespace

void WriteRemotes(Conversion &c, platform::ByteReader &in, std::size_t count,
                  const std::string &protocol, DOMElement *card)
{
    in.checkCount(count, 32, "remote station records");
    std::vector<RemoteStation> stations;
    for (std::size_t j = 0; j < count; ++j)
        stations.push_back(readRemote(in));

    DOMElement *configuration = firstChildNamed(card, "skElkan:LineConfiguration");
    if (!configuration)
        return;
    // The transfer records name their card by its position code, which tells the racks apart.
    const int rack = decimalAttribute(card, u"Subrack"), slot = decimalAttribute(card, u"Slot");
    const int position = rack == 0 ? slot : 14 * rack - 7 + slot;
    const bool iec104 = protocol == "IEC_104";
    for (DOMElement *p = platform::xml::firstChildElement(configuration); p;
         p = platform::xml::nextSiblingElement(p)) {
        if (platform::xml::nodeName(p) != "skElkan:Protocol")
            continue;
        const int line = decimalAttribute(p, u"LineID");
        DOMElement *remotes = Child(p, "skElkan:Remotes");
        for (std::size_t j = 0; j < stations.size(); ++j)
            if (stations[j].line == line)
                writeRemote(c, stations[j], j, iec104, position, remotes);
    }
}

void ReadSerialPointGroups(Conversion &c, platform::ByteReader &in, std::size_t count,
                           const std::string &protocol)
{
    in.checkCount(count, 1, "point groups");
    for (std::size_t g = 0; g < count; ++g) {
        const GroupKind *kind = groupKind(in.i8("point group kind"));
        const std::uint16_t entries = in.u16be("point group count");
        in.skip(4, "point group");
        if (!kind)
            continue; // its entries, if any, are read as the following groups
        const std::string name = kind->name;
        const std::string type =
            (name == "DoublePoint" ? "DP_" : name == "MeasureValue" ? "ME_" : "") + protocol;
        in.checkCount(entries, kind->entrySize, "point group entries");
        for (std::uint16_t i = 0; i < entries; ++i) {
            const Bytes e = in.bytes(kind->entrySize, "point group entry");
            const int line = u16beAt(e, 0);
            c.serialPoints[u16beAt(e, 10)] = {type, name, line, std::int32_t(u32beAt(e, 6)),
                                              u16beAt(e, 4),
                                              findLineRemoteAddress(c, line, u16beAt(e, 2))};
        }
    }
}

} // namespace image2xml
