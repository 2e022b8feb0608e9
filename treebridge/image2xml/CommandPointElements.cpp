// The command points' bodies: the part every command shares, then its output element. The
// places are the older layouts' (image/OlderRecordLayout.h); the origin-specific bytes
// after the output code are read by field name from the origin-field table, through the XML
// names of treebridge/kinds/OriginNames.h.
//
// Output codes: 17/18/19/29 contacts of a single/double/step/bitstring command, 36 continuous
// output, 20/21/22/25 set-point up-down/digital/analog/scale limits; 23 serial, 24 remote RTU,
// 30 automation. Pulses in hundredths of a second, criterion pulses in 50 ms.
#include "treebridge/image2xml/ElementWriters.h"
#include "treebridge/image2xml/PinLabels.h"

#include "image/OriginLayout.h"
#include "image/OlderRecordLayout.h"
#include "plant/PointKinds.h"

#include <algorithm>
#include <string_view>

namespace image2xml {
namespace {

using Layout = image::older::RecordLayout;
using image::FieldSet;
using image::older::EndingPlaces;
namespace kinds = plant::code;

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

DOMElement *cardOutput(Conversion &c, const OriginFields &o, const char *name, DOMElement *parent,
                       int selector = CommandPin)
{
    DOMElement *e = Child(parent, name);
    WritePinAttributes(c, std::uint16_t(o(name, "CardID")), std::uint16_t(o(name, "Pin")),
                       selector, e);
    return e;
}

void writeCommandCommon(Conversion &c, Record r, const CommandKind &k, const Layout &l,
                        std::uint32_t id, DOMElement *p)
{
    const std::uint32_t n = u32beAt(r, l.index());
    Attr(p, "ID", id);
    c.pointIds[n] = id;
    if (const std::int32_t automation = c.automationIndex(n))
        Attr(p, "AutomIndex", automation);
    Attr(p, "Descr", DescriptionText(r, l.description(), image::older::kDescriptionWidth));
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
    const PointSource source{
        .number = n, .code = std::int8_t(r[l.source()]), .blockAt = l.block(), .command = true};
    WritePointSource(c, r, source, p);
}

void pulseDurations(const OriginFields &o, DOMElement *e, bool decimal)
{
    for (const char *name : {"ShortPulseDur", "LongPulseDur"}) {
        const long long hundredths = o("Local", name);
        if (hundredths == 0)
            continue;
        if (decimal)
            Attr(e, name, OneDecimal(double(hundredths / 100)));
        else
            Attr(e, name, hundredths / 100);
    }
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
        const OriginFields o(r, l, kinds::SingleCommand, FieldSet::Contacts);
        DOMElement *e = cardOutput(c, o, "Local", p);
        if (const long long contacts = o("Local", "Contacts"); contacts <= 1)
            Attr(e, "Contacts", contacts + 1);
        pulseDurations(o, e, false);
    } else if (code == 36) {
        const OriginFields o(r, l, kinds::SingleCommand, FieldSet::Continuous);
        DOMElement *e = cardOutput(c, o, "Continous", p);
        if (const auto mirror = std::uint32_t(o("Continous", "MirrorIndex"))) {
            if (const auto id = c.pointIds.find(mirror); id != c.pointIds.end())
                Attr(e, "MirrorIndex", id->second);
            else
                Say("Mirror del Continous non definito");
        }
        Attr(e, "MirrorWtt", Bool(o("Continous", "MirrorWtt") & 0x01));
    }
}

// Under a criterion element: a pulse or a state when the flags give one.
void stateOrPulse(const OriginFields &o, DOMElement *criterion)
{
    const long long flags = o("State");
    if (!(flags & 0x20))
        return;
    if (flags & 0x80)
        Attr(Child(criterion, "Pulse"), "PulseDur", o("Pulse", "PulseDur") * 50);
    else
        Child(criterion, "State");
}

void writeBitstringOutput(Conversion &c, Record r, const Layout &l, DOMElement *p)
{
    if (r[l.source()] != 29)
        return;
    const OriginFields o(r, l, kinds::BitStringCommand, FieldSet::BitStringOutput);
    DOMElement *e = cardOutput(c, o, "Local", p);
    Attr(e, "NumBits", o("Local", "NumBits"));
    Attr(e, "OneState", openOrClose(o("Local", "OneState") == 1));
    if (o("State") & 0x20)
        stateOrPulse(o, Child(e, "ValidationCriterion"));
}

// ---- set points ----

void criterion(const OriginFields &o, DOMElement *output)
{
    // Kind, then time-out, maximum variation, flags, duration.
    if (const long long kind = o("ValidationCriterion"); kind == 2) {
        stateOrPulse(o, Child(output, "ValidationCriterion"));
    } else if (kind == 1) {
        DOMElement *e = Child(output, "AlarmCriterion");
        for (const char *name : {"DataTxFailureTmo", "MaxVarPerc"})
            if (const long long v = o("AlarmCriterion", name))
                Attr(e, name, v);
        stateOrPulse(o, e);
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
    const Layout &l = *image::older::OlderRecordLayoutOf(kinds::SetPointCommand);
    const int code = r[l.source()];
    // A floating output code in this table reads the places of the scaled tables.
    if (code == 25) {
        if (const float lower = BeFloat(r, l.lowerScale()); lower != 0)
            Attr(p, "FsInf", OneDecimal(lower));
        if (const float upper = BeFloat(r, l.upperScale()); upper != 0)
            Attr(p, "FsSup", OneDecimal(upper));
    }
    if (code == 20) {
        const OriginFields o(r, l, kinds::SetPointCommand, FieldSet::UpDownSetPoint);
        DOMElement *e = cardOutput(c, o, "UpDown", p);
        setPointIndex(c, e, "AllarmIndex", std::uint32_t(o("UpDown", "AllarmIndex")),
                      "Errore assegnazione Allarm Index a SetPoint");
        Attr(e, "AllarmWtt", Bool(o("UpDown", "AllarmWtt") & 0x01));
        setPointIndex(c, e, "ExecutionIndex", std::uint32_t(o("UpDown", "ExecutionIndex")),
                      "Errore assegnazione Execution Index a SetPoint");
        Attr(e, "ExecutionWtt", Bool(o("UpDown", "ExecutionWtt") & 0x02));
        if (const long long pulse = o("UpDown", "PulseDur"))
            Attr(e, "PulseDur", OneDecimal(double(pulse / 100)));
    } else if (code == 21) {
        const OriginFields o(r, l, kinds::SetPointCommand, FieldSet::DigitalSetPoint);
        DOMElement *e = cardOutput(c, o, "Digital", p);
        Attr(e, "OneState", openOrClose(o("Digital", "OneState") == 1));
        if (const long long format = o("BCD"); format == 0)
            Attr(Child(e, "BCD"), "NumDigits", o("BCD", "NumDigits"));
        else if (format == 2)
            Attr(Child(e, "Binary"), "NumBits", o("Binary", "NumBits"));
        criterion(o, e);
    } else if (code == 22) {
        const OriginFields o(r, l, kinds::SetPointCommand, FieldSet::AnalogSetPoint);
        DOMElement *e = cardOutput(c, o, "Analog", p, AnalogOutputPin);
        Attr(e, "Range", RangeText(unsigned(o("Analog", "Range")), ""));
        criterion(o, e);
    }
}

void WriteCommandPoint(Conversion &c, std::uint8_t kind, Record r, std::uint32_t id, DOMElement *p)
{
    const CommandKind *k = std::find_if(std::begin(kCommandKinds), std::end(kCommandKinds),
                                        [&](const CommandKind &row) { return row.kind == kind; });
    if (k == std::end(kCommandKinds))
        return;
    const Layout &l = *image::older::OlderRecordLayoutOf(kind);
    writeCommandCommon(c, r, *k, l, id, p);
    const int code = r[l.source()];
    if (code == 23 || code == 24 || code == 30)
        return;
    const int plain = treebridge::KindOfOlderTable(kind);
    switch (k->output) {
    case Output::Single: writeSingleOutput(c, r, l, p); break;
    case Output::Double:
        if (code == 18) {
            const OriginFields o(r, l, plain, FieldSet::Contacts);
            pulseDurations(o, cardOutput(c, o, "Local", p), false);
        }
        writeTriggers(c, r, l, p);
        break;
    case Output::Step:
        if (code == 19) {
            const OriginFields o(r, l, plain, FieldSet::Contacts);
            pulseDurations(o, cardOutput(c, o, "Local", p), true);
            writeTriggers(c, r, l, p);
        }
        break;
    case Output::SetPoint: WriteSetPointOutput(c, r, p); break;
    case Output::Bitstring: writeBitstringOutput(c, r, l, p); break;
    case Output::LocalOnly: {
        const FieldSet set =
            plain == kinds::BitStringCommand ? FieldSet::BitStringOutput : FieldSet::Contacts;
        cardOutput(c, OriginFields(r, l, plain, set), "Local", p);
        break;
    }
    case Output::None: break;
    }
}

} // namespace image2xml
