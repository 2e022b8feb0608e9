// Ident, GeneralParms, CSVParms, Authentication, the two units' local addresses and the printer
// and GPS ports, from the first block (and the second block's header).
//
// FIRST BLOCK   WIDTH  FIELD
//    8           10    serial number text          18  30  plant name text
//   48           30    place text                  78  15  creation date text
//   93           30    author text                123  30  owner text
//  153           10    nominal voltage text       212   5  version text "08.04"
//  227            1    local SCADA centre         228   1  trend destination centre
//  485 + 4p       4    first unit's port p address (p 0 A, 1 B, 3 Ethernet); second unit 501 + 4p
// 1915            1    0x80 printer, 0x20 132 columns
// 1925            1    mains frequency            1926   1  0x80 GPS, 0x40 distributed GPS
// 1927            1    time zone hours (signed)   1928   1  time zone hundredths
// 1939 + 14r     14    serial record r (3 GPS, 4 printer): BE16 baud, data bits, parity, stop
// 2009            1    0x80 cyclic measures       2010   4  their period, stored shifted
// 2015            1    bit 0 spontaneous on init, bit 7 line/common/object addressing
// 2016 + 68k     68    port record k (0-3 first unit, 4-7 second): 60 mask, 64 gateway
// 2560 + 19u     19    user u: 0 name (10), 10 password (8), 18 level
// 2617            2    BE16 sync lose interval    2619+p / 2623+p  IPCP of the units' ports
// 2627            2    BE16 automatic deselection 2633 + t  structured address of type t
// 2870-2876            CSV export hour, minutes, seconds, day, month, BE16 year
// SECOND BLOCK  4: 0x04 amendment 2, 0x08 unit sync, 0x10 supply redundancy, 0x20 CPU
//               redundancy, 0x40 / 0x80 cell GPS sync on / off; 5 supply code; 6 BE16 CPU time-out
#include "treebridge/image2xml/ElementWriters.h"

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
        const std::size_t address = (first ? 485 : 501) + 4 * p;
        if (Be32(b, address) == 0)
            continue;
        static const char *const names[] = {"PortA", "PortB", nullptr, "Ethernet"};
        DOMElement *port = Child(unit, names[p]);
        const std::size_t k = first ? p : 4 + p;
        Attr(port, "IPAddr", Ipv4(b, address));
        Attr(port, "NetMask", Ipv4(b, 2076 + 68 * k));
        Attr(port, "GtwIP", Ipv4(b, 2080 + 68 * k));
        if (p < 2)
            Attr(port, "IPCP", Bool(U8(b, (first ? 2619 : 2623) + p) != 0));
        if (!first)
            continue;
        if (Be32(b, address) != 0xFFFFFF00u)
            written = true;
        if (!written)
            unit->removeChild(port)->release();
    }
}

void writeSerialPort(Conversion &c, DOMElement *port, std::size_t record)
{
    const Bytes &b = c.image.first;
    Attr(port, "Baud", Be16(b, record));
    switch (Be16(b, record + 4)) {
    case 2: Attr(port, "Parity", "None"); break;
    case 0: Attr(port, "Parity", "Even"); break;
    case 1: Attr(port, "Parity", "Odd"); break;
    default: break;
    }
    if (const std::uint16_t stop = Be16(b, record + 6))
        Attr(port, "StopBits", stop);
    if (const std::uint16_t data = Be16(b, record + 2))
        Attr(port, "NumDataBit", data);
}

} // namespace

int WriteIdentElement(Conversion &c, DOMElement *ident)
{
    const Bytes &b = c.image.first;
    const std::string version = Text(b, 212, 5);
    if (std::string(reinterpret_cast<const char *>(b.data()) + 212, 5) != kImageVersion) {
        Say("La versione del File Bianario " + version +
            ", deve essere uguale a quella di treebridge.dll " + kImageVersion);
        return 0;
    }
    Attr(ident, "Plant", identText(b, 18, 30));
    Attr(ident, "Owner", identText(b, 123, 30));
    Attr(ident, "Serial", identText(b, 8, 10));
    Attr(ident, "Place", identText(b, 48, 30));
    if (const std::string date = identText(b, 78, 15); !date.empty())
        Attr(ident, "CreationDate", date);
    Attr(ident, "Author", identText(b, 93, 30));
    Attr(ident, "NominalVoltage", identText(b, 153, 10));
    return 1;
}

void WriteGeneralParmsElement(Conversion &c, DOMElement *g)
{
    const Bytes &b = c.image.first, &b2 = c.image.second;
    const std::uint8_t flags2 = b2[4];
    if (flags2 & 0x04)
        Attr(g, "AmendmentVer", "2");
    Attr(g, "LocalScada", centreName(b[227]));
    Attr(g, "TrendDest", centreName(b[228]));
    if (b[1925] == 50 || b[1925] == 60)
        Attr(g, "NetworkFreq", b[1925] == 50 ? "50Hz" : "60Hz");
    if (const std::uint16_t v = Be16(b, 2617))
        Attr(g, "SyncLoseInterval", v);
    Attr(g, "TimeZone", std::to_string(std::int8_t(b[1927])) + "." + std::to_string(b[1928] / 10));
    if (flags2 & 0x10) {
        static const char *const codes[] = {"1:1", "1:2", "2:2"};
        if (b2[5] < 3)
            Attr(g, "PwSupplyRedundancy", codes[b2[5]]);
    }
    if (b[2009] & 0x80) {
        const std::uint32_t w = std::uint32_t(b[2010]) | std::uint32_t(b[2011]) << 8 |
                                std::uint32_t(b[2012]) << 16 | std::uint32_t(b[2013]) << 24;
        const std::uint32_t s = w << 1;
        const std::uint32_t r = (s & 0xFF) << 24 | (s >> 8 & 0xFF) << 16 | (s >> 16 & 0xFF) << 8 |
                                s >> 24;
        Attr(g, "MeasCiclicSend", std::int32_t(r));
    }
    Attr(g, "SpontOnInit", Bool(b[2015] & 0x01));
    Attr(g, "IdentType", b[2015] & 0x80 ? "Line_CA_IOA" : "IOA");
    if (const std::uint16_t v = Be16(b, 2627))
        Attr(g, "AutoCommDeselect", v);

    DOMElement *structured = Child(g, "StructuredAddress");
    for (std::size_t t = 0; t < kStructuredTypes.size(); ++t)
        if (const std::uint8_t v = b[2633 + t]) {
            DOMElement *sa = Child(structured, "StructAdd");
            Attr(sa, "TypeSA", kStructuredTypes[t]);
            Attr(sa, "ValueSA", v);
        }
    if (b[1915] & 0x80)
        Attr(Child(g, "Printer"), "Columns", b[1915] & 0x20 ? "132" : "80");
    if (flags2 & 0x08) {
        DOMElement *us = Child(g, "Us");
        Attr(us, "TimeSync", b[1926] & 0x80 ? "Gps" : b[1926] & 0x40 ? "DistributedGps" : "Remote");
        if (flags2 & 0x80)
            Attr(us, "CellGPSSyncronism", "false");
        else if (flags2 & 0x40)
            Attr(us, "CellGPSSyncronism", "true");
    }
    if (flags2 & 0x20) {
        DOMElement *cpu = Child(g, "CpuRedundancy");
        if (const std::uint16_t v = Be16(b2, 6))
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
    const unsigned year = Be16(b, 2875);
    put("Day", b[2873]);
    if (year != 0) {
        Attr(date, "Year", year % 100);
        any = true;
    }
    put("Month", b[2874]);
    put("Minutes", b[2871]);
    put("Hour", b[2870]);
    put("Seconds", b[2872]);
    Attr(Child(csv, "CSVName"), "Name", "Not_Imported");
    return any ? 1 : 0;
}

void WriteAuthenticationElement(Conversion &c, DOMElement *authentication)
{
    const Bytes &b = c.image.first;
    for (std::size_t u = 0; u < 3; ++u) {
        const std::size_t at = 2560 + 19 * u;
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
