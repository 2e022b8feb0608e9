// Command points: the head every command record shares, each kind's output fields, and the
// triggers that end a command on a monitor point's change. Places are the older layout's
// (OlderRecordLayout.h); the output fields go by name into the origin-field table's rows.
#include "treebridge/xml2image/PointReaders.h"

#include "treebridge/kinds/OriginNames.h"
#include "treebridge/xml2image/CConvContext.h"
#include "treebridge/xml2image/CardLookup.h"

#include "image/OriginLayout.h"
#include "plant/PointKinds.h"

#include "platform/bytes/ByteOrder.h"
#include "platform/core/Notice.h"

#include <bit>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

namespace treebridge {
namespace {

using image::older::EndingPlaces;
using image::older::OlderRecordLayoutOf;

// A duration in seconds (fractions allowed) as hundredths, low 16 bits.
std::uint32_t durationHundredths(const std::string &v)
{
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(TruncToward0(ToDouble(v) * 100)));
}

std::uint32_t byteOf(const std::string &v)
{
    return std::uint32_t(ToInt(v)) & 0xFF;
}

// The point index of a point ID read so far; shows the message and gives nothing otherwise.
bool lookUpPoint(const std::string &id, const char *message, std::int32_t &index)
{
    const auto &m = Tables().pointIdMap;
    const auto found = m.find(ToInt(id));
    if (found == m.end()) {
        Report(message);
        return false;
    }
    index = found->second;
    return true;
}

std::uint16_t outputRange(const std::string &v)
{
    static const struct
    {
        const char *text;
        std::uint16_t code;
    } kRanges[] = {{"1V", 0},      {"2.5V", 1},     {"3.75V", 2},  {"5V", 3},     {"7.5V", 4},
                   {"10V", 5},     {"1mA", 128},    {"2.5mA", 129}, {"3.75mA", 130}, {"5mA", 131},
                   {"7.5mA", 132}, {"10mA", 133},   {"20mA", 134}, {"4-20mA", 135}, {"6mA", 136}};
    for (const auto &r : kRanges)
        if (v == r.text)
            return r.code;
    return 0;
}

using image::FieldSet;
namespace kinds = plant::code;

void readPulseDurations(const OriginBlock &o, const Attribute &a)
{
    if (a.name == "ShortPulseDur" || a.name == "LongPulseDur")
        o.put(o.of("Local", a.name), durationHundredths(a.value) & 0xFFFF);
}

void readSingleCommandBody(RecordBytes r, const DOMElement *point, const Layout &l)
{
    PointChannel ch;
    for (const DOMElement *e : ChildElements(point)) {
        const std::string name = NameOf(e);
        if (name == "Local") {
            const OriginBlock o(r, l, kinds::SingleCommand, FieldSet::Contacts);
            Put8(r, l.source(), 17);
            for (const Attribute &a : Attributes(e)) {
                ch.read(a);
                if (a.name == "Contacts") {
                    if (a.value == "1") o.put(o.of(name, a.name), 0);
                    else if (a.value == "2") o.put(o.of(name, a.name), 1);
                }
                readPulseDurations(o, a);
            }
            ch.put(o, name);
        } else if (name == "Continous") {
            const OriginBlock o(r, l, kinds::SingleCommand, FieldSet::Continuous);
            Put8(r, l.source(), 36);
            for (const Attribute &a : Attributes(e)) {
                ch.read(a);
                if (a.name == "MirrorIndex") {
                    std::int32_t index = 0;
                    if (!lookUpPoint(a.value, "Error ControlPoint id:001", index))
                        break;
                    o.put(o.of(name, a.name), std::uint32_t(index));
                } else if (a.name == "MirrorWtt" && a.value == "true") {
                    o.orBits(o.of(name, a.name), 0x01);
                }
            }
            ch.put(o, name);
        } else if (name == "TriggerPoint") {
            ReadTrigger(e, r.subspan(l.trigger, EndingPlaces::size));
        }
    }
}

void readTwoEndingBody(RecordBytes r, const DOMElement *point, const Layout &l, int kind,
                       std::uint8_t localCode)
{
    PointChannel ch;
    for (const DOMElement *e : ChildElements(point)) {
        const std::string name = NameOf(e);
        if (name == "Local") {
            const OriginBlock o(r, l, kind, FieldSet::Contacts);
            Put8(r, l.source(), localCode);
            for (const Attribute &a : Attributes(e)) {
                ch.read(a);
                readPulseDurations(o, a);
            }
            ch.put(o, name);
        } else if (name == "TriggerPointOn") {
            ReadTrigger(e, r.subspan(l.trigger, EndingPlaces::size));
        } else if (name == "TriggerPointOff") {
            ReadTrigger(e, r.subspan(l.secondTrigger, EndingPlaces::size));
        }
    }
}

// Validation and alarm criteria of a set point's output: the criterion's kind, then for an
// alarm its time-out and percentage, the flags and the pulse duration.
void readSetPointCriterion(const OriginBlock &o, const DOMElement *c, bool validation,
                           bool validationFlag)
{
    const std::string criterion = NameOf(c);
    o.put(o.of(criterion), validation ? 2 : 1);
    const image::OriginField &flags = o.of("State");
    if (validation && validationFlag)
        o.orBits(flags, 0x20);
    for (const DOMElement *k : ChildElements(c)) {
        const std::string n = NameOf(k);
        if (n == "State") {
            if (!validation || !validationFlag)
                o.orBits(flags, 0x20);
        } else if (n == "Pulse") {
            o.orBits(o.of(n), validation && validationFlag ? 0x80 : 0xA0);
            for (const Attribute &a : Attributes(k))
                if (a.name == "PulseDur")
                    o.put(o.of(n, a.name), std::uint32_t(ToInt(a.value) / 50) & 0xFF);
        }
    }
    if (!validation)
        for (const Attribute &a : Attributes(c))
            if (a.name == "DataTxFailureTmo" || a.name == "MaxVarPerc")
                o.put(o.of(criterion, a.name), byteOf(a.value));
}

void readSetPointBody(RecordBytes r, const DOMElement *point, const Layout &l)
{
    if (r[l.source()] == 24 || r[l.source()] == 25) {
        float upper = 0, lower = 0;
        for (const Attribute &a : Attributes(point)) {
            if (a.name == "FsInf") lower = float(ToDouble(a.value));
            else if (a.name == "FsSup") upper = float(ToDouble(a.value));
        }
        Put32(r, l.upperScale(), std::bit_cast<std::uint32_t>(upper));
        Put32(r, l.lowerScale(), std::bit_cast<std::uint32_t>(lower));
    }
    PointChannel ch;
    for (const DOMElement *e : ChildElements(point)) {
        const std::string name = NameOf(e);
        if (name == "UpDown") {
            const OriginBlock o(r, l, kinds::SetPointCommand, FieldSet::UpDownSetPoint);
            Put8(r, l.source(), 20);
            for (const Attribute &a : Attributes(e)) {
                ch.read(a);
                std::int32_t index = 0;
                if (a.name == "PulseDur") {
                    o.put(o.of(name, a.name), durationHundredths(a.value) & 0xFFFF);
                } else if (a.name == "AllarmIndex") {
                    if (!lookUpPoint(a.value, "Error ControlPoint id:002", index))
                        break;
                    o.put(o.of(name, a.name), std::uint32_t(index));
                } else if (a.name == "ExecutionIndex") {
                    if (!lookUpPoint(a.value, "Error ControlPoint id:003", index))
                        break;
                    o.put(o.of(name, a.name), std::uint32_t(index));
                } else if (a.name == "AllarmWtt" && a.value == "true") {
                    o.orBits(o.of(name, a.name), 0x01);
                } else if (a.name == "ExecutionWtt" && a.value == "true") {
                    o.orBits(o.of(name, a.name), 0x02);
                }
            }
            ch.put(o, name);
        } else if (name == "Digital") {
            const OriginBlock o(r, l, kinds::SetPointCommand, FieldSet::DigitalSetPoint);
            Put8(r, l.source(), 21);
            // An alarm's largest variation, 100 % unless the criterion gives one.
            o.put(o.of("AlarmCriterion", "MaxVarPerc"), 100);
            for (const Attribute &a : Attributes(e)) {
                ch.read(a);
                if (a.name == "OneState" && a.value == "Close")
                    o.put(o.of(name, a.name), 1);
            }
            for (const DOMElement *c : ChildElements(e)) {
                const std::string n = NameOf(c);
                const auto count = [&](const char *attr) {
                    for (const Attribute &a : Attributes(c))
                        if (a.name == attr)
                            o.put(o.of(n, attr), byteOf(a.value));
                };
                if (n == "BCD") {
                    o.put(o.of(n), 0);
                    count("NumDigits");
                } else if (n == "Binary") {
                    o.put(o.of(n), 2);
                    count("NumBits");
                } else if (n == "ValidationCriterion" || n == "AlarmCriterion") {
                    readSetPointCriterion(o, c, n == "ValidationCriterion", true);
                }
            }
            ch.put(o, name);
        } else if (name == "Analog") {
            const OriginBlock o(r, l, kinds::SetPointCommand, FieldSet::AnalogSetPoint);
            Put8(r, l.source(), 22);
            o.put(o.of("AlarmCriterion", "MaxVarPerc"), 100);
            for (const Attribute &a : Attributes(e)) {
                ch.read(a);
                if (a.name == "Range")
                    o.put(o.of(name, a.name), outputRange(a.value));
            }
            for (const DOMElement *c : ChildElements(e)) {
                const std::string n = NameOf(c);
                if (n == "ValidationCriterion" || n == "AlarmCriterion")
                    readSetPointCriterion(o, c, n == "ValidationCriterion", false);
            }
            ch.put(o, name);
        }
    }
}

void readBitstringCommandBody(RecordBytes r, const DOMElement *point, const Layout &l)
{
    PointChannel ch;
    const OriginBlock o(r, l, kinds::BitStringCommand, FieldSet::BitStringOutput);
    for (const DOMElement *e : ChildElements(point)) {
        if (NameOf(e) != "Local")
            continue;
        Put8(r, l.source(), 29);
        for (const Attribute &a : Attributes(e)) {
            ch.read(a);
            if (a.name == "NumBits")
                o.put(o.of("Local", a.name), byteOf(a.value));
            else if (a.name == "OneState" && a.value == "Close")
                o.put(o.of("Local", a.name), 1);
        }
        for (const DOMElement *v : ChildElements(e)) {
            if (NameOf(v) != "ValidationCriterion")
                continue;
            for (const DOMElement *k : ChildElements(v)) {
                const std::string n = NameOf(k);
                if (n == "State") {
                    o.orBits(o.of(n), 0x20);
                } else if (n == "Pulse") {
                    o.orBits(o.of(n), 0xA0);
                    for (const Attribute &a : Attributes(k))
                        if (a.name == "PulseDur")
                            o.put(o.of(n, a.name), std::uint32_t(ToInt(a.value) / 50) & 0xFF);
                }
            }
        }
        ch.put(o, "Local");
    }
}

struct CommandKind
{
    std::uint8_t table, plainCode, timeTagCode;
    void (*body)(RecordBytes, const DOMElement *, const Layout &);
};

void doubleBody(RecordBytes r, const DOMElement *p, const Layout &l)
{
    readTwoEndingBody(r, p, l, kinds::DoubleCommand, 18);
}
void stepBody(RecordBytes r, const DOMElement *p, const Layout &l)
{
    readTwoEndingBody(r, p, l, kinds::StepCommand, 19);
}

constexpr CommandKind kCommandKinds[] = {
    {13, 17, 21, readSingleCommandBody}, {21, 17, 21, readSingleCommandBody},
    {14, 18, 22, doubleBody},            {22, 18, 22, doubleBody},
    {15, 19, 23, stepBody},              {23, 19, 23, stepBody},
    {16, 0, 1, readSetPointBody},        {24, 24, 1, readSetPointBody},
    {25, 25, 1, readSetPointBody},       {17, 29, 29, readBitstringCommandBody},
    {26, 29, 29, readBitstringCommandBody},
};

template <std::size_t K> int commandEntry(const DOMElement *point, RecordBytes r, std::int32_t index)
{
    constexpr CommandKind k = kCommandKinds[K];
    const Layout &l = *OlderRecordLayoutOf(k.table);
    ReadCommandCommon(r, point, index, k.timeTagCode, k.plainCode, l);
    k.body(r, point, l);
    return 1;
}

template <std::size_t... K>
TableReader commandReaderOf(std::uint8_t code, std::index_sequence<K...>)
{
    TableReader reader = nullptr;
    ((kCommandKinds[K].table == code ? (reader = commandEntry<K>, 0) : 0), ...);
    return reader;
}

} // namespace

int ReadCommandCommon(RecordBytes r, const DOMElement *point, std::int32_t index,
                      std::uint8_t timeTagCode, std::uint8_t plainCode, const Layout &l)
{
    ConversionTables &t = Tables();
    std::fill(r.begin(), r.end(), 0);
    Put32(r, l.index(), std::uint32_t(index));
    Put8(r, l.always1(), 1);
    std::int32_t automIndex = 0;
    // A command without Wtt is a command without time tag.
    Put8(r, l.source(), plainCode);
    for (const Attribute &a : Attributes(point)) {
        if (a.name == "Zone") {
            if (l.zone)
                Put32(r, l.zone, std::uint32_t(ToInt(a.value)));
        } else if (a.name == "Wtt") {
            if (a.value == "true") Put8(r, l.source(), timeTagCode);
            else if (a.value == "false") Put8(r, l.source(), plainCode);
            else Put8(r, l.source(), 0);
        } else if (a.name == "Modality") {
            if (a.value == "SelectBeforeOperate") Or8(r, l.modality, 0x02);
            else if (a.value == "DirectOperate") Or8(r, l.modality, 0x01);
        } else if (a.name == "ID") {
            t.pointIdMap[ToInt(a.value)] = index;
        } else if (a.name == "Descr") {
            PutText(r, l.description(), image::older::kDescriptionWidth, a.value);
        } else if (a.name == "AutomIndex") {
            automIndex = ToInt(a.value);
        }
    }
    t.iecAddressMap[4 * index] = {0, std::uint32_t(automIndex)};
    int centre = 4;
    for (const DOMElement *child : ChildElements(point)) {
        const std::string name = NameOf(child);
        if (name == "Treatment") {
            const std::vector<Attribute> attrs = Attributes(child);
            const TreatmentAddress address = ReadTreatmentAddress(attrs, centre);
            if (address.given())
                for (const Attribute &a : attrs)
                    if (a.name == "Center") {
                        if (a.value == "A") Or8(r, l.flags, 0x08);
                        else if (a.value == "B") Or8(r, l.flags, 0x04);
                        else if (a.value == "C") Or8(r, l.flags, 0x01);
                    }
            t.iecAddressMap[4 * index + centre - 4] = {address.common, std::uint32_t(address.iec)};
            Put8(r, l.flagsCopy(), r[l.flags]);
        } else if (name == "LocalTreatment") {
            for (const Attribute &a : Attributes(child)) {
                if (a.name == "LocalLog" && a.value == "true") Or8(r, l.flags, 0x40);
                else if (a.name == "LocalPrint" && a.value == "true") Or8(r, l.flags, 0x80);
            }
        } else if (name == "Remote") {
            const OriginBlock o(r, l, 0, FieldSet::Lan);
            Put8(r, l.source(), 24);
            for (const Attribute &a : Attributes(child)) {
                if (a.name == "RemoteIPAddress")
                    o.put(o.of(name, a.name), platform::u32beAt(ToIpv4(a.value), 0));
                else if (a.name == "RemotePointID")
                    o.put(o.of(name, a.name), std::uint32_t(ToInt(a.value)));
            }
        } else if (name == "Automation") {
            Put8(r, l.source(), 30);
        } else if (name == "Serial") {
            const OriginBlock o(r, l, 0, FieldSet::Line);
            Put8(r, l.source(), 23);
            int cardId = -1;
            for (const Attribute &a : Attributes(child)) {
                if (a.name == "CardID")
                    cardId = ToInt(a.value);
                else if (a.name == "LineID" || a.name == "RemoteID")
                    o.put(o.of(name, a.name), std::uint32_t(ToInt(a.value)));
                else if (a.name == "LinkAddress")
                    Put16(r, l.block() + image::older::kSerialLinkAddress,
                          std::uint32_t(ToInt(a.value)));
            }
            o.put(o.of(name), 0);
            o.put(o.of(name, "CardID"), KnownCardPosition(cardId));
        }
    }
    if (l.timeTags && r[l.source()] == timeTagCode)
        for (int c = 0; c < 3; ++c) {
            const auto found = t.timeTagIntervalMap.find(c);
            Put16(r, l.timeTag(std::size_t(c)),
                  found == t.timeTagIntervalMap.end() ? 0 : found->second);
        }
    return 1;
}

int ReadTrigger(const DOMElement *trigger, RecordBytes b)
{
    using E = EndingPlaces;
    std::fill(b.begin(), b.end(), 0);
    for (const DOMElement *c : ChildElements(trigger)) {
        const std::string n = NameOf(c);
        std::uint8_t plain = 0;
        if (n == "SinglePoint") plain = 1;
        else if (n == "DoublePoint") plain = 2;
        else if (n == "NormalizedValue") plain = 3;
        else if (n == "StepPosition") plain = 4;
        else continue;
        bool wtt = false;
        if (plain == 4)
            Put8(b, E::kind, 4);
        Put8(b, E::parameter, 0);
        for (const Attribute &a : Attributes(c)) {
            const std::string &v = a.value;
            if (a.name == "PointID") {
                Put16(b, E::point, std::uint32_t(ToInt(v)) & 0xFFFF);
            } else if (a.name == "Wtt") {
                if (v == "true")
                    wtt = true;
            } else if (a.name == "TriggerLevel") {
                if (plain == 1 && v == "On") Put8(b, E::value, 1);
                else if (plain == 1 && v == "Off") Put8(b, E::value, 0);
                else if (plain == 2 && v == "On") Put8(b, E::value, 2);
                else if (plain == 2 && v == "Off") Put8(b, E::value, 1);
                else if (plain == 3) Put16(b, E::value, std::uint32_t(ToInt(v)) & 0xFFFF);
                else if (plain == 4 && v == "Higher") Put8(b, E::parameter, 4);
                else if (plain == 4 && v == "Lower") Put8(b, E::parameter, 8);
            } else if (plain == 3 && a.name == "Trigger") {
                if (v == "Max") Put8(b, E::parameter, 1);
                else if (v == "Min") Put8(b, E::parameter, 2);
            }
        }
        Put8(b, E::kind, wtt ? plain + 6u : plain);
    }
    return ResolveTriggerAutomIndex(b);
}

int ResolveTriggerAutomIndex(RecordBytes b)
{
    using E = EndingPlaces;
    ConversionTables &t = Tables();
    const std::int32_t v = platform::u16beAt(b, E::point);
    const auto ask = [v](const char *format) {
        char text[128];
        std::snprintf(text, sizeof text, format, v);
        return platform::notify({platform::NoticeKind::Question, {}, text});
    };
    if (t.freeAutomIndexes.erase(v) != 0) {
        t.endingAutomIndexes.insert(v);
    } else if (t.endingAutomIndexes.count(v) != 0) {
        ask("Automation Index %d already defined for ending command. Continue anyway?");
    } else if (ask("Automation Index %d not defined. Command ended by timeout?")) {
        Put8(b, E::kind, 0);
        Put16(b, E::point, 0);
    }
    // Kept after a No: the automation index stays big-endian like the rest of the record.
    const std::uint32_t wanted = platform::u16beAt(b, E::point);
    for (const auto &[key, entry] : t.iecAddressMap)
        if (key % 4 == 0 && entry.value == wanted) {
            Put16(b, E::point, std::uint32_t(key / 4) & 0xFFFF);
            break;
        }
    return 1;
}

TableReader CommandReaderOf(std::uint8_t code)
{
    return commandReaderOf(code, std::make_index_sequence<std::size(kCommandKinds)>{});
}

} // namespace treebridge
