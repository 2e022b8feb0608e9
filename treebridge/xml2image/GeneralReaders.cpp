// Plant identification, general parameters, CSV stamp and name, users, data sets and file
// transfer: the top-level elements that describe the RTU as a whole.
#include "treebridge/xml2image/Readers.h"

#include "treebridge/kinds/TimeZoneText.h"

#include "platform/bytes/ByteOrder.h"
#include "platform/text/Text.h"

#include <algorithm>
#include <cstring>

namespace treebridge {

namespace o = image::older;

namespace {

bool is(const Attribute &a, const char *name) { return a.name == name; }

// "A" 0, "B" 1, "C" 2, "None" 3; -1 for anything else.
int scadaCentre(const std::string &v)
{
    if (v == "A") return 0;
    if (v == "B") return 1;
    if (v == "C") return 2;
    if (v == "None") return 3;
    return -1;
}

} // namespace

void WriteFixedTexts(Block b1)
{
    PutText(b1, o::kProduct, 15, "VRNO-RTU");
    PutText(b1, o::kEmptyText1, 5, "");
    PutText(b1, o::kEmptyText2, 5, "");
    PutText(b1, o::kVersionText, 5, o::kVersion);
}

int ReadIdent(const DOMElement *e, Block b1)
{
    struct Field
    {
        const char *name;
        std::size_t at, width;
    };
    static constexpr Field fields[] = {
        {"Serial", o::kSerial, 10},   {"Plant", o::kPlant, 30},
        {"Place", o::kPlace, 30},     {"CreationDate", o::kCreationDate, 15},
        {"Author", o::kAuthor, 30},   {"Owner", o::kOwner, 30},
        {"NominalVoltage", o::kNominalVoltage, 10},
    };
    for (const Attribute &a : Attributes(e)) {
        PutText(b1, o::kIdentity, 8, "VRNO/RTU");
        for (const Field &f : fields)
            if (a.name == f.name)
                PutText(b1, f.at, f.width, a.value);
    }
    return 1;
}

int ReadGeneralParms(const DOMElement *e, Block b1, Block b2)
{
    Put16(b2, o::kCardEntryCount, o::kCards);
    for (const Attribute &a : Attributes(e)) {
        const std::string &v = a.value;
        if (is(a, "AmendmentVer")) {
            if (v == "2")
                Or8(b2, o::kRtuOptions, 0x04);
        } else if (is(a, "LocalScada") || is(a, "TrendDest")) {
            const int c = scadaCentre(v);
            if (c >= 0)
                Put8(b1, is(a, "LocalScada") ? o::kLocalScada : o::kTrendDest, c);
        } else if (is(a, "NetworkFreq")) {
            if (v == "50Hz")
                Put8(b1, o::kNetworkFreq, 50);
            else if (v == "60Hz")
                Put8(b1, o::kNetworkFreq, 60);
        } else if (is(a, "SyncLoseInterval")) {
            Put16(b1, o::kSyncLose, ToInt(v));
        } else if (is(a, "TimeZone")) {
            const TimeZoneBytes zone = StoredTimeZone(ToDouble(v));
            Put8(b1, o::kTimeZone, zone.whole);
            Put8(b1, o::kTimeZone + 1, zone.hundredths);
        } else if (is(a, "PwSupplyRedundancy")) {
            if (v == "Si" || v == "1:1" || v == "1:2" || v == "2:2")
                Or8(b2, o::kRtuOptions, 0x10);
            if (v == "1:1")
                Put8(b2, o::kSupplyRedundancy, 0);
            else if (v == "1:2")
                Put8(b2, o::kSupplyRedundancy, 1);
            else if (v == "2:2")
                Put8(b2, o::kSupplyRedundancy, 2);
        } else if (is(a, "MeasCiclicSend")) {
            const std::uint32_t n = static_cast<std::uint32_t>(ToInt(v));
            // The big-endian bytes taken as a little-endian number, halved, stored little-endian.
            const std::uint32_t x = platform::swapBytes32(n) >> 1;
            Or8(b1, o::kCyclicMeasures, 0x80);
            PutBytes(b1, o::kCyclicMeasures + 1, platform::u32leBytes(x));
        } else if (is(a, "SpontOnInit")) {
            if (v == "true")
                Or8(b1, o::kOptionBits, 0x01);
        } else if (is(a, "IdentType")) {
            if (v == "Line_CA_IOA")
                Or8(b1, o::kOptionBits, 0x80);
        } else if (is(a, "AutoCommDeselect")) {
            Put16(b1, o::kDeselect, ToInt(v));
        }
    }
    if (!(b1[o::kCyclicMeasures] & 0x80))
        Or8(b1, o::kCyclicMeasures, 0x01);
    if (e->hasChildNodes()) {
        Put16(b2, o::kCpuTimeout, 1000);
        for (const DOMElement *c : ChildElements(e)) {
            const std::string name = NameOf(c);
            if (name == "Printer")
                ReadPrinter(c, b1);
            // "Us" is the name the image conversion writes the element under.
            else if (name == "Pemko" || name == "Us")
                ReadPemko(c, b1, b2);
            else if (name == "CpuRedundancy")
                ReadCpuRedundancy(c, b2);
            else if (name == "StructuredAddress")
                ReadStructuredAddress(c, b1);
        }
    }
    Put16(b1, o::kFixedPorts, 6004);
    Put16(b1, o::kFixedPorts + 2, 6005);
    return 1;
}

int ReadPrinter(const DOMElement *e, Block b1)
{
    Or8(b1, o::kPrinterFlags, 0x80);
    for (const Attribute &a : Attributes(e))
        if (is(a, "Columns") && a.value == "132")
            Or8(b1, o::kPrinterFlags, 0x20);
    return 1;
}

int ReadPemko(const DOMElement *e, Block b1, Block b2)
{
    Or8(b2, o::kRtuOptions, 0x08);
    for (const Attribute &a : Attributes(e)) {
        if (is(a, "TimeSync")) {
            if (a.value == "Gps")
                Or8(b1, o::kTimeSync, 0x80);
            else if (a.value == "DistributedGps")
                Or8(b1, o::kTimeSync, 0x40);
        } else if (is(a, "CellGPSSyncronism")) {
            if (a.value == "false")
                Or8(b2, o::kRtuOptions, 0x80);
            else if (a.value == "true")
                Or8(b2, o::kRtuOptions, 0x40);
        }
    }
    return 1;
}

int ReadCpuRedundancy(const DOMElement *e, Block b2)
{
    Or8(b2, o::kRtuOptions, 0x20);
    for (const Attribute &a : Attributes(e))
        if (is(a, "Tmo"))
            Put16(b2, o::kCpuTimeout, ToInt(a.value));
    return 1;
}

int ReadStructuredAddress(const DOMElement *e, Block b1)
{
    static const char *const types[] = {
        "SPT", "SPN", "DPT", "DPN", "MET", "MEN", "STT", "STN", "BOT", "BON",
        "ITT", "ITN", "SC", "DC", "RC", "SE", "CBO", "TTMsg", "TTMsgWRT", "MeasI",
        "WRT", "IdMsg", "MeasII", "SCT", "DCT", "RCT", "CBOT", "CommAdd"};
    for (const DOMElement *c : ChildElements(e)) {
        if (NameOf(c) != "StructAdd")
            continue;
        int value = 0, type = -1;
        std::string typeText;
        for (const Attribute &a : Attributes(c)) {
            if (is(a, "ValueSA"))
                value = ToInt(a.value);
            else if (is(a, "TypeSA")) {
                typeText = a.value;
                type = -1;
                for (int t = 0; t < int(std::size(types)); ++t)
                    if (a.value == types[t])
                        type = t;
            }
        }
        // Without a known type there is no byte for the value.
        if (type < 0) {
            Refuse("StructAdd with TypeSA \"" + typeText + "\": not a structured address type");
            continue;
        }
        Put8(b1, o::kStructAddr + type, value);
    }
    return 1;
}

int ReadCsvParmsElement(const DOMElement *e, Block b1)
{
    for (const DOMElement *c : ChildElements(e)) {
        const std::string name = NameOf(c);
        if (name == "CreationDate") {
            for (const Attribute &a : Attributes(c)) {
                const int v = ToInt(a.value);
                if (is(a, "Hour")) Put8(b1, o::kCsvStamp, v);
                else if (is(a, "Minutes")) Put8(b1, o::kCsvStamp + 1, v);
                else if (is(a, "Seconds")) Put8(b1, o::kCsvStamp + 2, v);
                else if (is(a, "Day")) Put8(b1, o::kCsvStamp + 3, v);
                else if (is(a, "Month")) Put8(b1, o::kCsvStamp + 4, v);
                else if (is(a, "Year")) Put16(b1, o::kCsvStamp + 5, v);
            }
        } else if (name == "CSVName") {
            for (const Attribute &a : Attributes(c))
                if (is(a, "Name"))
                    CConvContext::Instance().SetCsvName(a.value);
        }
    }
    return 1;
}

int ReadAuthentication(const DOMElement *e, Block b1)
{
    for (const DOMElement *c : ChildElements(e)) {
        const std::string name = NameOf(c);
        int u = -1;
        if (name == "USER1") u = 0;
        else if (name == "USER2") u = 1;
        else if (name == "USER3") u = 2;
        if (u < 0)
            continue;
        const std::size_t at = o::kUsers + o::kUserSize * u;
        for (const Attribute &a : Attributes(c)) {
            // Zero-terminated fields: 9 characters of name, 7 of password.
            if (is(a, "UserName")) {
                if (!PutText(b1, at, 9, a.value))
                    Report("The user name of " + name + " is longer than 9 characters: cut to 9");
                Put8(b1, at + 9, 0);
            } else if (is(a, "Password")) {
                if (!PutText(b1, at + 10, 7, a.value))
                    Report("The password of " + name + " is longer than 7 characters: cut to 7");
                Put8(b1, at + 17, 0);
            } else if (is(a, "Level")) {
                if (a.value == "Normal")
                    Put8(b1, at + 18, 0);
                else if (a.value == "Privileged")
                    Put8(b1, at + 18, 1);
            }
        }
    }
    return 1;
}

namespace {


} // namespace

int ReadDataSet(const DOMElement *e)
{
    for (const DOMElement *c : ChildElements(e)) {
        CDataSetRec r{};
        for (const Attribute &a : Attributes(c)) {
            if (is(a, "DataSetIndex"))
                r.index = ToInt(a.value);
            else if (is(a, "Priority"))
                r.priority = static_cast<std::uint8_t>(ToInt(a.value));
            else if (is(a, "BackScanTime") || is(a, "CyclicInterval"))
                r.time = ToInt(a.value);
        }
        const std::string name = NameOf(c);
        const std::uint32_t buffering = name == "Buffered"               ? 1
                                        : name == "BufferedWithPriority" ? 2
                                        : name == "UnBuffered"           ? 3
                                                                         : 0;
        r.kind = static_cast<std::int32_t>(buffering);
        r.key = static_cast<std::int32_t>(3u * static_cast<std::uint32_t>(r.index) + buffering);
        Tables().dataSetMap[r.key] = r;
    }
    return 1;
}

int ReadFileTransfer(const DOMElement *e, Block b1)
{
    for (const Attribute &a : Attributes(e)) {
        if (is(a, "InterFrameTime"))
            Put32(b1, o::kFileTransferGeneral, ToInt(a.value));
        else if (is(a, "OverWriteEnable") && a.value == "true")
            Or8(b1, o::kFileTransferGeneral + 4, 0x01);
        else if (is(a, "LenOfSect"))
            Put32(b1, o::kFileTransferGeneral + 5, ToInt(a.value));
        else if (is(a, "LenOfSegm"))
            Put32(b1, o::kFileTransferGeneral + 9, ToInt(a.value));
    }
    int centre = -1;
    for (const DOMElement *ft : ChildElements(e)) {
        if (NameOf(ft) != "FTParms")
            continue;
        std::uint16_t transparent = 0, comtrade = 0;
        for (const Attribute &a : Attributes(ft)) {
            if (is(a, "Center")) {
                if (a.value == "A") centre = 0;
                else if (a.value == "B") centre = 1;
                else if (a.value == "C") centre = 2;
            } else if (is(a, "TranspIndex")) {
                transparent = static_cast<std::uint16_t>(ToInt(a.value));
            } else if (is(a, "ComTradeIndex")) {
                comtrade = static_cast<std::uint16_t>(ToInt(a.value));
            }
        }
        if (centre < 0) {
            Refuse("FTParms without Center A, B or C");
            continue;
        }
        // Point IDs in host order until the header turns them into point indexes.
        std::memcpy(b1.data() + o::kTransparentIndex + 2 * centre, &transparent, 2);
        std::memcpy(b1.data() + o::kComtradeIndex + 2 * centre, &comtrade, 2);
        const std::size_t block = o::kFileTransfer + o::kFileTransferSize * centre;
        for (const DOMElement *part : ChildElements(ft)) {
            const std::string name = NameOf(part);
            std::size_t base;
            if (name == "Transparent") base = 0;
            else if (name == "Rce") base = 11;
            else if (name == "RceElkan") base = 34;
            else continue;
            const bool rce = name == "Rce";
            const std::size_t rar = base + (rce ? 22 : 10);
            for (const Attribute &a : Attributes(part)) {
                const std::uint32_t v = static_cast<std::uint32_t>(ToInt(a.value));
                if (is(a, "CommAddress")) Put16(b1, block + base, v);
                else if (is(a, "IecStart")) Put32(b1, block + base + 2, v);
                else if (is(a, "IecEnd")) Put32(b1, block + base + 6, v);
                else if (is(a, "RAR")) { if (a.value == "true") Or8(b1, block + rar, 0x01); }
                else if (rce && is(a, "MaxEvents")) Put32(b1, block + base + 10, v);
                else if (rce && is(a, "TmoPosTrigger")) Put32(b1, block + base + 14, v);
                else if (rce && is(a, "TmoMaxReg")) Put32(b1, block + base + 18, v);
            }
        }
    }
    return 1;
}

} // namespace treebridge
