// The plant-wide elements around the points: the three Center elements, FileTransfer, DataSet
// and BooleanExpressions.
//
// Centre record (first block 517 + 464c): 0 protocol (0 IEC 101 or none, 1 IEC 104,
// 2 declared), 1 PPP port (0-2 A-C, 3 Ethernet), 2/4 BE16 common/object address length,
// 8 BE16 originator address used, 10/14/18 IPv4 addresses 1-3, 22 BE32 common address,
// 27/31/35/39 BE32 t0-t3, 43/47 BE32 k/w.
// Addresses 4-6 at 2943 + 12c; the slave-CPU channel close flag is bit c + 1 of 2015.
// File-transfer record (2702 + 45c): transparent {0 BE16 common address, 2/6 BE32 first/last
// IEC address, 10 RAR}, fault recorder {11, 13, 17, 21 BE32 max events, 25 BE32 time-out after
// a trigger, 29 BE32 max registration, 33 RAR}, serial-card fault recorder {34, 36, 40, 44};
// then 2837 BE32 inter-frame time, 2841 bit 0 overwrite, 2842/2846 BE32 section/segment
// length, 2850 + 2c / 2856 + 2c BE16 transparent/COMTRADE index.
// Data-set record (17 bytes, little-endian): 0 kind (1 buffered, 2 with priority,
// 3 unbuffered), 4 index, 8 priority, 9 back-scan time or cyclic interval, 13 key.
// Expression tokens: treebridge/expressions, read as the XML side reads them.
#include "treebridge/image2xml/ElementWriters.h"

#include "treebridge/expressions/ExpressionTokens.h"

#include "platform/bytes/ByteOrder.h"
#include "platform/core/Error.h"

namespace image2xml {
namespace {

const char *const kCentreNames[] = {"A", "B", "C"};

void nonZero(DOMElement *e, const char *name, long long v)
{
    if (v != 0)
        Attr(e, name, v);
}

// A 32-bit field, signed as the XML conversion reads it back.
std::int32_t s32(const Bytes &b, std::size_t at)
{
    return std::int32_t(u32beAt(b, at));
}

void writeLogin(const Bytes &b, std::uint8_t port, DOMElement *ppp)
{
    // Only the first unit's four port records are the PPP ports' logins.
    if (port > 3)
        return;
    const std::size_t at = older::kPortRecords + older::kPortRecordSize * port;
    DOMElement *login = Child(ppp, "Login");
    Attr(login, "Password", Text(b, at + 30, 30));
    Attr(login, "User", Text(b, at, 30));
}

void writePppParms(const Bytes &b, int centre, std::uint8_t port, DOMElement *prot)
{
    DOMElement *ppp = Child(prot, "PPPParms");
    static const char *const kPorts[] = {"A", "B", "C", "ETH"};
    if (port <= 3)
        Attr(ppp, "Port", kPorts[port]);
    const std::size_t serial = older::kSerialPorts + older::kSerialPortSize * std::size_t(centre);
    nonZero(ppp, "Baud", u16beAt(b, serial));
    static const char *const kParities[] = {"Even", "Odd", "None"};
    if (const std::uint16_t parity = u16beAt(b, serial + 4); parity <= 2)
        Attr(ppp, "Parity", kParities[parity]);
    if (const std::uint16_t stop = u16beAt(b, serial + 6); stop == 1 || stop == 2)
        Attr(ppp, "StopBits", stop);
    if (const std::uint16_t bits = u16beAt(b, serial + 2); bits == 7 || bits == 8)
        Attr(ppp, "NumDataBit", bits);
    writeLogin(b, port, ppp);
}

std::vector<Conversion::DataSetRecord> dataSetRecords(const Bytes &area)
{
    return image::OlderDataSetLayout::ReadArea(area);
}
} // namespace

void WriteCenterElements(Conversion &c)
{
    const Bytes &b = c.image.first;
    for (int centre = 0; centre < 3; ++centre) {
        DOMElement *e = Child(c.rtu, "Center");
        Attr(e, "Center", kCentreNames[centre]);
        const std::size_t r = older::kCentres + older::kCentreSize * std::size_t(centre);
        // Protocol 0 is what a centre the XML never configured keeps; an empty Prot101 gives it
        // back, where a bare Center would read as one declared without protocol (2).
        if (b[r] == 0)
            Child(e, "Prot101");
        if (b[r] != 1)
            continue;
        DOMElement *prot = Child(e, "Prot104");
        const std::size_t more = older::kRemoteIps + 12 * std::size_t(centre);
        const std::pair<const char *, std::size_t> addresses[] = {
            {"IPAddress1", r + 10}, {"IPAddress2", r + 14}, {"IPAddress3", r + 18},
            {"IPAddress4", more},   {"IPAddress5", more + 4}, {"IPAddress6", more + 8}};
        for (const auto &[name, at] : addresses)
            if (u32beAt(b, at) != 0)
                Attr(prot, name, Ipv4(b, at));
        Attr(prot, "OrigAddrUsed", Bool(u16beAt(b, r + 8) != 0));
        nonZero(prot, "CommAddr", s32(b, r + 22));
        nonZero(prot, "CommAddrLen", u16beAt(b, r + 2));
        nonZero(prot, "ObjAddrLen", u16beAt(b, r + 4));
        Attr(prot, "CPUSlaveChClose", Bool(b[older::kOptionBits] & (1 << (centre + 1))));
        const std::pair<const char *, std::size_t> timers[] = {
            {"t0", 27}, {"t1", 31}, {"t2", 35}, {"t3", 39}, {"k", 43}, {"w", 47}};
        for (const auto &[name, at] : timers)
            nonZero(prot, name, s32(b, r + at));
        writePppParms(b, centre, b[r + 1], prot);
    }
}

int WriteFileTransferElement(Conversion &c, DOMElement *ft)
{
    const Bytes &b = c.image.first;
    const std::size_t general = older::kFileTransferGeneral;
    nonZero(ft, "InterFrameTime", s32(b, general));
    nonZero(ft, "LenOfSect", s32(b, general + 5));
    nonZero(ft, "LenOfSegm", s32(b, general + 9));
    Attr(ft, "OverWriteEnable", Bool(b[general + 4] & 0x01));

    // Once one centre has an index, this centre's and every later one's parts stay.
    bool indexed = false;
    for (int centre = 0; centre < 3; ++centre) {
        DOMElement *parms = Child(ft, "FTParms");
        Attr(parms, "Center", kCentreNames[centre]);
        const std::uint16_t transparent =
            u16beAt(b, older::kTransparentIndex + 2 * std::size_t(centre));
        const std::uint16_t comtrade = u16beAt(b, older::kComtradeIndex + 2 * std::size_t(centre));
        // The image holds point numbers, the XML the IDs of the points written for them.
        const auto pointId = [&](std::uint16_t number) -> long long {
            const auto id = c.pointIds.find(number);
            return id == c.pointIds.end() ? number : id->second;
        };
        if (transparent != 0)
            Attr(parms, "TranspIndex", pointId(transparent));
        if (comtrade != 0)
            Attr(parms, "ComTradeIndex", pointId(comtrade));
        indexed = indexed || transparent != 0 || comtrade != 0;
        if (!indexed)
            continue;
        const std::size_t r = older::kFileTransfer + older::kFileTransferSize * std::size_t(centre);
        const auto range = [&](DOMElement *e, std::size_t at) {
            nonZero(e, "IecStart", s32(b, at + 2));
            nonZero(e, "IecEnd", s32(b, at + 6));
            nonZero(e, "CommAddress", u16beAt(b, at));
        };
        DOMElement *t = Child(parms, "Transparent");
        range(t, r);
        Attr(t, "RAR", Bool(b[r + 10] & 0x01));
        DOMElement *rce = Child(parms, "Rce");
        range(rce, r + 11);
        Attr(rce, "RAR", Bool(b[r + 33] & 0x01));
        nonZero(rce, "TmoMaxReg", s32(b, r + 29));
        nonZero(rce, "TmoPosTrigger", s32(b, r + 25));
        Attr(rce, "MaxEvents", s32(b, r + 21));
        DOMElement *serial = Child(parms, "RceElkan");
        range(serial, r + 34);
        Attr(serial, "RAR", Bool(b[r + 44] & 0x01));
    }
    return indexed ? 1 : 0;
}

void LoadDataSetMap(Conversion &c)
{
    c.dataSets.clear();
    for (const Conversion::DataSetRecord &r : dataSetRecords(c.image.dataSets))
        c.dataSets[r.key] = r;
}

void WriteDataSetElement(Conversion &c, DOMElement *e)
{
    LoadDataSetMap(c);
    const std::vector<Conversion::DataSetRecord> records = dataSetRecords(c.image.dataSets);
    if (records.empty()) {
        for (const char *name : {"Buffered", "BufferedWithPriority", "UnBuffered"})
            Child(e, name);
        return;
    }
    for (const auto &r : records)
        if (r.kind == 1) {
            DOMElement *s = Child(e, "Buffered");
            Attr(s, "DataSetIndex", r.index);
            nonZero(s, "BackScanTime", r.time);
        }
    for (const auto &r : records)
        if (r.kind == 2) {
            DOMElement *s = Child(e, "BufferedWithPriority");
            Attr(s, "DataSetIndex", r.index);
            nonZero(s, "BackScanTime", r.time);
            Attr(s, "Priority", r.priority);
        }
    for (const auto &r : records)
        if (r.kind == 3) {
            DOMElement *s = Child(e, "UnBuffered");
            // Also without an interval: the points of the set name it by its index.
            Attr(s, "DataSetIndex", r.index);
            Attr(s, "CyclicInterval", r.time);
        }
}

std::vector<std::string> DecompileExpressionList(const Conversion &c)
{
    if (c.image.expressionCount < 0)
        throw platform::FormatError(c.image.expressionsAt, "boolean expression",
                                    "a negative expression count");
    // A point without an automation entry is named -1.
    const auto number = [&c](const treebridge::ExpressionToken &t) {
        const auto a = c.findIec(std::uint32_t(t.value), 3);
        return a ? a->index : -1;
    };
    std::vector<std::string> texts;
    treebridge::TokensToTexts(c.image.expressions, std::size_t(c.image.expressionCount), number,
                              texts, c.image.expressionsAt);
    return texts;
}

void WriteBooleanExpressionsElement(Conversion &c)
{
    if (c.image.expressionCount == 0)
        return;
    const std::vector<std::string> texts = DecompileExpressionList(c);
    DOMElement *e = Child(c.rtu, "BooleanExpressions");
    for (std::size_t i = 0; i < texts.size(); ++i) {
        DOMElement *x = Child(e, "Expression");
        Attr(x, "Index", static_cast<long long>(i + 1));
        Attr(x, "Expression", texts[i]);
    }
}

} // namespace image2xml
