// The monitor points' bodies: the part every monitor point shares (identifier, centres, data
// sets, logging, source), then each kind's acquisition element.
//
// The records are laid out as image/OlderRecordLayout.h says (89- and 54-byte records
// one byte earlier from the description on); each kind's origin-specific bytes are read by the
// names of the origin-field table (image/OriginLayout.h) the rebuild reads them by.
// Input codes: 23 serial, 24 remote RTU, 30 automation; 25 diagnostic and 35 forced-change
// (single points); any other a card input.
// Event flags: 0x20/0x10/0x02 event of centre A/B/C, 0x40 log, 0x80 print, 0x08/0x04/0x01
// centre configured; spontaneous flags: 0x80/0x40/0x20 centre A/B/C.
#include "treebridge/image2xml/ElementWriters.h"
#include "treebridge/image2xml/PinLabels.h"
#include "treebridge/kinds/ScaledRange.h"

#include "plant/PointKinds.h"

#include <algorithm>
#include <initializer_list>

namespace image2xml {
namespace {

using image::FieldSet;
using image::OriginCode;
using image::PointOrigin;
using Layout = older::RecordLayout;
namespace code = plant::code;

const char *const kCentres[] = {"A", "B", "C"};

const Layout &layoutOf(std::uint8_t table)
{
    return *older::OlderRecordLayoutOf(table);
}

bool isOneOf(int v, std::initializer_list<int> values)
{
    return std::find(values.begin(), values.end(), v) != values.end();
}

bool isOrigin(int input, std::initializer_list<PointOrigin> origins)
{
    for (const PointOrigin o : origins)
        if (input == OriginCode(o))
            return true;
    return false;
}

bool fromElsewhere(int input)
{
    return isOrigin(input, {PointOrigin::Line, PointOrigin::Lan, PointOrigin::Automation});
}

const char *closeOrOpen(bool closed)
{
    return closed ? "Close" : "Open";
}

void writeCommonPointAttributes(Conversion &c, Record r, const Layout &l, std::uint32_t id,
                                bool wtt, DOMElement *p)
{
    const std::uint32_t n = u32beAt(r, l.index());
    Attr(p, "ID", id);
    c.pointIds[n] = id;
    if (const std::int32_t automation = c.automationIndex(n))
        Attr(p, "AutomIndex", automation);
    Attr(p, "Descr", DescriptionText(r, l.description(), older::kDescriptionWidth));
    const int input = r[l.source()];
    if (!isOneOf(input, {27, 28, 29}) && r[l.group()] != 0)
        Attr(p, "Group", r[l.group()]);
    Attr(p, "Wtt", Bool(wtt));

    const std::uint8_t events = r[l.flags], spont = r[l.spont()];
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
        const int set = l.datasets == 0 ? 0 : u16beAt(r, l.datasetKey(std::size_t(centre)));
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
    const bool alarm = OriginFields(r, l, 0, FieldSet::Line)("Serial") == 2;
    WritePointSource(c, r, {n, input, l.block(), false, alarm}, p);
}

// Steps 1-3 of every monitor writer (the type is set by the dispatcher).
void beginMonitor(Conversion &c, Record r, const Layout &l, std::uint32_t id, bool wtt,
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

// The pin of the card the element's CardID and Pin fields give.
void pins(Conversion &c, const OriginFields &o, const char *element, int selector, DOMElement *e)
{
    WritePinAttributes(c, unsigned(o(element, "CardID")), unsigned(o(element, "Pin")), selector, e);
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

void writeDiag(Conversion &c, Record r, const Layout &l, DOMElement *p)
{
    const OriginFields o(r, l, code::SinglePoint, FieldSet::Diagnostic);
    DOMElement *diag = Child(p, "Diag");
    const int position = int(o("Diag", "CardID"));
    const auto k = std::size_t(o("Diag", "Type"));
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

// The alarm side in the centre flags, the back-to-normal side in their second copy.
void writeEventGeneration(Record r, const Layout &l, const OriginFields &o, const char *element,
                          DOMElement *e)
{
    const std::uint8_t alarm = r[l.flags], normal = r[l.flagsCopy()];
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
    for (const char *group : {"GruppoSogliaL", "GruppoSogliaH", "GruppoDataRed"})
        if (const long long v = o(element, group))
            Attr(e, group, v);
    if (const long long filter = o(element, "AlarmFilter"))
        Attr(e, "AlarmFilter", ScaledValueText(treebridge::kFilterOnWord, filter, 16));
    if (const long long reduction = o(element, "DataRed"))
        Attr(e, "DataRed", ScaledValueText(treebridge::kPercentOnWord, reduction, 16));
    const long long flags = o["ThresholdFlags"];
    const std::pair<std::uint8_t, const char *> thresholds[] = {
        {0x10, "SogliaLL"}, {0x20, "SogliaL"}, {0x40, "SogliaH"}, {0x80, "SogliaHH"}};
    for (const auto &[bit, name] : thresholds)
        if (flags & bit)
            Attr(e, name, ScaledValueText(treebridge::kPercentOnByte, o(element, name), 8));
}

// The coding element whose code the coding field holds (every coding names the same field).
void writeCoding(const OriginFields &o, DOMElement *digital,
                 std::initializer_list<std::pair<int, const char *>> codings)
{
    for (const auto &[coding, name] : codings)
        if (o(name) == coding) {
            const char *count = coding == 0 ? "NumDigits" : "NumBits";
            Attr(Child(digital, name), count, o(name, count));
            return;
        }
}

// A criterion's state (or edge) or pulse element when its flags give one, else its time-out
// where timeOut says.
void writeCriterion(const OriginFields &o, const char *stateName, bool timeOut,
                    DOMElement *criterion)
{
    if (const long long f = o("Pulse"); f & 0x20) {
        const bool pulse = f & 0x80;
        DOMElement *s = Child(criterion, pulse ? "Pulse" : stateName);
        Attr(s, "RestState", closeOrOpen(f & 0x40));
        if (pulse)
            Attr(s, "MinPulseDuration", o("Pulse", "MinPulseDuration") * 50);
    } else if (timeOut) {
        Attr(Child(criterion, "TimeOut"), "IdleTime", o("TimeOut", "IdleTime") * 50);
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
    const Layout &l = layoutOf(kind);
    const int input = r[l.source()];
    const bool wtt = timeTaggedTable(kind) || isOrigin(input, {PointOrigin::LocalSingleWtt});
    beginMonitor(c, r, l, id, wtt, p);
    if (fromElsewhere(input))
        return;
    if (isOrigin(input, {PointOrigin::Diagnostic})) {
        writeDiag(c, r, l, p);
    } else if (isOrigin(input, {PointOrigin::LocalSingleEvents})) {
        const OriginFields o(r, l, code::SinglePoint, FieldSet::SingleEvents);
        DOMElement *e = Child(p, "ForRce");
        pins(c, o, "ForRce", InputPin, e);
        Attr(e, "RestState", closeOrOpen(o("ForRce", "RestState") == 1));
        Attr(e, "BumplessFilter", o("ForRce", "BumplessFilter") * 10);
        Attr(e, "TransFilter", o("ForRce", "TransFilter") * 10);
        const std::uint8_t f = r[older::kSingleRceFlags];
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
        const OriginFields o(r, l, code::SinglePoint, FieldSet::LocalSingle);
        DOMElement *e = Child(p, "Local");
        pins(c, o, "Local", InputPin, e);
        Attr(e, "RestState", closeOrOpen(o("Local", "RestState") == 1));
        Attr(e, "BumplessFilter", o("Local", "BumplessFilter") * 10);
        const long long stable = o("OscSuppr", "StableStateDur"),
                        changes = o("OscSuppr", "NumbOfVar");
        if (stable != 0 && changes != 0) {
            DOMElement *osc = Child(e, "OscSuppr");
            Attr(osc, "StableStateDur", stable / 20);
            Attr(osc, "NumbOfVar", changes);
        }
    }
}

void WriteDoublePoint(Conversion &c, std::uint8_t kind, Record r, std::uint32_t id, DOMElement *p)
{
    const Layout &l = layoutOf(kind);
    const int input = r[l.source()];
    const bool wtt = timeTaggedTable(kind) || isOrigin(input, {PointOrigin::LocalDoubleWtt,
                                                               PointOrigin::LocalDoubleSharedWtt});
    beginMonitor(c, r, l, id, wtt, p);
    if (fromElsewhere(input))
        return;
    const OriginFields o(r, l, code::DoublePoint, FieldSet::LocalDouble);
    DOMElement *e = Child(p, "Local");
    pins(c, o, "Local", InputPin, e);
    Attr(e, "BumplessFilter", o("Local", "BumplessFilter") * 10);
    Attr(e, "RestState1", closeOrOpen(o("Local", "RestState1") == 1));
    Attr(e, "RestState2", closeOrOpen(o("Local", "RestState2") == 1));
    if (const long long filter = o("Local", "TransSupFilt"))
        Attr(e, "TransSupFilt", OneDecimal(double(filter / 20)));
    // The XML conversion stores another contributor than the first for Contributor "0".
    if (isOrigin(input, {PointOrigin::LocalDoubleShared, PointOrigin::LocalDoubleSharedWtt}))
        Attr(e, "Contributor", "0");
}

void WriteBitstring(Conversion &c, std::uint8_t kind, Record r, std::uint32_t id, DOMElement *p)
{
    const Layout &l = layoutOf(kind);
    const int input = r[l.source()];
    const bool wtt = timeTaggedTable(kind) || isOrigin(input, {PointOrigin::LocalBitStringWtt});
    beginMonitor(c, r, l, id, wtt, p);
    if (fromElsewhere(input))
        return;
    const OriginFields o(r, l, code::BitString, FieldSet::LocalBitString);
    DOMElement *e = Child(p, "Local");
    pins(c, o, "Local", InputPin, e);
    Attr(e, "NumBits", o("Local", "NumBits"));
    Attr(e, "OneInputState", closeOrOpen(o("Local", "OneInputState") == 1));
    Attr(e, "BumplessFilter", o("Local", "BumplessFilter") * 10);
    writeCriterion(o, "Edge", o("TimeOut", "IdleTime") != 0, Child(e, "TriggerCriterion"));
}

void WriteIntegratedTotal(Conversion &c, std::uint8_t kind, Record r, std::uint32_t id, DOMElement *p)
{
    const Layout &l = layoutOf(kind);
    const int input = r[l.source()];
    const bool wtt = timeTaggedTable(kind) || isOrigin(input, {PointOrigin::LocalCounterWtt});
    beginMonitor(c, r, l, id, wtt, p);
    if (fromElsewhere(input))
        return;
    const OriginFields o(r, l, code::IntegratedTotal, FieldSet::LocalCounter);
    DOMElement *e = Child(p, "Local");
    pins(c, o, "Local", InputPin, e);
    Attr(e, "BumplessFilter", o("Local", "BumplessFilter") * 10);
    // The three elements share the flags field and the first two the period.
    const long long f = o("IntegrPer"), period = o("IntegrPer", "Period");
    if (f & 0x08)
        Attr(Child(e, "IntegrPer"), "Period", period);
    if (f & 0x10) {
        DOMElement *freeze = Child(e, "AutomFreeze");
        Attr(freeze, "Period", period);
        if (f & 0x08)
            Attr(freeze, "ResetPer", std::uint16_t(o("AutomFreeze", "ResetPer") * period));
    }
    if (f & 0x80) {
        DOMElement *ext = Child(e, "ExtFreezeCmd");
        Attr(ext, "RestState", closeOrOpen(f & 0x40));
        Attr(ext, "MinPulseDur", o("ExtFreezeCmd", "MinPulseDur") * 50);
        Attr(ext, "WithReset", Bool(f & 0x20));
    }
}

void WriteProtectionEquipment(Conversion &c, std::uint8_t kind, Record r, std::uint32_t id,
                              DOMElement *p)
{
    // The XML conversion's table takes protection equipment without time tag only; "true"
    // would leave the point out of the image when the XML is converted back.
    beginMonitor(c, r, layoutOf(kind), id, false, p);
}

void WriteMeasureFloat(Conversion &c, std::uint8_t kind, Record r, std::uint32_t id, DOMElement *p)
{
    beginMonitor(c, r, layoutOf(kind), id, false, p);
}

void WriteShortMeasureFloat(Conversion &c, std::uint8_t kind, Record r, std::uint32_t id,
                            DOMElement *p)
{
    beginMonitor(c, r, layoutOf(kind), id, true, p);
}

void WriteMeasureValue(Conversion &c, std::uint8_t kind, Record r, std::uint32_t id, DOMElement *p)
{
    const Layout &l = layoutOf(kind);
    const older::MeasurePlaces &m = older::kMeasure;
    const int input = r[l.source()];
    const bool wtt =
        timeTaggedTable(kind) ||
        isOrigin(input, {PointOrigin::LocalAnalogMeasureWtt, PointOrigin::LocalDigitalMeasureWtt});
    beginMonitor(c, r, l, id, wtt, p);
    const std::uint8_t flags = r[m.flags];
    const char *bipolar = Bool(!(flags & 0x80));
    if (isOrigin(input, {PointOrigin::Line}))
        Attr(p, "Bipolar", bipolar);
    if (fromElsewhere(input))
        return;
    Attr(p, "Scaled", Bool(flags & 0x20));
    Attr(p, "Bipolar", bipolar);
    Attr(p, "TechUnitDescr", Text(r, m.unit, m.unitWidth));
    const float upper = BeFloat(r, m.upper);
    float lower = BeFloat(r, m.lower);
    if ((flags & 0xA0) == 0xA0)
        lower = MidValue(upper, lower);
    Attr(p, "FsSup", OneDecimal(upper));
    Attr(p, "FsInf", OneDecimal(lower));
    Attr(p, "NumCifreInt", r[m.digitsBefore]);
    Attr(p, "NumCifreDec", r[m.digitsAfter]);

    if (isOrigin(input, {PointOrigin::LocalDigitalMeasure, PointOrigin::LocalDigitalMeasureWtt})) {
        const OriginFields o(r, l, code::MeasuredValue, FieldSet::DigitalMeasure);
        DOMElement *e = Child(p, "Digital");
        pins(c, o, "Digital", InputPin, e);
        writeEventGeneration(r, l, o, "Digital", e);
        Attr(e, "OneInputState", closeOrOpen(o("Digital", "OneInputState") == 1));
        Attr(e, "BumplessFilter", o("Digital", "BumplessFilter") * 10);
        // The XML conversion keeps a digital hysteresis too; absent, it stores 0.
        if (const long long hysteresis = o("Digital", "Isteresi"))
            Attr(e, "Isteresi", ScaledValueText(treebridge::kPercentOnByte, hysteresis, 16));
        writeCoding(o, e, {{0, "BCD"}, {1, "Gray"}, {2, "Binary"}});
        // Written only when it holds something.
        if ((o("State") & 0x20) || o("TimeOut", "IdleTime") != 0)
            writeCriterion(o, "State", true, Child(e, "MovingDevCrit"));
    } else if (isOrigin(input,
                        {PointOrigin::LocalAnalogMeasure, PointOrigin::LocalAnalogMeasureWtt})) {
        const OriginFields o(r, l, code::MeasuredValue, FieldSet::AnalogMeasure);
        DOMElement *e = Child(p, "Analog");
        pins(c, o, "Analog", AnalogInputPin, e);
        writeEventGeneration(r, l, o, "Analog", e);
        // In tenths of the percent, as the XML conversion reads it.
        Attr(e, "Isteresi",
             ScaledValueText(treebridge::kPercentOnByte, o("Analog", "Isteresi"), 8, 10));
        Attr(e, "FondoScala", RangeText(unsigned(o("Analog", "FondoScala")), "4-20mA"));
        if (const long long zero = o("Analog", "SupZeroVal"))
            Attr(e, "SupZeroVal", ZeroSuppressionText(zero));
    }
}

void WriteStepPosition(Conversion &c, std::uint8_t kind, Record r, std::uint32_t id, DOMElement *p)
{
    const Layout &l = layoutOf(kind);
    const int input = r[l.source()];
    const bool wtt = timeTaggedTable(kind) || isOrigin(input, {PointOrigin::LocalAnalogStepWtt,
                                                               PointOrigin::LocalDigitalStepWtt});
    beginMonitor(c, r, l, id, wtt, p);
    if (fromElsewhere(input))
        return;
    if (isOrigin(input, {PointOrigin::LocalDigitalStep, PointOrigin::LocalDigitalStepWtt})) {
        const OriginFields o(r, l, code::StepPosition, FieldSet::DigitalStep);
        DOMElement *e = Child(p, "Digital");
        pins(c, o, "Digital", InputPin, e);
        Attr(e, "OneInputState", closeOrOpen(o("Digital", "OneInputState") == 1));
        if (const long long filter = o("Digital", "BumplessFilter"))
            Attr(e, "BumplessFilter", filter * 10);
        writeCoding(o, e, {{0, "BCD"}, {3, "OneOfN"}, {2, "Binary"}});
        // Only a moving-device criterion has a time-out, written even when it is zero.
        const bool moving = o("MovingDeviceCriterion") & 0x80;
        writeCriterion(o, "State", moving,
                       Child(e, moving ? "MovingDeviceCriterion" : "ErrorCriterion"));
    } else if (isOrigin(input, {PointOrigin::LocalAnalogStep, PointOrigin::LocalAnalogStepWtt})) {
        const OriginFields o(r, l, code::StepPosition, FieldSet::AnalogStep);
        DOMElement *e = Child(p, "Analog");
        pins(c, o, "Analog", AnalogInputPin, e);
        Attr(e, "FondoScala", RangeText(unsigned(o("Analog", "FondoScala")), "4-20mA"));
        if (const long long zero = o("Analog", "SupZeroVal"))
            Attr(e, "SupZeroVal", ZeroSuppressionText(zero));
        if (const long long range = o("Analog", "MaxCountRange"))
            Attr(e, "MaxCountRange", range);
    }
}

} // namespace image2xml
