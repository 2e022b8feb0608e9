// The command points' bodies: the part every command shares, then its output element.
//
// Command record: 0 BE32 point number   5 description (36)   41 output code   42 BE16 card
// position (code 24: 42 IPv4 of the remote RTU, 46 BE32 its point number)   44 BE16 pin;
// log/print flags (0x40 log, 0x80 print) at 52, 51 or 57 by kind.
// Output codes: 17/18/19/29 contacts of a single/double/step/bitstring command, 36 continuous
// output, 20/21/22/25 set-point up-down/digital/analog/scale limits; 23 serial, 24 remote RTU,
// 30 automation.
// Single: 46 contacts (0 one, 1 two), 47/49 BE16 short/long pulse (hundredths); code 36: 47
// BE32 mirror point, 51 bit 0x01 its time tag. Double and step: 46/48 BE16 short/long pulse,
// 58/64 trigger records "on"/"off" {kind, BE16 point number, direction, level (BE16 for kinds
// 3 and 9)}. Bitstring: 46 bits, 47 criterion (0x20 given, 0x80 pulse), 48 pulse (50 ms),
// 49 one-state.
// Set point (16): 46-56 by output code, 65/69 BE floats upper/lower end of scale.
#include "treebridge/image2xml/ElementWriters.h"
#include "treebridge/image2xml/PinLabels.h"

#include "dbpush/points/OlderRecordLayout.h"

#include <algorithm>

namespace image2xml {
namespace {

using Layout = dbpush::older::RecordLayout;
using dbpush::older::EndingPlaces;

enum class Output : std::uint8_t { None, Single, Double, Step, SetPoint, Bitstring, LocalOnly };

struct CommandKind
{
    std::uint8_t kind;
    bool wtt;
    Output output;
};

constexpr CommandKind kCommandKinds[] = {
    {13, false, Output::Single},    {21, true, Output::Single},
    {14, false, Output::Double},    {22, true, Output::LocalOnly},
    {15, false, Output::Step},      {23, true, Output::None},
    {16, false, Output::SetPoint},  {24, false, Output::None},
    {25, false, Output::None},      {17, false, Output::Bitstring},
    {26, true, Output::LocalOnly},
};

const char *const kCommandCentres[] = {"A", "B", "C"};

const char *openOrClose(bool closed)
{
    return closed ? "Close" : "Open";
}

DOMElement *cardOutput(Conversion &c, Record r, const char *name, DOMElement *parent,
                       int selector = CommandPin)
{
    DOMElement *e = Child(parent, name);
    WritePinAttributes(c, u16beAt(r, 42), u16beAt(r, 44), selector, e);
    return e;
}

void writeCommandCommon(Conversion &c, Record r, const CommandKind &k, const Layout &l,
                        std::uint32_t id, DOMElement *p)
{
    const std::uint32_t n = u32beAt(r, l.pointIndex());
    Attr(p, "ID", id);
    c.pointIds[n] = id;
    if (const std::int32_t automation = c.automationIndex(n))
        Attr(p, "AutomIndex", automation);
    Attr(p, "Descr", DescriptionText(r, l.description(), dbpush::older::kDescriptionWidth));
    Attr(p, "Wtt", Bool(k.wtt));
    for (int centre = 0; centre < 3; ++centre) {
        DOMElement *t = Child(p, "Treatment");
        Attr(t, "Center", kCommandCentres[centre]);
        const IecAddress a = c.iec(n, centre);
        Attr(t, "IECIndex", a.index);
        Attr(t, "CommonAddress", a.commonAddress);
    }
    if (const std::uint8_t flags = r[l.flags]; flags & 0xC0) {
        DOMElement *local = Child(p, "LocalTreatment");
        Attr(local, "LocalLog", Bool(flags & 0x40));
        Attr(local, "LocalPrint", Bool(flags & 0x80));
    }
    WritePointSource(c, r, {n, std::int8_t(r[l.source()]), 42, 46, true, false}, p);
}

void pulseDurations(Record r, std::size_t shortAt, std::size_t longAt, DOMElement *e, bool decimal)
{
    const auto write = [&](const char *name, std::uint16_t hundredths) {
        if (hundredths == 0)
            return;
        if (decimal)
            Attr(e, name, OneDecimal(hundredths / 100));
        else
            Attr(e, name, hundredths / 100);
    };
    write("ShortPulseDur", u16beAt(r, shortAt));
    write("LongPulseDur", u16beAt(r, longAt));
}

void writeTriggerPoint(Conversion &c, Record trigger, DOMElement *e)
{
    using E = EndingPlaces;
    const std::uint8_t kind = trigger[E::kind];
    static const char *const kTriggerKinds[] = {"SinglePoint", "DoublePoint", "NormalizedValue",
                                                "StepPosition"};
    const int k = kind >= 1 && kind <= 4 ? kind : kind >= 7 && kind <= 10 ? kind - 6 : 0;
    if (k == 0)
        return;
    DOMElement *t = Child(e, kTriggerKinds[k - 1]);
    // The XML names the ending point by its automation index, which the reader turns back into
    // the point number.
    Attr(t, "PointID", c.automationIndex(u16beAt(trigger, E::point)));
    const std::uint8_t direction = trigger[E::parameter], level = trigger[E::value];
    switch (k) {
    case 1: Attr(t, "TriggerLevel", level == 1 ? "On" : "Off"); break;
    case 2: Attr(t, "TriggerLevel", level == 2 ? "On" : "Off"); break;
    case 3:
        Attr(t, "TriggerLevel", u16beAt(trigger, E::value));
        if (direction == 1 || direction == 2)
            Attr(t, "Trigger", direction == 1 ? "Max" : "Min");
        break;
    default:
        if (direction == 4 || direction == 8)
            Attr(t, "TriggerLevel", direction == 4 ? "Higher" : "Lower");
        break;
    }
    Attr(t, "Wtt", Bool(kind >= 7));
}

void writeTriggers(Conversion &c, Record r, const Layout &l, DOMElement *p)
{
    for (const auto &[at, name] :
         {std::pair<std::size_t, const char *>{l.trigger, "TriggerPointOn"},
          {l.secondTrigger, "TriggerPointOff"}})
        if (r[at] != 0)
            writeTriggerPoint(c, r.subspan(at, EndingPlaces::size), Child(p, name));
}

void writeSingleOutput(Conversion &c, Record r, const Layout &l, DOMElement *p)
{
    const int code = r[l.source()];
    if (code == 17) {
        DOMElement *e = cardOutput(c, r, "Local", p);
        if (r[46] <= 1)
            Attr(e, "Contacts", r[46] + 1);
        pulseDurations(r, 47, 49, e, false);
    } else if (code == 36) {
        DOMElement *e = cardOutput(c, r, "Continous", p);
        if (const std::uint32_t mirror = u32beAt(r, 47)) {
            if (const auto id = c.pointIds.find(mirror); id != c.pointIds.end())
                Attr(e, "MirrorIndex", id->second);
            else
                Say("Mirror del Continous non definito");
        }
        Attr(e, "MirrorWtt", Bool(r[51] & 0x01));
    }
}

void writeBitstringOutput(Conversion &c, Record r, const Layout &l, DOMElement *p)
{
    if (r[l.source()] != 29)
        return;
    DOMElement *e = cardOutput(c, r, "Local", p);
    Attr(e, "NumBits", r[46]);
    Attr(e, "OneState", openOrClose(r[49] == 1));
    if (r[47] & 0x20) {
        DOMElement *criterion = Child(e, "ValidationCriterion");
        if (r[47] & 0x80)
            Attr(Child(criterion, "Pulse"), "PulseDur", r[48] * 50);
        else
            Child(criterion, "State");
    }
}

// ---- set points ----

// Under a set point's criterion element: a pulse or a state when the flags give one.
void stateOrPulse(std::uint8_t flags, std::uint8_t duration, DOMElement *criterion)
{
    if (!(flags & 0x20))
        return;
    if (flags & 0x80)
        Attr(Child(criterion, "Pulse"), "PulseDur", duration * 50);
    else
        Child(criterion, "State");
}

void criterion(Record r, std::size_t at, DOMElement *output)
{
    // at: criterion byte; then time-out, maximum variation, flags, duration.
    if (r[at] == 2) {
        stateOrPulse(r[at + 3], r[at + 4], Child(output, "ValidationCriterion"));
    } else if (r[at] == 1) {
        DOMElement *e = Child(output, "AlarmCriterion");
        if (r[at + 1])
            Attr(e, "DataTxFailureTmo", r[at + 1]);
        if (r[at + 2])
            Attr(e, "MaxVarPerc", r[at + 2]);
        stateOrPulse(r[at + 3], r[at + 4], e);
    }
}

void setPointIndex(Conversion &c, DOMElement *e, const char *name, std::uint32_t number,
                   const char *message)
{
    if (const auto id = c.pointIds.find(number); id != c.pointIds.end()) {
        Attr(e, name, id->second);
    } else {
        Say(message);
        Attr(e, name, "9999999");
    }
}

} // namespace

void WriteSetPointOutput(Conversion &c, Record r, DOMElement *p)
{
    const Layout &l = *dbpush::older::OlderRecordLayoutOf(16);
    const int code = r[l.source()];
    // A floating output code in this table reads the places of the scaled tables.
    if (code == 25) {
        if (const float lower = BeFloat(r, l.lowerScale()); lower != 0)
            Attr(p, "FsInf", OneDecimal(lower));
        if (const float upper = BeFloat(r, l.upperScale()); upper != 0)
            Attr(p, "FsSup", OneDecimal(upper));
    }
    if (code == 20) {
        DOMElement *e = cardOutput(c, r, "UpDown", p);
        setPointIndex(c, e, "AllarmIndex", u32beAt(r, 48),
                      "Errore assegnazione Allarm Index a SetPoint");
        Attr(e, "AllarmWtt", Bool(r[56] & 0x01));
        setPointIndex(c, e, "ExecutionIndex", u32beAt(r, 52),
                      "Errore assegnazione Execution Index a SetPoint");
        Attr(e, "ExecutionWtt", Bool(r[56] & 0x02));
        if (const std::uint16_t pulse = u16beAt(r, 46))
            Attr(e, "PulseDur", OneDecimal(pulse / 100));
    } else if (code == 21) {
        DOMElement *e = cardOutput(c, r, "Digital", p);
        Attr(e, "OneState", openOrClose(r[48] == 1));
        if (r[46] == 0)
            Attr(Child(e, "BCD"), "NumDigits", r[47]);
        else if (r[46] == 2)
            Attr(Child(e, "Binary"), "NumBits", r[47]);
        criterion(r, 49, e);
    } else if (code == 22) {
        DOMElement *e = cardOutput(c, r, "Analog", p, AnalogOutputPin);
        Attr(e, "Range", RangeText(u16beAt(r, 46), ""));
        criterion(r, 48, e);
    }
}

void WriteCommandPoint(Conversion &c, std::uint8_t kind, Record r, std::uint32_t id, DOMElement *p)
{
    const CommandKind *k = std::find_if(std::begin(kCommandKinds), std::end(kCommandKinds),
                                        [&](const CommandKind &row) { return row.kind == kind; });
    if (k == std::end(kCommandKinds))
        return;
    const Layout &l = *dbpush::older::OlderRecordLayoutOf(kind);
    writeCommandCommon(c, r, *k, l, id, p);
    const int code = r[l.source()];
    if (code == 23 || code == 24 || code == 30)
        return;
    switch (k->output) {
    case Output::Single: writeSingleOutput(c, r, l, p); break;
    case Output::Double:
        if (code == 18)
            pulseDurations(r, 46, 48, cardOutput(c, r, "Local", p), false);
        writeTriggers(c, r, l, p);
        break;
    case Output::Step:
        if (code == 19) {
            pulseDurations(r, 46, 48, cardOutput(c, r, "Local", p), true);
            writeTriggers(c, r, l, p);
        }
        break;
    case Output::SetPoint: WriteSetPointOutput(c, r, p); break;
    case Output::Bitstring: writeBitstringOutput(c, r, l, p); break;
    case Output::LocalOnly: cardOutput(c, r, "Local", p); break;
    case Output::None: break;
    }
}

} // namespace image2xml
