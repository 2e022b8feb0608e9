// The IEC 101/104 and IEC 103 master cards: board block, line records, remote records, remote
// entries and point sections. The IEC 101/104 (and Frenn) card fills the image's Iec101BlobFields
// and writes it with Iec101BlobLayout, as the board compile does.
#include "treebridge/xml2image/SerialCards.h"

#include "image/Iec101BlobLayout.h"
#include "image/IecBoardBlockLayout.h"
#include "image/IecLineRecordLayout.h"
#include "image/Iec103BlobLayout.h"
#include "image/Iec103PointSectionLayout.h"
#include "image/IecPointSectionLayout.h"
#include "image/IecRemoteRecordLayout.h"
#include "image/BoardBlob.h"

#include "platform/bytes/ByteOrder.h"
#include "platform/bytes/ByteWriter.h"

namespace treebridge {
namespace {

using image::IecBoardBlockFields;
using image::IecBoardBlockLayout;
using IecLine = image::IecLineRecordFields;
using IecRemote = image::IecRemoteRecordFields;
using IecPoint = image::IecPointRecordFields;
using Iec103Point = image::Iec103PointRecordFields;
using IecPointSection = image::IecPointSectionFields;

// What both card families read alike: the block (its counts left 0), the line records, the
// remote records and the remotes' routing entries.
struct IecMasterParts
{
    IecBoardBlockFields block;
    std::vector<IecLine> lines;
    // The Protocol elements, each counted as a line, also one of a type the card does not take.
    std::uint16_t protocols = 0;
    std::vector<IecRemote> remotes;
    std::vector<image::IecRoutingRecordFields> routes; // number on card, CommAddr
};

std::uint32_t num(std::string_view v)
{
    return static_cast<std::uint32_t>(ToInt(v));
}

// --- board block ---

// The index of a service telecommand, 0 with the message when it is no single command.
std::uint32_t serviceIndex(int id, const char *what, int cardId)
{
    if (id == 0)
        return 0;
    if (const auto index = PointIndexOfId(id); index && InPointTable("SingleCommand", "false", *index))
        return static_cast<std::uint32_t>(*index);
    Report(std::string("Nessun ") + what + " Service Telecommand Correttamente Configurato \n\n" +
           Format("sulla scheda con CardID = %d. L'indice verrà posto a zero", cardId));
    return 0;
}

IecBoardBlockFields readSerialCardHeader(const DOMElement *card, const DOMElement *lines,
                                         int cardId, bool isDouble)
{
    IecBoardBlockFields h;
    if (isDouble)
        for (const DOMElement *protocol : ChildElements(lines))
            if (LocalName(protocol) == "Protocol")
                for (const DOMElement *p : ChildElements(protocol))
                    if (LocalName(p) == "IEC10XParms")
                        for (const Attribute &a : Attributes(p))
                            if (LocalPart(a.name) == "Switch_Tmo")
                                h.switchTimeout = static_cast<std::uint16_t>(num(a.value));
    h.switchCommand =
        static_cast<std::uint16_t>(serviceIndex(GetSwitchCardCommand(card), "Switch Card", cardId));
    h.scanCommand = static_cast<std::uint16_t>(
        serviceIndex(GetGeneralInterrogationCommand(card), "Interrogation", cardId));
    if (!isDouble)
        return h;
    for (const SerialPoint &p : FindPointsOfType(card, "SinglePoint", nullptr)) {
        bool wtt = false;
        for (const Attribute &a : Attributes(p.point))
            if (a.name == "Wtt")
                wtt = a.value == "true";
        const auto index = PointIndexOfId(p.id);
        if (!index)
            Report("Errore punto non trovato su Elkan_101 id:001");
        for (const DOMElement *diag : ChildElements(p.point)) {
            if (LocalName(diag) != "Diag")
                continue;
            for (const Attribute &a : Attributes(diag)) {
                if (LocalPart(a.name) != "Type")
                    continue;
                static constexpr std::string_view kEntries[] = {
                    "Elkan_MasterSlave_A", "Elkan_MasterSlave_B", "Elkan_LineDiagnostic_A",
                    "Elkan_LineDiagnostic_B"};
                for (std::size_t e = 0; e < std::size(kEntries); ++e)
                    if (a.value == kEntries[e])
                        h.diagnostics[e] = {1, static_cast<std::uint8_t>(wtt ? 1 : 0),
                                            static_cast<std::uint16_t>(index.value_or(0))};
            }
        }
    }
    return h;
}

// --- line records ---

struct LineFlags
{
    bool balanced = false, fixedCarrier = false;
};

std::uint8_t byte(std::uint32_t v)
{
    return static_cast<std::uint8_t>(v);
}

std::uint16_t word(std::uint32_t v)
{
    return static_cast<std::uint16_t>(v);
}

void readModemParms(IecLine &l, std::string_view name, std::string_view v, LineFlags &f)
{
    if (name == "NumOfRetry") l.nRetry = byte(num(v));
    else if (name == "LineType") {
        static constexpr std::string_view kTypes[] = {"Leased", "PSTN", "ISDN", "GSM"};
        for (std::size_t i = 0; i < std::size(kTypes); ++i)
            if (v == kTypes[i])
                l.modemType = byte(std::uint32_t(i + 1));
    } else if (name == "Re_Tx_Tout") l.txTout = byte(num(v));
    else if (name == "Rx_Tx_Delay") l.rtsTx = byte(num(v));
    else if (name == "Tx_Rx_Delay") l.txRts = byte(num(v));
    else if (name == "FixedCarrier") f.fixedCarrier = v == "true";
}

void readIec10xParms(IecLine &l, std::string_view name, std::string_view v, LineFlags &f)
{
    if (name == "LinkAddrLen") l.linkAddrLen = byte(num(v));
    else if (name == "DirectionBit") l.dirBit = byte(num(v));
    else if (name == "CommAddrLen") l.comAddrLen = byte(num(v));
    else if (name == "CauseLen") l.causeLen = byte(num(v));
    else if (name == "ObjAddrLen") l.objAddrLen = byte(num(v));
    else if (name == "PollingCycle") l.pollCycle = byte(static_cast<std::uint32_t>(std::int32_t(ToDouble(v) * 2)));
    else if (name == "GI_ActTerm_Tmo") l.giActTermTmo = word(num(v));
    else if (name == "DataLinkProcedure") f.balanced = v == "Balanced";
}

void readPstnParms(IecLine &l, std::string_view name, std::string_view v)
{
    if (name == "MaxRetry") l.recallRetry = byte(num(v));
    else if (name == "RetryDelay") l.delayCall = byte(num(v));
    else if (name == "TmaxConn") l.tmaxConn = byte(num(v));
    else if (name == "HangUp_Tout") l.hangupTmo = byte(num(v));
    else if (name == "InitString") l.initStr = v;
    else if (name == "DialString") l.dialStr = v;
    else if (name == "HangUp_Mode") l.hangupMode = byte(num(v));
    // "true" or the number the image conversion writes back.
    else if (name == "SecurityProcFlag") l.securityProc = byte(v == "true" ? 1 : num(v));
    else if (name == "SecurityProc") l.password = v;
    else if (name == "DiagPollCycle") l.diagCallCycle = byte(num(v));
    else if (name == "DCDPresent") l.dcdPresent = v == "true" ? 1 : 0;
}

std::uint32_t ipv4(std::string_view v)
{
    return platform::u32FromBeBytes(ToIpv4(v));
}

void readProtocol104Parms(IecLine &l, std::string_view name, std::string_view v)
{
    if (name == "CommAddr") l.comAddrLen = 2;
    else if (name == "OrigAddrUsed") l.origAddrUsed = v == "true" ? 1 : 0;
    else if (name == "CauseLen") l.causeLen = 2;
    else if (name == "ObjAddrLen") l.objAddrLen = byte(num(v));
    else if (name == "LocalIP") l.cardIp = ipv4(v);
    else if (name == "RedundancyIP") l.partnerIp = ipv4(v);
    else if (name == "t0") l.timers[0] = word(num(v));
    else if (name == "t1") l.timers[1] = word(num(v));
    else if (name == "t2") l.timers[2] = word(num(v));
    else if (name == "t3") l.timers[3] = word(num(v));
    else if (name == "k") l.timers[4] = word(num(v));
    else if (name == "w") l.timers[5] = word(num(v));
    else if (name == "GI_ActTerm_Tmo") l.giActTermTmo = word(num(v));
    l.port = 2;
    l.netMask = 0xFFFFFF00;
}

// Line mode and protocol code of a line type; code 0 for a type the card does not take.
std::pair<std::uint16_t, std::uint16_t> protocolCodes(std::string_view type, const LineFlags &f)
{
    const std::uint16_t link = f.balanced ? 7 : 5;
    if (type == "skElkan:IEC870_5_104_MASTER") return {7, 8};
    if (type == "skElkan:IEC870_5_101_MASTER_PSTN") return {3, link};
    if (type == "skElkan:IEC870_5_103_MASTER") return {0, 11};
    if (type == "skElkan:IEC870_5_101_MASTER") return {f.fixedCarrier ? 0 : 1, link};
    return {0, 0};
}

// The kept line records; count = the number of Protocol elements.
std::vector<IecLine> readLineConfiguration(const DOMElement *lines, std::uint16_t &count)
{
    std::vector<IecLine> records;
    count = 0;
    for (const DOMElement *protocol : ChildElements(lines)) {
        if (LocalName(protocol) != "Protocol")
            continue;
        IecLine l;
        l.number = ++count;
        LineSettings settings;
        std::string type;
        for (const Attribute &a : Attributes(protocol)) {
            const std::string_view local = LocalPart(a.name);
            if (local == "LineID")
                SerialMaps().lineIds[static_cast<std::uint16_t>(ToInt(a.value))] = l.number;
            else if (local == "type")
                type = a.value;
            ReadLineSettings(settings, local, a.value);
        }
        l.baud = settings.baud;
        l.stop = settings.stop;
        l.parity = settings.parity;
        l.port = settings.port;
        l.interfaceCode = settings.interfaceCode;
        LineFlags flags;
        for (const DOMElement *child : ChildElements(protocol)) {
            const std::string name = LocalName(child);
            for (const Attribute &a : Attributes(child)) {
                const std::string_view local = LocalPart(a.name);
                if (name == "ModemParms") readModemParms(l, local, a.value, flags);
                else if (name == "IEC10XParms") readIec10xParms(l, local, a.value, flags);
                else if (name == "PSTNParms") readPstnParms(l, local, a.value);
                else if (name == "Protocol104") readProtocol104Parms(l, local, a.value);
            }
        }
        const auto [mode, code] = protocolCodes(type, flags);
        l.kind = mode;
        l.link = code;
        if (code != 0)
            records.push_back(std::move(l));
    }
    return records;
}

// The line number of a Protocol element by its LineID; the last one found when it has none.
std::uint16_t protocolLine(const DOMElement *protocol, const char *message, int cardId,
                     std::uint16_t &last)
{
    for (const Attribute &a : Attributes(protocol))
        if (LocalPart(a.name) == "LineID") {
            const auto &ids = SerialMaps().lineIds;
            if (const auto it = ids.find(static_cast<std::uint16_t>(ToInt(a.value))); it != ids.end())
                return last = it->second;
        }
    Report(Format(message, cardId));
    return last;
}

// --- remotes ---

// The sub-RTU transfer intervals; "FileTransferXSC" is the name the image conversion writes
// them under.
void readFileTransferTarn(const DOMElement *remote, FileTransferRecord &ft)
{
    for (const DOMElement *tarn : ChildElements(remote)) {
        if (LocalName(tarn) != "FileTransferTarn" && LocalName(tarn) != "FileTransferXSC")
            return;
        for (const DOMElement *slot : ChildElements(tarn)) {
            static constexpr std::pair<std::string_view, std::size_t> kSlots[] = {
                {"CenterA", 0}, {"CenterB", 1}, {"CenterC", 2},
                {"SubRtu", image::OlderFileTransferLayout::kSubRtu}};
            for (const auto &[name, i] : kSlots) {
                if (LocalName(slot) != name)
                    continue;
                FileTransferRecord::Interval &interval = ft.intervals[i];
                for (const Attribute &a : Attributes(slot)) {
                    const std::string_view local = LocalPart(a.name);
                    if (local == "IecIntervalStart") interval.start = num(a.value);
                    else if (local == "IecIntervalEnd") interval.end = num(a.value);
                    else if (local == "CommonAddres")
                        interval.commonAddress = static_cast<std::uint16_t>(num(a.value));
                }
            }
        }
    }
}

// The records and routing entries of every Remote of the Protocol element, into parts; the
// remotes are numbered over the card by their place in parts.remotes.
void readRemotes(const DOMElement *card, const DOMElement *protocol, int cardId, int line,
                 IecMasterParts &parts)
{
    int onLine = 0;
    for (const DOMElement *remotes : ChildElements(protocol)) {
        if (LocalName(remotes) != "Remotes")
            continue;
        for (const DOMElement *remote : ChildElements(remotes)) {
            if (LocalName(remote) != "Remote")
                continue;
            IecRemote rec;
            rec.line = static_cast<std::uint16_t>(line);
            rec.number = static_cast<std::uint16_t>(++onLine);
            const int cardRemotes = static_cast<int>(parts.remotes.size()) + 1;
            rec.callAlarmWtt = 1;
            rec.kind = 2;
            FileTransferRecord ft{};
            std::uint32_t commAddr = 0, redundantIp = 0, redundantComm = 0;
            for (const Attribute &a : Attributes(remote)) {
                const std::string_view local = LocalPart(a.name), v = a.value;
                if (local == "Routing") {
                    if (v == "GatewayWithSubRtus") rec.kind = 3;
                    else if (v == "Proxy") rec.kind = 4;
                    else rec.kind = 2;
                } else if (local == "LinkAddress" || local == "IPAddress") {
                    const std::uint32_t address = RemoteAddressOf(local, v);
                    rec.address = address;
                    SetLineRemote(line, address, onLine);
                } else if (local == "RedundancyIPAddr") {
                    redundantIp = RemoteAddressOf("IPAddress", v);
                    rec.redundantAddress = redundantIp;
                } else if (local == "RetryTmo") {
                    rec.reconnect = num(v) * 1000u;
                } else if (local == "CommAddr") {
                    commAddr = num(v);
                    rec.commAddr = static_cast<std::uint16_t>(commAddr);
                } else if (local == "RedundancyCommAddr") {
                    redundantComm = num(v);
                    rec.redundantCommAddr = static_cast<std::uint16_t>(redundantComm);
                } else if (local == "TC_Call") {
                    const auto index = PointIndexOfId(ToInt(v));
                    if (!index) {
                        Report("Error Elkan_101 id:002");
                        break;
                    }
                    if (!InPointTable("SingleCommand", "false", *index) &&
                        !InPointTable("SingleCommand", "true", *index))
                        Report("Nessun TC Call Correttamente Configurato");
                    rec.callCommand = static_cast<std::uint32_t>(*index);
                } else if (local == "RemoteID") {
                    rec.index = static_cast<std::uint8_t>(num(v) & 0xFF);
                } else if (local == "TelNum") {
                    rec.telephone = v;
                }
            }
            if (redundantIp != 0 && (redundantComm & 0xFFFF) != 0)
                rec.redundant = 1;
            const AddressAlarm alarm = FindAddressAlarm(card, cardId, line, onLine, "Elkan_101", true);
            if (alarm.wtt)
                rec.alarmWtt = 1;
            if (alarm.point)
                rec.alarmPoint = *alarm.point;

            readFileTransferTarn(remote, ft);
            ft.intervals[image::OlderFileTransferLayout::kSubRtu].commonAddress =
                static_cast<std::uint16_t>(commAddr);
            if (const auto it = Tables().cardMap.find(cardId); it != Tables().cardMap.end())
                ft.cardPosition = it->second;
            else
                Report("Errore CardID non trovato");
            Tables().remoteFileTransferList.push_back(ft);
            parts.routes.push_back({static_cast<std::uint16_t>(cardRemotes),
                                    static_cast<std::uint16_t>(commAddr)});

            rec.partLength = image::IecRemoteRecordLayout::kPart;
            parts.remotes.push_back(std::move(rec));
        }
    }
}

// --- point sections ---

// The fields a section's records take from the XML; None: a section the card leaves empty.
enum class Record { Plain, Double, Total, Measure, None };

struct Iec101Section
{
    std::uint8_t code;
    const char *type; // null: an empty section
    const char *wtt;
    const char *trend;
    Record record;
    // The scaled and floating set points with the normalised ones.
    bool everySetPoint = false;
};

// The command sections take a command whatever its time tag, and section 11 every set point of
// the line: the plant's line tables hold them all, and a plant rebuilt from an image that listed
// only some would keep the others on no line. Section 21 stays empty: the image's readers take
// its head alone, and records there would be read as the sections after it.
// clang-format off
constexpr Iec101Section kIec101Sections[] = {
    { 0, "SinglePoint",      "false", nullptr, Record::Plain},
    { 1, "SinglePoint",      "true",  nullptr, Record::Plain},
    {15, "Bitstring",        "false", nullptr, Record::Plain},
    {16, "Bitstring",        "true",  nullptr, Record::Plain},
    {13, "DoublePoint",      "false", nullptr, Record::Double},
    {14, "DoublePoint",      "true",  nullptr, Record::Double},
    { 2, "MeasureValue",     "false", nullptr, Record::Measure},
    { 3, "MeasureValue",     "true",  nullptr, Record::Measure},
    {19, nullptr,            nullptr, nullptr, Record::None},
    {20, nullptr,            nullptr, nullptr, Record::None},
    { 4, "StepPosition",     "false", nullptr, Record::Plain},
    { 5, "StepPosition",     "true",  nullptr, Record::Plain},
    { 6, "MeasureValue",     "true",  "true",  Record::Measure},
    { 7, "IntegratedTotal",  "false", nullptr, Record::Total},
    { 8, "IntegratedTotal",  "true",  nullptr, Record::Total},
    { 9, "IntegratedTotal",  "false", "true",  Record::Plain},
    {10, "SingleCommand",    nullptr, nullptr, Record::Plain},
    {17, "DoubleCommand",    nullptr, nullptr, Record::Plain},
    {18, "StepCommand",      nullptr, nullptr, Record::Plain},
    {11, "SetPointCommand",  "false", nullptr, Record::Measure, true},
    {21, nullptr,            nullptr, nullptr, Record::None},
    {12, "BitstringCommand", nullptr, nullptr, Record::Plain},
};
// clang-format on

// The layout's record kind of each section takes the fields its Record fills.
constexpr bool recordsFitKinds()
{
    using K = image::IecPointRecordKind;
    for (const Iec101Section &s : kIec101Sections) {
        const K kind = s.record == Record::Double  ? K::Double
                       : s.record == Record::Measure ? K::Measure
                       : s.record == Record::Total   ? K::Counter
                                                     : K::Point;
        if (s.record != Record::None && image::IecPointSectionLayout::KindOf(s.code) != kind)
            return false;
    }
    return true;
}
static_assert(image::IecPointSectionLayout::InBlobOrder(kIec101Sections) && recordsFitKinds());

struct SourceValues
{
    bool neg = false;
    double filter = 0;
    std::uint32_t freeze = 0, index2 = 0;
};

// The first 10 bytes of a record from the point's Serial source; nullopt for an address alarm
// or a source that names no remote of the card.
bool isAddressAlarm(const DOMElement *serial)
{
    for (const Attribute &a : Attributes(serial))
        if (a.name == "xsi:type" && (a.value == "AddressAlarm" || a.value == "AddressAlarmIP"))
            return true;
    return false;
}

std::optional<SourceValues> readSerialPointAddress(const SerialPoint &p, int cardId, IecPoint &rec)
{
    // An address alarm belongs to its remote's record, whatever its other attributes say.
    if (isAddressAlarm(p.serial))
        return std::nullopt;
    SourceValues v;
    int line = 0;
    std::uint32_t address = 0;
    for (const Attribute &a : Attributes(p.serial)) {
        const std::string_view local = LocalPart(a.name);
        if (local == "LineID") {
            const auto &ids = SerialMaps().lineIds;
            const auto it = ids.find(static_cast<std::uint16_t>(ToInt(a.value)));
            line = it == ids.end() ? 0 : it->second;
            if (it == ids.end())
                Report(Format("Error Elkan id:001 CardID = %d", cardId));
        } else if (local == "LinkAddress" || local == "IPAddress") {
            address = RemoteAddressOf(local, a.value);
        } else if (local == "CommAddr") {
            rec.commAddr = word(num(a.value));
        } else if (local == "PointIndex_1") {
            rec.pointAddr = num(a.value);
        } else if (local == "PointIndex_2") {
            v.index2 = num(a.value);
        } else if (local == "Filter") {
            v.filter = ToDouble(a.value);
        } else if (local == "FeezeTime") {
            v.freeze = num(a.value);
        } else if (local == "Neg") {
            v.neg = a.value == "true";
        }
    }
    const int remote = FindLineRemote(line, address);
    if (remote < 1) {
        Report(Format("Il Punto con indice %d non ha nessuna corrispondenza con i remoti.", p.id));
        return std::nullopt;
    }
    rec.line = word(static_cast<std::uint32_t>(line));
    rec.frontend = word(static_cast<std::uint32_t>(remote));
    return v;
}

IecPointSection readIec101Section(const DOMElement *card, int cardId, const Iec101Section &s)
{
    IecPointSection section;
    section.code = s.code;
    std::vector<IecPoint> &records = section.records;
    std::vector<SerialPoint> points;
    if (s.type)
        points = FindSerialPoints(card, cardId, s.type, s.wtt, s.trend);
    if (s.everySetPoint)
        for (const char *type : {"SetPointCommandScaled", "SetPointCommandFloat"})
            for (const SerialPoint &p : FindSerialPoints(card, cardId, type, s.wtt, s.trend))
                points.push_back(p);
    for (const SerialPoint &p : points) {
        IecPoint rec;
        const std::optional<SourceValues> v = readSerialPointAddress(p, cardId, rec);
        if (!v)
            continue;
        const auto index = PointIndexOfId(p.id);
        if (!index)
            Report(Format("Punto non trovato su Card = %d", cardId));
        rec.point = word(static_cast<std::uint32_t>(index.value_or(0)));
        switch (s.record) {
        case Record::Plain:
            rec.negated = v->neg ? 1 : 0;
            break;
        case Record::Double:
            rec.negated = v->neg ? 1 : 0;
            rec.filter = word(static_cast<std::uint32_t>(std::int64_t(v->filter * 1000)));
            rec.commAddr2 = rec.commAddr;
            rec.pointAddr2 = v->index2;
            break;
        case Record::Total:
            rec.freeze = word(v->freeze);
            break;
        case Record::Measure:
            rec.halfSpan = 0xFF7F;
            rec.dataRed = 2;
            break;
        case Record::None:
            break;
        }
        records.push_back(rec);
    }
    return section;
}

using Iec103Section = image::Iec103BlobFields::PointSection;

// The XML side of each point section; its records' slots follow its code.
struct Iec103SectionSource
{
    std::uint8_t code;
    const char *type;
    const char *wtt;
    bool alarmsToo;
    bool withIndex;
    // The point index in the first measurand slot (offset 12).
    bool inFirstSlot = false;
};

// clang-format off
constexpr Iec103SectionSource kIec103Sections[] = {
    {30, "SinglePoint",           "true",  false, true},
    {32, "MeasureValue",          "false", false, false, true},
    {33, "MeasureValue",          "false", true,  false, true},
    {35, "IdentificationMessage", "true",  false, false},
    {31, "ProtectionEquipment",   nullptr, true,  true},
    {34, "MeasureFloat",          "false", true,  true},
};
// clang-format on

constexpr bool knownToTheLayout()
{
    for (const Iec103SectionSource &s : kIec103Sections)
        if (!image::Iec103BlobLayout::SlotsOf(s.code))
            return false;
    return true;
}
static_assert(knownToTheLayout());

// The bitstrings that BitString1-3 before the Serial element name, at offsets 12, 14, 16. The
// blob holds their point indexes, as every other reference does: a file's IDs need not be them.
void readIdentificationBitstrings(const SerialPoint &p, int cardId, Iec103Point &rec)
{
    const std::vector<DOMElement *> children = ChildElements(p.point);
    std::size_t at = 0;
    while (at < children.size() && children[at] != p.serial)
        ++at;
    while (at-- > 0) {
        const std::string name = NameOf(children[at]);
        if (name != "BitString1" && name != "BitString2" && name != "BitString3")
            continue;
        const int n = name.back() - '0';
        for (const Attribute &a : Attributes(children[at])) {
            if (LocalPart(a.name) != "BitStringID")
                continue;
            const auto index = PointIndexOfId(ToInt(a.value));
            if (index && InPointTable("Bitstring", "false", *index))
                rec.slots[std::size_t(n - 1)] = word(static_cast<std::uint32_t>(*index));
            else
                Report(Format(("BitString " + std::to_string(n) +
                               " di Identification Message non trovato su 103 con CardID = %d")
                                  .c_str(),
                              cardId));
        }
    }
}

Iec103Section readIec103Section(const DOMElement *card, int cardId, const Iec103SectionSource &s)
{
    Iec103Section section;
    section.code = s.code;
    std::vector<Iec103Point> &records = section.records;
    const std::size_t slots = image::Iec103BlobLayout::SlotsOf(s.code).value_or(0);
    for (const SerialPoint &p : FindSerialPoints(card, cardId, s.type, s.wtt, nullptr)) {
        if (!s.alarmsToo && isAddressAlarm(p.serial))
            continue;
        Iec103Point rec;
        rec.slots.resize(slots);
        int line = 0;
        std::uint32_t address = 0;
        for (const Attribute &a : Attributes(p.serial)) {
            const std::string_view local = LocalPart(a.name);
            if (local == "LineID") {
                const auto &ids = SerialMaps().lineIds;
                const auto it = ids.find(static_cast<std::uint16_t>(ToInt(a.value)));
                line = it == ids.end() ? 0 : it->second;
                if (it == ids.end())
                    Report(Format("Error Elkan id:001 CardID = %d", cardId));
            } else if (local == "LinkAddress") {
                address = num(a.value);
            } else if (local == "CommAddr") {
                rec.commAddr = word(num(a.value));
            } else if (local == "FunctionType") {
                rec.funType = word(num(a.value));
            } else if (local == "InformationNumber") {
                rec.info = word(num(a.value));
            }
        }
        const int remote = FindLineRemote(line, address);
        if (remote < 1) {
            Report(Format("Il Punto con indice %d non ha nessuna corrispondenza con i remoti.", p.id));
            continue;
        }
        rec.line = word(static_cast<std::uint32_t>(line));
        rec.relay = word(static_cast<std::uint32_t>(remote));
        if (s.withIndex) {
            const auto index = PointIndexOfId(p.id);
            if (!index)
                Report("TTAG Message non trovato su 103");
            rec.point = word(static_cast<std::uint32_t>(index.value_or(0)));
        }
        // A measurand record that names no point maps the relay's value to nothing, and a
        // plant rebuilt from the image loses the measured value's address.
        if (s.inFirstSlot && slots > 0) {
            if (const auto index = PointIndexOfId(p.id))
                rec.slots[0] = word(static_cast<std::uint32_t>(*index));
        }
        if (s.code == 35)
            readIdentificationBitstrings(p, cardId, rec);
        records.push_back(std::move(rec));
    }
    return section;
}

// --- the cards ---

enum class Family { Iec101, Iec103 };

IecMasterParts readIecMasterParts(const DOMElement *card, const DOMElement *lines, int cardId,
                                  bool isDouble, Family family)
{
    IecMasterParts parts;
    parts.block = readSerialCardHeader(card, lines, cardId, isDouble);

    SerialMaps().lineIds.clear();
    ClearLineRemoteMaps();
    parts.lines = readLineConfiguration(lines, parts.protocols);

    const char *unknownLine =
        family == Family::Iec101 ? "Error Elkan id:001 CardID = %d" : "Error Elkan id:002 CardID = %d";
    std::uint16_t last = 1;
    for (const DOMElement *protocol : ChildElements(lines)) {
        if (LocalName(protocol) != "Protocol")
            continue;
        const std::uint16_t line = protocolLine(protocol, unknownLine, cardId, last);
        readRemotes(card, protocol, cardId, line, parts);
    }
    return parts;
}

int readIecMasterCard(const DOMElement *card, int blob, bool isDouble, std::string_view tag,
                      Family family)
{
    const DOMElement *lines = FindLineConfiguration(card);
    if (!lines)
        return 0;
    const int cardId = GetCardId(card);
    IecMasterParts parts = readIecMasterParts(card, lines, cardId, isDouble, family);

    if (family == Family::Iec101) {
        image::Iec101BlobFields f;
        // The layout writes the tag the card was read under from these two.
        f.frenn = tag == image::Iec101BlobLayout::Tag(true, isDouble);
        f.doubleCard = isDouble;
        f.block = parts.block;
        f.lines = std::move(parts.lines);
        f.frontends = std::move(parts.remotes);
        f.routes = std::move(parts.routes);
        for (const Iec101Section &s : kIec101Sections)
            f.sections.push_back(readIec101Section(card, cardId, s));
        StoreCardBlob(blob, image::Iec101BlobLayout::Write(f, image::BoardBlob::kOlder));
    } else {
        image::Iec103BlobFields f;
        f.doubleCard = isDouble;
        f.block = parts.block;
        f.lines = std::move(parts.lines);
        f.relays = std::move(parts.remotes);
        for (const Iec103SectionSource &s : kIec103Sections)
            f.sections.push_back(readIec103Section(card, cardId, s));
        StoreCardBlob(blob, image::Iec103BlobLayout::Write(f, image::BoardBlob::kOlder));
    }
    return parts.protocols != 0 ? 1 : 0;
}

} // namespace

int ReadFrennEthCard(const DOMElement *card, Block, int blob, int isDouble)
{
    return readIecMasterCard(card, blob, isDouble != 0, isDouble ? "FRNM" : "FRNE", Family::Iec101);
}

int ReadElkan101Card(const DOMElement *card, Block, int blob, int isDouble)
{
    return readIecMasterCard(card, blob, isDouble != 0, isDouble ? "101M" : "I101", Family::Iec101);
}

int ReadElkan103Card(const DOMElement *card, Block, int blob, int isDouble)
{
    return readIecMasterCard(card, blob, isDouble != 0, isDouble ? "103M" : "I103", Family::Iec103);
}

} // namespace treebridge
