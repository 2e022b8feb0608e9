// The monitor points' bodies: the part every monitor point shares (identifier, centres, data
// sets, logging, source), then each kind's acquisition element.
//
// Common block (89- and 54-byte records one byte earlier from the description on):
//   0 BE32 point number   4 group   6 description (36)   42 input code   43 BE16 card position
//   (input 24: 43 IPv4 of the remote RTU, 47 BE32 its point number; input 23: 45 = 2 marks an
//   address-alarm point)
// Input codes: 23 serial, 24 remote RTU, 30 automation; 25 diagnostic and 35 forced-change
// (single points); any other a card input.
// Event flags: 0x20/0x10/0x02 event of centre A/B/C, 0x40 log, 0x80 print, 0x08/0x04/0x01
// centre configured; spontaneous flags: 0x80/0x40/0x20 centre A/B/C.
#include "treebridge/image2xml/ElementWriters.h"
#include "treebridge/image2xml/PinLabels.h"

#include <algorithm>
#include <initializer_list>

namespace image2xml {
namespace {

struct MonitorLayout
{
    std::size_t description, input, card, remoteNumber, alarmMark, event, spont;
    int dataSets; // -1: the record has none
};

//                                     descr input card remote alarm event spont sets
constexpr MonitorLayout kSingleLayout{6, 42, 43, 47, 45, 52, 54, 59};
constexpr MonitorLayout kPairLayout{6, 42, 43, 47, 45, 52, 54, 58}; // double points, bitstrings
constexpr MonitorLayout kMeasureLayout{6, 42, 43, 47, 45, 83, 85, 90};
constexpr MonitorLayout kStepLayout{6, 42, 43, 47, 45, 54, 56, 60};
constexpr MonitorLayout kTotalLayout{6, 42, 43, 47, 45, 57, 59, -1};
constexpr MonitorLayout kFloatLayout{5, 41, 42, 46, 44, 51, 53, 57};
constexpr MonitorLayout kShortFloatLayout{5, 41, 42, 46, 44, 51, 53, -1};

const char *const kCentres[] = {"A", "B", "C"};

bool isOneOf(int v, std::initializer_list<int> values)
{
    return std::find(values.begin(), values.end(), v) != values.end();
}

bool fromElsewhere(int input)
{
    return input == 23 || input == 24 || input == 30;
}

const char *closeOrOpen(bool closed)
{
    return closed ? "Close" : "Open";
}

void writeCommonPointAttributes(Conversion &c, Record r, const MonitorLayout &l, std::uint32_t id,
                                bool wtt, DOMElement *p)
{
    const std::uint32_t n = u32beAt(r, 0);
    Attr(p, "ID", id);
    c.pointIds[n] = id;
    if (const std::int32_t automation = c.automationIndex(n))
        Attr(p, "AutomIndex", automation);
    Attr(p, "Descr", DescriptionText(r, l.description, 36));
    const int input = r[l.input];
    if (!isOneOf(input, {27, 28, 29}) && r[4] != 0)
        Attr(p, "Group", r[4]);
    Attr(p, "Wtt", Bool(wtt));

    const std::uint8_t events = r[l.event], spont = r[l.spont];
    static constexpr std::uint8_t kEventBits[] = {0x20, 0x10, 0x02};
    static constexpr std::uint8_t kSpontBits[] = {0x80, 0x40, 0x20};
    for (int centre = 0; centre < 3; ++centre) {
        DOMElement *t = Child(p, "Treatment");
        Attr(t, "Center", kCentres[centre]);
        const IecAddress a = c.iec(n, centre);
        Attr(t, "IECIndex", a.index);
        Attr(t, "CommonAddress", a.commonAddress);
        Attr(t, "Event", Bool(events & kEventBits[centre]));
        Attr(t, "Spont", Bool(spont & kSpontBits[centre]));
        const int set = l.dataSets < 0 ? 0 : u16beAt(r, std::size_t(l.dataSets) + 2 * centre);
        if (set == 0)
            continue;
        const auto record = c.dataSets.find(set);
        if (record == c.dataSets.end()) {
            Say("Errore nella compilazione dei DataSet");
            continue;
        }
        Attr(t, "DataSetIndex", record->second.index);
        static const char *const kSetKinds[] = {"Buffered", "BufferedWithPriority", "UnBuffered"};
        if (record->second.kind >= 1 && record->second.kind <= 3)
            Attr(t, "DataSet", kSetKinds[record->second.kind - 1]);
    }
    if (events & 0xC0) {
        DOMElement *local = Child(p, "LocalTreatment");
        Attr(local, "LocalLog", Bool(events & 0x40));
        Attr(local, "LocalPrint", Bool(events & 0x80));
    }
    WritePointSource(c, r, {n, input, l.card, l.remoteNumber, false, r[l.alarmMark] == 2}, p);
}

// Steps 1-3 of every monitor writer (the type is set by the dispatcher).
void beginMonitor(Conversion &c, Record r, const MonitorLayout &l, std::uint32_t id, bool wtt,
                  DOMElement *p)
{
    writeCommonPointAttributes(c, r, l, id, wtt, p);
}

// Tables 7-12 hold the time-tagged points whatever their source (the XML conversion puts every
// point with Wtt "true" there, also one from the automation or a remote).
bool timeTaggedTable(std::uint8_t kind)
{
    return kind >= 7 && kind <= 12;
}

void pins(Conversion &c, Record r, std::size_t pinAt, int selector, DOMElement *e)
{
    WritePinAttributes(c, u16beAt(r, 43), u16beAt(r, pinAt), selector, e);
}

// ---- diagnostics ----

enum class DiagCard : std::uint8_t { Map, Zero, ByCode };
struct DiagKind
{
    const char *types[3]; // by card code from firstCode; types[0] alone when firstCode is 0
    int firstCode;
    DiagCard card;
};

// clang-format off
const DiagKind kDiagKinds[] = {
    /* 0 */ {{"Generic"}, 0, DiagCard::Map},          {{"PastedContacts"}, 0, DiagCard::Map},
    /* 2 */ {{"Error1OutOfN"}, 0, DiagCard::Map},     {{"BadLoad"}, 0, DiagCard::Map},
    /* 4 */ {{"ADConv"}, 0, DiagCard::Map},
    /* 5 */ {{"MasterSlaveA", "MasterSlaveB"}, 218, DiagCard::ByCode},
    /* 6 */ {{"IlvarFaultA", "IlvarFaultB"}, 218, DiagCard::ByCode},
    /* 7 */ {{"PemkoConf"}, 0, DiagCard::Zero},       {{"OutOfSync"}, 0, DiagCard::Zero},
    /* 9 */ {{"PrinterStatus"}, 0, DiagCard::Zero},   {{"PrinterOffline"}, 0, DiagCard::Zero},
    /* 11 */ {{"BlokedSpontA", "BlokedSpontB", "BlokedSpontC"}, 220, DiagCard::Zero},
    /* 12 */ {{"PwSupply1"}, 0, DiagCard::Zero},      {{"PwSupply2"}, 0, DiagCard::Zero},
    /* 14 */ {{"NoComm_A", "NoComm_B", "NoComm_C"}, 220, DiagCard::Zero},
    /* 15 */ {{"Buff75_A", "Buff75_B", "Buff75_C"}, 220, DiagCard::Zero},
    /* 16 */ {{"Buff100_A", "Buff100_B", "Buff100_C"}, 220, DiagCard::Zero},
    /* 17 */ {{"AutomErrorA", "AutomErrorB"}, 218, DiagCard::ByCode},
    /* 18 */ {{"CanBusError"}, 0, DiagCard::Zero},    {{"AtLeastOneHaspelFault"}, 0, DiagCard::Zero},
    /* 20 */ {{"AtLeastOneRostigFault"}, 0, DiagCard::Zero}, {{"AtLeastOneVelmarFault"}, 0, DiagCard::Zero},
    /* 22 */ {{"AtLeastOneDunselFault"}, 0, DiagCard::Zero}, {{"AtLeastOneSallemFault"}, 0, DiagCard::Zero},
    /* 24 */ {{"AtLeastOneYorvelFault"}, 0, DiagCard::Zero}, {{"AtLeastOneTumbekFault"}, 0, DiagCard::Zero},
    /* 26 */ {{"AtLeastOneZamrelFault"}, 0, DiagCard::Zero}, {{"AtLeastOnePemkoFault"}, 0, DiagCard::Zero},
    /* 28 */ {{"AtLeastOneIlvarFault"}, 0, DiagCard::Zero},  {{"AtLeastOneElkanFault"}, 0, DiagCard::Zero},
    /* 30 */ {{"AtLeastOneFrennEthFault"}, 0, DiagCard::Zero},
    /* 31 */ {{nullptr}, 0, DiagCard::Map},
    /* 32 */ {{"DataBaseIdentityFlag"}, 0, DiagCard::Zero},  {{"RTUActive"}, 0, DiagCard::Zero},
};
// clang-format on
constexpr DiagKind kOtherDiagKind{{nullptr}, 0, DiagCard::Map};

void writeDiag(Conversion &c, Record r, DOMElement *p)
{
    DOMElement *diag = Child(p, "Diag");
    const int position = u16beAt(r, 43);
    const std::uint8_t k = r[45];
    const DiagKind &kind = k < std::size(kDiagKinds) ? kDiagKinds[k] : kOtherDiagKind;
    if (kind.firstCode != 0) {
        const int codes = kind.firstCode == 218 ? 2 : 3;
        const int i = position - kind.firstCode;
        if (i < 0 || i >= codes)
            return; // another card code: nothing at all
        Attr(diag, "Type", kind.types[i]);
        Attr(diag, "CardID", kind.card == DiagCard::ByCode ? i : 0);
        return;
    }
    if (kind.types[0])
        Attr(diag, "Type", kind.types[0]);
    if (kind.card == DiagCard::Zero) {
        Attr(diag, "CardID", 0);
    } else if (const auto id = c.cardIds.find(position); id != c.cardIds.end()) {
        Attr(diag, "CardID", id->second);
    } else {
        Say("Errore nell'associazione di un punto con la scheda");
    }
}

// ---- measured values and step positions ----

std::string zeroSuppression(unsigned raw)
{
    return OneDecimal(std::min(ScaleLinear(0, 100, 0, 65535, float(raw)), 12.7f));
}

struct EventLayout
{
    std::size_t thresholdFlags, highHigh, high, low, lowLow, alarmFilter, dataReduction;
};
constexpr EventLayout kDigitalEvents{53, 54, 55, 56, 57, 60, 62};
constexpr EventLayout kAnalogEvents{49, 50, 51, 52, 53, 55, 59};

void writeEventGeneration(Record r, const EventLayout &l, DOMElement *e)
{
    const std::uint8_t alarm = r[83], normal = r[84];
    static const char *const kNames[] = {"EventGenCentA", "EventGenCentB", "EventGenCentC"};
    static constexpr std::uint8_t kConfigured[] = {0x08, 0x04, 0x01}, kSide[] = {0x20, 0x10, 0x02};
    for (int centre = 0; centre < 3; ++centre) {
        if (!((alarm | normal) & kConfigured[centre]))
            continue;
        const bool a = alarm & kSide[centre], n = normal & kSide[centre];
        Attr(e, kNames[centre], a && n ? "Both" : a ? "Alarm" : n ? "BackToNormal" : "Center");
    }
    // The log and print sides read the other way round.
    const auto side = [&](std::uint8_t bit) {
        const bool a = alarm & bit, n = normal & bit;
        return a && n ? "Both" : n ? "Alarm" : a ? "BackToNormal" : "None";
    };
    Attr(e, "LocalLog", side(0x40));
    Attr(e, "LocalPrint", side(0x80));
    if (r[65])
        Attr(e, "GruppoSogliaL", r[65]);
    if (r[64])
        Attr(e, "GruppoSogliaH", r[64]);
    if (r[66])
        Attr(e, "GruppoDataRed", r[66]);
    if (const std::uint16_t filter = u16beAt(r, l.alarmFilter))
        Attr(e, "AlarmFilter", OneDecimal(ScaleLinear(0.1f, 255, 0, 25500, filter)));
    if (const std::uint16_t reduction = u16beAt(r, l.dataReduction))
        Attr(e, "DataRed", OneDecimal(ScaleLinear(0, 100, 0, 65535, reduction)));
    const std::uint8_t flags = r[l.thresholdFlags];
    const std::pair<std::uint8_t, std::pair<const char *, std::size_t>> thresholds[] = {
        {0x10, {"SogliaLL", l.lowLow}},
        {0x20, {"SogliaL", l.low}},
        {0x40, {"SogliaH", l.high}},
        {0x80, {"SogliaHH", l.highHigh}}};
    for (const auto &[bit, t] : thresholds)
        if (flags & bit)
            Attr(e, t.first, OneDecimal(ScaleLinear(0, 100, -128, 127, std::int8_t(r[t.second]))));
}

void writeCoding(Record r, DOMElement *digital, std::initializer_list<std::pair<int, const char *>> codings)
{
    for (const auto &[code, name] : codings)
        if (r[47] == code) {
            Attr(Child(digital, name), code == 0 ? "NumDigits" : "NumBits", r[48]);
            return;
        }
}

} // namespace

const char *RangeText(unsigned code, const char *other)
{
    static const char *const kVolts[] = {"1V", "2.5V", "3.75V", "5V", "7.5V", "10V"};
    static const char *const kAmps[] = {"1mA", "2.5mA", "3.75mA", "5mA", "7.5mA",
                                        "10mA", "20mA", "4-20mA", "6mA"};
    if (code < std::size(kVolts))
        return kVolts[code];
    if (code >= 128 && code - 128 < std::size(kAmps))
        return kAmps[code - 128];
    return other;
}

void WriteSinglePoint(Conversion &c, std::uint8_t kind, Record r, std::uint32_t id, DOMElement *p)
{
    const int input = r[42];
    beginMonitor(c, r, kSingleLayout, id, timeTaggedTable(kind) || input == 9, p);
    if (fromElsewhere(input))
        return;
    if (input == 25) {
        writeDiag(c, r, p);
    } else if (input == 35) {
        DOMElement *e = Child(p, "ForRce");
        pins(c, r, 45, InputPin, e);
        Attr(e, "RestState", closeOrOpen(r[47] == 1));
        Attr(e, "BumplessFilter", r[48] * 10);
        Attr(e, "TransFilter", u16beAt(r, 49) * 10);
        const std::uint8_t f = r[55];
        if (f & 0x10)
            Attr(e, "Priority", "1");
        if (f & 0x20)
            Attr(e, "Priority", "2");
        // The assignment the XML reader writes: 0x08 open, 0x04 closed.
        if (f & 0x02) {
            Attr(e, "TriggerOpen", Bool(f & 0x08));
            Attr(e, "TriggerClosed", Bool(f & 0x04));
        }
    } else {
        DOMElement *e = Child(p, "Local");
        pins(c, r, 45, InputPin, e);
        Attr(e, "RestState", closeOrOpen(r[47] == 1));
        Attr(e, "BumplessFilter", r[48] * 10);
        if (u16beAt(r, 49) != 0 && r[51] != 0) {
            DOMElement *osc = Child(e, "OscSuppr");
            Attr(osc, "StableStateDur", u16beAt(r, 49) / 20);
            Attr(osc, "NumbOfVar", r[51]);
        }
    }
}

void WriteDoublePoint(Conversion &c, std::uint8_t kind, Record r, std::uint32_t id, DOMElement *p)
{
    const int input = r[42];
    beginMonitor(c, r, kPairLayout, id, timeTaggedTable(kind) || input == 10 || input == 32, p);
    if (fromElsewhere(input))
        return;
    DOMElement *e = Child(p, "Local");
    pins(c, r, 45, InputPin, e);
    Attr(e, "BumplessFilter", r[49] * 10);
    Attr(e, "RestState1", closeOrOpen(r[47] == 1));
    Attr(e, "RestState2", closeOrOpen(r[48] == 1));
    if (const std::uint16_t filter = u16beAt(r, 50))
        Attr(e, "TransSupFilt", OneDecimal(filter / 20));
}

void WriteBitstring(Conversion &c, std::uint8_t kind, Record r, std::uint32_t id, DOMElement *p)
{
    const int input = r[42];
    beginMonitor(c, r, kPairLayout, id, timeTaggedTable(kind) || input == 15, p);
    if (fromElsewhere(input))
        return;
    DOMElement *e = Child(p, "Local");
    pins(c, r, 46, InputPin, e);
    Attr(e, "NumBits", r[45]);
    Attr(e, "OneInputState", closeOrOpen(r[51] == 1));
    Attr(e, "BumplessFilter", r[48] * 10);
    DOMElement *criterion = Child(e, "TriggerCriterion");
    const std::uint8_t f = r[49], duration = r[50];
    if (f & 0x20) {
        DOMElement *s = Child(criterion, f & 0x80 ? "Pulse" : "Edge");
        Attr(s, "RestState", closeOrOpen(f & 0x40));
        if (f & 0x80)
            Attr(s, "MinPulseDuration", duration * 50);
    } else if (duration != 0) {
        Attr(Child(criterion, "TimeOut"), "IdleTime", duration * 50);
    }
}

void WriteIntegratedTotal(Conversion &c, std::uint8_t kind, Record r, std::uint32_t id, DOMElement *p)
{
    const int input = r[42];
    beginMonitor(c, r, kTotalLayout, id, timeTaggedTable(kind) || input == 16, p);
    if (fromElsewhere(input))
        return;
    DOMElement *e = Child(p, "Local");
    pins(c, r, 45, InputPin, e);
    Attr(e, "BumplessFilter", r[56] * 10);
    const std::uint8_t f = r[47];
    if (f & 0x08)
        Attr(Child(e, "IntegrPer"), "Period", r[49]);
    if (f & 0x10) {
        DOMElement *freeze = Child(e, "AutomFreeze");
        Attr(freeze, "Period", r[49]);
        if (f & 0x08)
            Attr(freeze, "ResetPer", std::uint16_t(u16beAt(r, 50) * r[49]));
    }
    if (f & 0x80) {
        DOMElement *ext = Child(e, "ExtFreezeCmd");
        Attr(ext, "RestState", closeOrOpen(f & 0x40));
        Attr(ext, "MinPulseDur", r[48] * 50);
        Attr(ext, "WithReset", Bool(f & 0x20));
    }
}

void WriteProtectionEquipment(Conversion &c, std::uint8_t, Record r, std::uint32_t id, DOMElement *p)
{
    // The XML conversion's table takes protection equipment without time tag only; "true"
    // would leave the point out of the image when the XML is converted back.
    beginMonitor(c, r, kFloatLayout, id, false, p);
}

void WriteMeasureFloat(Conversion &c, std::uint8_t, Record r, std::uint32_t id, DOMElement *p)
{
    beginMonitor(c, r, kFloatLayout, id, false, p);
}

void WriteShortMeasureFloat(Conversion &c, std::uint8_t, Record r, std::uint32_t id, DOMElement *p)
{
    beginMonitor(c, r, kShortFloatLayout, id, true, p);
}

void WriteMeasureValue(Conversion &c, std::uint8_t kind, Record r, std::uint32_t id, DOMElement *p)
{
    const int input = r[42];
    beginMonitor(c, r, kMeasureLayout, id, timeTaggedTable(kind) || input == 11 || input == 12, p);
    const char *bipolar = Bool(!(r[86] & 0x80));
    if (input == 23)
        Attr(p, "Bipolar", bipolar);
    if (fromElsewhere(input))
        return;
    Attr(p, "Scaled", Bool(r[86] & 0x20));
    Attr(p, "Bipolar", bipolar);
    Attr(p, "TechUnitDescr", Text(r, 67, 6));
    const float upper = BeFloat(r, 73);
    float lower = BeFloat(r, 77);
    if ((r[86] & 0xA0) == 0xA0)
        lower = MidValue(upper, lower);
    Attr(p, "FsSup", OneDecimal(upper));
    Attr(p, "FsInf", OneDecimal(lower));
    Attr(p, "NumCifreInt", r[81]);
    Attr(p, "NumCifreDec", r[82]);

    if (input == 4 || input == 12) {
        DOMElement *e = Child(p, "Digital");
        pins(c, r, 45, InputPin, e);
        writeEventGeneration(r, kDigitalEvents, e);
        Attr(e, "OneInputState", closeOrOpen(r[52] == 1));
        Attr(e, "BumplessFilter", r[49] * 10);
        writeCoding(r, e, {{0, "BCD"}, {1, "Gray"}, {2, "Binary"}});
        if ((r[50] & 0x20) || r[51] != 0) {
            DOMElement *criterion = Child(e, "MovingDevCrit");
            if (r[50] & 0x20) {
                DOMElement *s = Child(criterion, r[50] & 0x80 ? "Pulse" : "State");
                Attr(s, "RestState", closeOrOpen(r[50] & 0x40));
                if (r[50] & 0x80)
                    Attr(s, "MinPulseDuration", r[51] * 50);
            } else {
                Attr(Child(criterion, "TimeOut"), "IdleTime", r[51] * 50);
            }
        }
    } else if (input == 3 || input == 11) {
        DOMElement *e = Child(p, "Analog");
        pins(c, r, 45, AnalogInputPin, e);
        writeEventGeneration(r, kAnalogEvents, e);
        Attr(e, "Isteresi", OneDecimal(ScaleLinear(0, 100, -128, 127, std::int8_t(r[54]))));
        Attr(e, "FondoScala", RangeText(u16beAt(r, 47), "4-20mA"));
        if (const std::uint16_t zero = u16beAt(r, 57))
            Attr(e, "SupZeroVal", zeroSuppression(zero));
    }
}

void WriteStepPosition(Conversion &c, std::uint8_t kind, Record r, std::uint32_t id, DOMElement *p)
{
    const int input = r[42];
    beginMonitor(c, r, kStepLayout, id, timeTaggedTable(kind) || input == 13 || input == 14, p);
    if (fromElsewhere(input))
        return;
    if (input == 6 || input == 14) {
        DOMElement *e = Child(p, "Digital");
        pins(c, r, 45, InputPin, e);
        Attr(e, "OneInputState", closeOrOpen(r[53] == 1));
        if (r[49])
            Attr(e, "BumplessFilter", r[49] * 10);
        writeCoding(r, e, {{0, "BCD"}, {3, "OneOfN"}, {2, "Binary"}});
        const bool moving = r[50] & 0x80;
        DOMElement *criterion = Child(e, moving ? "MovingDeviceCriterion" : "ErrorCriterion");
        const std::uint8_t f = r[51];
        if (f & 0x20) {
            DOMElement *s = Child(criterion, f & 0x80 ? "Pulse" : "State");
            Attr(s, "RestState", closeOrOpen(f & 0x40));
            if (f & 0x80)
                Attr(s, "MinPulseDuration", r[52] * 50);
        } else if (moving) {
            Attr(Child(criterion, "TimeOut"), "IdleTime", r[52] * 50);
        }
    } else if (input == 5 || input == 13) {
        DOMElement *e = Child(p, "Analog");
        pins(c, r, 45, AnalogInputPin, e);
        Attr(e, "FondoScala", RangeText(u16beAt(r, 47), "4-20mA"));
        if (const std::uint16_t zero = u16beAt(r, 49))
            Attr(e, "SupZeroVal", zeroSuppression(zero));
        if (const std::uint16_t range = u16beAt(r, 51))
            Attr(e, "MaxCountRange", range);
    }
}

} // namespace image2xml
