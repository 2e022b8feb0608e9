// Ident, GeneralParms, CSVParms, Authentication, the two units' local addresses and the printer
// and GPS ports, from the first block (and the second block's header); the places are those of
// image/OlderImageLayout.h. Inside a record:
//   serial port record: BE16 baud, data bits, parity (0 even, 1 odd, 2 none), stop bits
//   port record (68): 60 network mask, 64 gateway; user record (19): name (10), password (8),
//   level; CSV stamp: hour, minutes, seconds, day, month, BE16 year
// Flag bytes: printer 0x80 present, 0x20 132 columns; time sync 0x80 GPS, 0x40 distributed;
// option bits 0x01 spontaneous on init, 0x80 line/common/object addressing; RTU options (second
// block) 0x04 amendment 2, 0x08 unit sync, 0x10 supply redundancy, 0x20 CPU redundancy,
// 0x40 / 0x80 cell GPS sync on / off.
#include "treebridge/image2xml/ElementWriters.h"
#include "treebridge/kinds/TimeZoneText.h"

#include "platform/bytes/ByteOrder.h"

#include <xercesc/dom/DOM.hpp>

#include <array>

namespace image2xml {
namespace {

// The identification texts lose their trailing blanks only.
std::string identText(const Bytes &b, std::size_t at, std::size_t width)
{
    std::string t = Text(b, at, width);
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    return t;
}

const char *centreName(std::uint8_t code)
{
    switch (code) {
    case 0: return "A";
    case 1: return "B";
    case 2: return "C";
    default: return "None";
    }
}

constexpr std::array<const char *, 28> kStructuredTypes = {
    "SPT", "SPN", "DPT",   "DPN",   "MET", "MEN",      "STT",   "STN", "BOT", "BON",
    "ITT", "ITN", "SC",    "DC",    "RC",  "SE",       "CBO",   "TTMsg", "TTMsgWRT", "MeasI",
    "WRT", "IdMsg", "MeasII", "SCT", "DCT", "RCT", "CBOT", "CommAdd"};

void writePorts(Conversion &c, DOMElement *unit, bool first)
{
    const Bytes &b = c.image.first;
    bool written = false; // a port that is not 255.255.255.0 was written
    for (const std::size_t p : {std::size_t(0), std::size_t(1), std::size_t(3)}) {
        const std::size_t address = older::kCpuPortIps + 4 * (first ? p : older::kPortsPerUnit + p);
        if (u32beAt(b, address) == 0)
            continue;
        static const char *const names[] = {"PortA", "PortB", nullptr, "Ethernet"};
        DOMElement *port = Child(unit, names[p]);
        const std::size_t k = first ? p : older::kPortsPerUnit + p;
        const std::size_t portRecord = older::kPortRecords + older::kPortRecordSize * k;
        Attr(port, "IPAddr", Ipv4(b, address));
        Attr(port, "NetMask", Ipv4(b, portRecord + 60));
        Attr(port, "GtwIP", Ipv4(b, portRecord + 64));
        if (p < 2)
            Attr(port, "IPCP", Bool(U8(b, older::kIpcpFlags + k) != 0));
        if (!first)
            continue;
        if (u32beAt(b, address) != 0xFFFFFF00u)
            written = true;
        if (!written)
            unit->removeChild(port)->release();
    }
}

void writeSerialPort(Conversion &c, DOMElement *port, std::size_t record)
{
    const Bytes &b = c.image.first;
    Attr(port, "Baud", u16beAt(b, record));
    switch (u16beAt(b, record + 4)) {
    case 2: Attr(port, "Parity", "None"); break;
    case 0: Attr(port, "Parity", "Even"); break;
    case 1: Attr(port, "Parity", "Odd"); break;
    default: break;
    }
    if (const std::uint16_t stop = u16beAt(b, record + 6))
        Attr(port, "StopBits", stop);
    if (const std::uint16_t data = u16beAt(b, record + 2))
        Attr(port, "NumDataBit", data);
}

} // namespace

int WriteIdentElement(Conversion &c, DOMElement *ident)
{
    const Bytes &b = c.image.first;
    const std::string version = Text(b, older::kVersionText, 5);
    if (std::string(reinterpret_cast<const char *>(b.data()) + older::kVersionText, 5) !=
        kImageVersion) {
        Say("La versione del File Bianario " + version +
            ", deve essere uguale a quella di treebridge.dll " + kImageVersion);
        return 0;
    }
    Attr(ident, "Plant", identText(b, older::kPlant, 30));
    Attr(ident, "Owner", identText(b, older::kOwner, 30));
    Attr(ident, "Serial", identText(b, older::kSerial, 10));
    Attr(ident, "Place", identText(b, older::kPlace, 30));
    if (const std::string date = identText(b, older::kCreationDate, 15); !date.empty())
        Attr(ident, "CreationDate", date);
    Attr(ident, "Author", identText(b, older::kAuthor, 30));
    Attr(ident, "NominalVoltage", identText(b, older::kNominalVoltage, 10));
    return 1;
}

void WriteGeneralParmsElement(Conversion &c, DOMElement *g)
{
    const Bytes &b = c.image.first, &b2 = c.image.second;
    const std::uint8_t flags2 = b2[older::kRtuOptions];
    if (flags2 & 0x04)
        Attr(g, "AmendmentVer", "2");
    Attr(g, "LocalScada", centreName(b[older::kLocalScada]));
    Attr(g, "TrendDest", centreName(b[older::kTrendDest]));
    if (const std::uint8_t hz = b[older::kNetworkFreq]; hz == 50 || hz == 60)
        Attr(g, "NetworkFreq", hz == 50 ? "50Hz" : "60Hz");
    if (const std::uint16_t v = u16beAt(b, older::kSyncLose))
        Attr(g, "SyncLoseInterval", v);
    Attr(g, "TimeZone", treebridge::TimeZoneText({b[older::kTimeZone], b[older::kTimeZone + 1]}));
    if (flags2 & 0x10) {
        static const char *const codes[] = {"1:1", "1:2", "2:2"};
        if (const std::uint8_t code = b2[older::kSupplyRedundancy]; code < 3)
            Attr(g, "PwSupplyRedundancy", codes[code]);
    }
    if (b[older::kCyclicMeasures] & 0x80) {
        const std::size_t at = older::kCyclicMeasures + 1;
        const std::uint32_t s = platform::u32leAt(b, at) << 1;
        Attr(g, "MeasCiclicSend", std::int32_t(platform::swapBytes32(s)));
    }
    Attr(g, "SpontOnInit", Bool(b[older::kOptionBits] & 0x01));
    Attr(g, "IdentType", b[older::kOptionBits] & 0x80 ? "Line_CA_IOA" : "IOA");
    if (const std::uint16_t v = u16beAt(b, older::kDeselect))
        Attr(g, "AutoCommDeselect", v);

    DOMElement *structured = Child(g, "StructuredAddress");
    for (std::size_t t = 0; t < kStructuredTypes.size(); ++t)
        if (const std::uint8_t v = b[older::kStructAddr + t]) {
            DOMElement *sa = Child(structured, "StructAdd");
            Attr(sa, "TypeSA", kStructuredTypes[t]);
            Attr(sa, "ValueSA", v);
        }
    if (const std::uint8_t printer = b[older::kPrinterFlags]; printer & 0x80)
        Attr(Child(g, "Printer"), "Columns", printer & 0x20 ? "132" : "80");
    if (flags2 & 0x08) {
        DOMElement *us = Child(g, "Us");
        const std::uint8_t sync = b[older::kTimeSync];
        Attr(us, "TimeSync", sync & 0x80 ? "Gps" : sync & 0x40 ? "DistributedGps" : "Remote");
        if (flags2 & 0x80)
            Attr(us, "CellGPSSyncronism", "false");
        else if (flags2 & 0x40)
            Attr(us, "CellGPSSyncronism", "true");
    }
    if (flags2 & 0x20) {
        DOMElement *cpu = Child(g, "CpuRedundancy");
        if (const std::uint16_t v = u16beAt(b2, older::kCpuTimeout))
            Attr(cpu, "Tmo", v);
    }
}

int WriteCsvParmsElement(Conversion &c, DOMElement *csv)
{
    const Bytes &b = c.image.first;
    DOMElement *date = Child(csv, "CreationDate");
    bool any = false;
    const auto put = [&](const char *name, unsigned v) {
        if (v != 0) {
            Attr(date, name, v);
            any = true;
        }
    };
    const std::size_t stamp = older::kCsvStamp; // hour, minutes, seconds, day, month, BE16 year
    const unsigned year = u16beAt(b, stamp + 5);
    put("Day", b[stamp + 3]);
    // The year as stored, century included: the XML conversion stores the number it reads.
    if (year != 0) {
        Attr(date, "Year", year);
        any = true;
    }
    put("Month", b[stamp + 4]);
    put("Minutes", b[stamp + 1]);
    put("Hour", b[stamp]);
    put("Seconds", b[stamp + 2]);
    Attr(Child(csv, "CSVName"), "Name", "Not_Imported");
    return any ? 1 : 0;
}

void WriteAuthenticationElement(Conversion &c, DOMElement *authentication)
{
    const Bytes &b = c.image.first;
    for (std::size_t u = 0; u < 3; ++u) {
        const std::size_t at = older::kUsers + older::kUserSize * u;
        DOMElement *user = Child(authentication, "USER" + std::to_string(u + 1));
        Attr(user, "UserName", Text(b, at, 10));
        Attr(user, "Password", Text(b, at + 10, 8));
        Attr(user, "Level", b[at + 18] != 0 ? "Privileged" : "Normal");
    }
}

void WriteLocalIpAddrsUc1Element(Conversion &c, DOMElement *unit)
{
    writePorts(c, unit, true);
}

void WriteLocalIpAddrsUc2Element(Conversion &c, DOMElement *unit)
{
    writePorts(c, unit, false);
}

void WritePrinterPortElement(Conversion &c, DOMElement *port)
{
    writeSerialPort(c, port, kPrinterBaudAt);
}

void WriteGpsPortElement(Conversion &c, DOMElement *port)
{
    writeSerialPort(c, port, kGpsBaudAt);
}

} // namespace image2xml
