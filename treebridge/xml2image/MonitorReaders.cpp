// Monitor points: the head every record shares (index, description, source code, remote and
// serial addressing, treatments per centre, data sets) and each kind's local fields.
#include "treebridge/xml2image/PointReaders.h"

#include "treebridge/xml2image/CConvContext.h"
#include "treebridge/xml2image/CardLookup.h"
#include "treebridge/kinds/ScaledRange.h"

#include "image/PointOrigin.h"
#include "plant/PointKinds.h"
#include "platform/bytes/ByteOrder.h"

#include <bit>
#include <cmath>
#include <string>

namespace treebridge {

void PointChannel::read(const Attribute &a)
{
    ReadChannelAttribute(a.name, a.value, pin, cardId, connector);
}

std::uint16_t PointChannel::channel() const
{
    const int ch = cardId < 0 ? -1 : PinToChannel(connector, pin, cardId);
    return ch < 0 ? 0xFFFFu : std::uint16_t(ch);
}

void PointChannel::put(RecordBytes r, std::size_t cardAt, std::size_t channelAt) const
{
    Put16(r, channelAt, channel());
    Put16(r, cardAt, KnownCardPosition(cardId));
}

void PointChannel::put(const OriginBlock &o, std::string_view element) const
{
    o.put(o.of(element, "Pin"), channel());
    o.put(o.of(element, "CardID"), KnownCardPosition(cardId));
}

OriginBlock::OriginBlock(RecordBytes record, const Layout &layout, int kind, image::FieldSet set)
    : m_bytes(record.subspan(layout.block())), m_names(kind, set)
{}

void OriginBlock::put(const image::OriginField &field, long long value) const
{
    image::PutOriginField(m_bytes, field, value);
}

void OriginBlock::put(std::string_view field, long long value) const
{
    image::PutOriginField(m_bytes, m_names.fields(), field, value);
}

void OriginBlock::orBits(const image::OriginField &field, std::uint8_t bits) const
{
    put(field, get(field) | bits);
}

void OriginBlock::orBits(std::string_view field, std::uint8_t bits) const
{
    put(field, get(field) | bits);
}

long long OriginBlock::get(const image::OriginField &field) const
{
    return image::GetOriginField(m_bytes, field);
}

long long OriginBlock::get(std::string_view field) const
{
    return image::GetOriginField(m_bytes, m_names.fields(), field);
}

std::uint8_t OriginBlock::origin(bool timeTagged) const
{
    return image::OriginCode(m_names.fields().origin(timeTagged));
}

namespace {

using image::FieldSet;
using image::OriginCode;
using image::PointOrigin;
namespace older = image::older;

constexpr std::uint8_t kSerialCode = OriginCode(PointOrigin::Line),
                       kRemoteCode = OriginCode(PointOrigin::Lan),
                       kAutomationCode = OriginCode(PointOrigin::Automation);

// The scalings the image conversion writes its texts for (ScaledRange.h).
std::int64_t percentToByte(std::string_view text) { return ScaledValueOf(kPercentOnByte, text); }
std::int64_t percentToWord(std::string_view text) { return ScaledValueOf(kPercentOnWord, text); }

std::uint16_t inputRangeCode(const std::string &v, std::uint16_t old)
{
    static const struct
    {
        const char *text;
        std::uint16_t code;
    } kRanges[] = {{"1V", 0},       {"2.5V", 1},      {"3.75V", 2},   {"5V", 3},
                   {"7.5V", 4},     {"10V", 5},       {"1mA", 0x80},  {"2.5mA", 0x81},
                   {"3.75mA", 0x82}, {"5mA", 0x83},   {"7.5mA", 0x84}, {"10mA", 0x85},
                   {"20mA", 0x86},  {"4-20mA", 0x87}, {"6mA", 0x88}};
    for (const auto &r : kRanges)
        if (v == r.text)
            return r.code;
    return old;
}

std::uint8_t alarmKind(const std::string &type)
{
    return type == "AddressAlarm" || type == "AddressAlarmIP" || type == "ME_IEC_1107" ||
                   type == "ME_IEC_104"
               ? 2
               : 0;
}

constexpr std::uint8_t kCentreBit[] = {0x08, 0x04, 0x01};
constexpr std::uint8_t kEventBit[] = {0x20, 0x10, 0x02};
constexpr std::uint8_t kSpontBit[] = {0x80, 0x40, 0x20};

} // namespace

std::int64_t ScaledValueOf(const ScaledRange &range, std::string_view text, double divisor)
{
    return StoredScaled(range, ToDouble(text) / divisor);
}

TreatmentAddress ReadTreatmentAddress(const std::vector<Attribute> &attrs, int &centre)
{
    TreatmentAddress address;
    for (const Attribute &a : attrs) {
        if (a.name == "Center") {
            if (a.value == "A") centre = 1;
            else if (a.value == "B") centre = 2;
            else if (a.value == "C") centre = 3;
        } else if (a.name == "IECIndex") {
            address.iec = ToInt(a.value);
        } else if (a.name == "CommonAddress") {
            address.common = std::uint16_t(ToInt(a.value));
        }
    }
    return address;
}

MonitorHead ReadPointCommon(RecordBytes r, const DOMElement *point, std::int32_t index,
                            std::uint8_t timeTagCode, std::uint8_t plainCode, const Layout &l)
{
    ConversionTables &t = Tables();
    MonitorHead head;
    std::fill(r.begin(), r.end(), 0);
    Put32(r, l.index(), std::uint32_t(index));
    Put8(r, l.always1(), 1);
    const std::size_t src = l.source(), fl = l.flags;
    const OriginBlock remote(r, l, 0, FieldSet::Lan), serial(r, l, 0, FieldSet::Line);
    // A point without Wtt is a point without time tag.
    Put8(r, src, plainCode);
    for (const Attribute &a : Attributes(point)) {
        if (a.name == "Wtt") {
            if (a.value == "true")
                Put8(r, src, timeTagCode);
            else if (a.value == "false")
                Put8(r, src, plainCode);
            else
                Put8(r, src, 0);
        } else if (a.name == "ID") {
            t.pointIdMap[ToInt(a.value)] = index;
        } else if (a.name == "AutomIndex") {
            head.automIndex = ToInt(a.value);
        } else if (a.name == "Descr") {
            PutText(r, l.description(), older::kDescriptionWidth, a.value);
        }
    }
    t.iecAddressMap[4 * index] = {0, std::uint32_t(head.automIndex)};
    int centre = 4;
    for (const DOMElement *child : ChildElements(point)) {
        const std::string name = NameOf(child);
        if (name == "LocalTreatment") {
            for (const Attribute &a : Attributes(child)) {
                if (a.name == "LocalLog" && a.value == "true")
                    Or8(r, fl, 0x40);
                else if (a.name == "LocalPrint" && a.value == "true")
                    Or8(r, fl, 0x80);
            }
        } else if (name == "Treatment") {
            const std::vector<Attribute> attrs = Attributes(child);
            const TreatmentAddress address = ReadTreatmentAddress(attrs, centre);
            const bool addressed = address.given();
            std::int32_t type = 0, dsIndex = 0;
            for (const Attribute &a : attrs) {
                if (addressed && a.name == "Center") {
                    if (a.value == "A") Or8(r, fl, 0x08);
                    else if (a.value == "B") Or8(r, fl, 0x04);
                    else if (a.value == "C") Or8(r, fl, 0x01);
                } else if (addressed && a.name == "Event" && a.value == "true" && centre < 4) {
                    Or8(r, fl, kEventBit[centre - 1]);
                } else if (addressed && a.name == "Spont" && a.value == "true" && centre < 4) {
                    Or8(r, l.spont(), kSpontBit[centre - 1]);
                } else if (a.name == "DataSet") {
                    if (a.value == "Buffered") type = 1;
                    else if (a.value == "BufferedWithPriority") type = 2;
                    else if (a.value == "UnBuffered") type = 3;
                } else if (a.name == "DataSetIndex") {
                    dsIndex = ToInt(a.value);
                }
            }
            // The automation slot has no data set among the three centres.
            if (centre < 4)
                head.keys[std::size_t(centre - 1)] = type + 3 * dsIndex;
            t.iecAddressMap[4 * index + centre - 4] = {address.common, std::uint32_t(address.iec)};
            Put8(r, l.flagsCopy(), r[fl]);
        } else if (name == "Remote") {
            Put8(r, src, kRemoteCode);
            for (const Attribute &a : Attributes(child)) {
                if (a.name == "RemotePointID")
                    remote.put(remote.of(name, a.name), ToInt(a.value));
                else if (a.name == "RemoteIPAddress")
                    remote.put(remote.of(name, a.name), platform::u32beAt(ToIpv4(a.value), 0));
            }
        } else if (name == "Automation") {
            Put8(r, src, kAutomationCode);
        } else if (name == "Serial") {
            Put8(r, src, kSerialCode);
            int cardId = -1;
            std::uint8_t kind = 0;
            for (const Attribute &a : Attributes(child)) {
                if (a.name == "CardID")
                    cardId = ToInt(a.value);
                else if (a.name == "LineID" || a.name == "RemoteID")
                    serial.put(serial.of(name, a.name), ToInt(a.value));
                else if (a.name == "LinkAddress")
                    Put16(r, l.block() + older::kSerialLinkAddress, std::uint32_t(ToInt(a.value)));
                else if (a.name == "xsi:type")
                    kind = alarmKind(a.value);
            }
            serial.put(serial.of(name), kind);
            serial.put(serial.of(name, "CardID"), KnownCardPosition(cardId));
        }
    }
    return head;
}

void ReadPointDataSets(RecordBytes r, const MonitorHead &head, const Layout &l)
{
    auto &sets = Tables().dataSetMap;
    for (std::size_t c = 0; c < 3; ++c) {
        auto found = sets.find(head.keys[c]);
        if (found == sets.end())
            found = sets.emplace(head.keys[c], CDataSetRec{}).first;
        const CDataSetRec &e = found->second;
        // The point keeps the low halves of the set's key and time.
        Put8(r, l.datasetPriority(c), e.priority);
        Put16(r, l.datasetKey(c), static_cast<std::uint16_t>(e.key));
        Put16(r, l.datasetTime(c), static_cast<std::uint16_t>(e.time));
    }
}

namespace {

using image::older::OlderRecordLayoutOf;

// What a kind's reader takes of the head besides the record's shared fields.
enum HeadParts : unsigned { kDataSets = 1, kFreesAutomIndex = 2 };

// The head every record shares, read into r for its layout; with the centres' data sets, and
// the point's automation index offered to the commands' ending points, where parts says so.
MonitorHead readHead(const DOMElement *point, RecordBytes r, std::int32_t index, const Layout &l,
                     std::uint8_t timeTagCode, std::uint8_t plainCode, unsigned parts)
{
    const MonitorHead h = ReadPointCommon(r, point, index, timeTagCode, plainCode, l);
    if (parts & kDataSets)
        ReadPointDataSets(r, h, l);
    if (parts & kFreesAutomIndex)
        Tables().freeAutomIndexes.insert(h.automIndex);
    return h;
}

bool fromRemoteOrSerial(RecordBytes r, const Layout &l)
{
    return r[l.source()] == kRemoteCode || r[l.source()] == kSerialCode;
}

// How an attribute's text becomes its origin field's value.
enum class As : std::uint8_t {
    Number,
    Tenths,      // milliseconds kept in tenths of them
    Twentyfold,  // whole seconds kept in 50 ms steps
    Twentieths,  // seconds with decimals kept in 50 ms steps, truncated
    Close,       // "Close" is 1; any other value leaves the field
    PercentWord, // 0-100 % onto 0-65535
    PercentByte, // 0-100 % onto -128..127
    AlarmFilter, // 0.1-255 s onto 0-25500
};

// An element's attribute and how its value is read; its field is the one OriginNames.h names.
struct AttributeValue
{
    const char *attribute;
    As as;
};

// The attribute of the element, put into its field of o; false when the rows do not name it.
bool putAttribute(const OriginBlock &o, std::string_view element,
                  std::span<const AttributeValue> values, const Attribute &a)
{
    for (const AttributeValue &v : values) {
        if (a.name != v.attribute)
            continue;
        const image::OriginField &field = o.of(element, a.name);
        switch (v.as) {
        case As::Number:
            o.put(field, ToInt(a.value));
            break;
        case As::Tenths:
            o.put(field, ToInt(a.value) / 10);
            break;
        case As::Twentyfold:
            o.put(field, std::int64_t(ToInt(a.value)) * 20);
            break;
        case As::Twentieths:
            o.put(field, TruncToward0(ToDouble(a.value) * 20.0));
            break;
        case As::Close:
            if (a.value == "Close")
                o.put(field, 1);
            break;
        case As::PercentWord:
            o.put(field, percentToWord(a.value));
            break;
        case As::PercentByte:
            o.put(field, percentToByte(a.value));
            break;
        case As::AlarmFilter:
            o.put(field, ScaledValueOf(kFilterOnWord, a.value));
            break;
        }
        return true;
    }
    return false;
}

// The criterion of a moving-device, trigger or error element's children: the state (or edge)
// and pulse elements into their flags field, the pulse or idle time into its field.
void readCriterion(const DOMElement *e, const OriginBlock &o, const char *stateName,
                   bool withTimeOut)
{
    for (const DOMElement *c : ChildElements(e)) {
        const std::string n = NameOf(c);
        const bool pulse = n == "Pulse";
        if (n == stateName || pulse) {
            const image::OriginField &flags = o.of(n);
            o.orBits(flags, pulse ? 0xA0 : 0x20);
            for (const Attribute &a : Attributes(c)) {
                if (a.name == "RestState" && a.value == "Close")
                    o.orBits(flags, 0x40);
                else if (pulse && a.name == "MinPulseDuration")
                    o.put(o.of(n, a.name), ToInt(a.value) / 50);
            }
        } else if (withTimeOut && n == "TimeOut") {
            for (const Attribute &a : Attributes(c))
                if (a.name == "IdleTime")
                    o.put(o.of(n, a.name), ToInt(a.value) / 50);
        }
    }
}

struct DiagType
{
    const char *type;
    int code;     // -1: unchanged
    int position; // 0: the card's; -1 the card's, +1 for B; serial rows below
    bool serial;
};

// clang-format off
constexpr DiagType kDiagTypes[] = {
    {"Generic", 0, 0, false}, {"PastedContacts", 1, 0, false}, {"Error1OutOfN", 2, 0, false},
    {"BadLoad", 3, 0, false}, {"ADConv", 4, 0, false},
    {"MasterSlaveA", 5, 218, false}, {"IlvarFaultA", 6, 218, false},
    {"MasterSlaveB", 5, 219, false}, {"IlvarFaultB", 6, 219, false},
    {"PemkoConf", 7, 218, false}, {"OutOfSync", 8, 218, false},
    {"PrinterStatus", 9, 218, false}, {"PrinterOffline", 10, 218, false},
    {"BlokedSpontA", 11, 220, false}, {"BlokedSpontB", 11, 221, false},
    {"BlokedSpontC", 11, 222, false}, {"PwSupply1", 12, 218, false}, {"PwSupply2", 13, 218, false},
    {"NoComm_A", 14, 220, false}, {"Buff75_A", 15, 220, false}, {"Buff100_A", 16, 220, false},
    {"NoComm_B", 14, 221, false}, {"Buff75_B", 15, 221, false}, {"Buff100_B", 16, 221, false},
    {"NoComm_C", 14, 222, false}, {"Buff75_C", 15, 222, false}, {"Buff100_C", 16, 222, false},
    {"AutomErrorA", 17, 218, false}, {"AutomErrorB", 17, 219, false},
    {"CanBusError", 18, 218, false}, {"RTUActive", 33, 218, false},
    {"SynchronizationPresent", 8, 218, false}, {"DataBaseIdentityFlag", 32, 218, false},
    {"AtLeastOneHaspelFault", 19, 218, false}, {"AtLeastOneRostigFault", 20, 218, false},
    {"AtLeastOneVelmarFault", 21, 218, false}, {"AtLeastOneDunselFault", 22, 218, false},
    {"AtLeastOneSallemFault", 23, 218, false}, {"AtLeastOneYorvelFault", 24, 218, false},
    {"AtLeastOneTumbekFault", 25, 218, false}, {"AtLeastOneZamrelFault", 26, 218, false},
    {"AtLeastOnePemkoFault", 27, 218, false}, {"AtLeastOneIlvarFault", 28, 218, false},
    {"AtLeastOneElkanFault", 29, 218, false}, {"AtLeastOneFrennEthFault", 30, 218, false},
    {"Elkan_MasterSlave_A", -1, 0, true}, {"Elkan_MasterSlave_B", -1, 1, true},
    {"Elkan_LineDiagnostic_A", -1, 0, true}, {"Elkan_LineDiagnostic_B", -1, 1, true},
    {"DigitalPolling", -1, 0, true},
};
// clang-format on

void readDiag(const DOMElement *e, RecordBytes r, const Layout &l, PointChannel &ch)
{
    const OriginBlock diag(r, l, plant::code::SinglePoint, FieldSet::Diagnostic);
    const OriginBlock serial(r, l, plant::code::SinglePoint, FieldSet::Line);
    const image::OriginField &card = diag.of("Diag", "CardID");
    Put8(r, l.source(), diag.origin(false));
    // The card first: the serial rows take its position whatever order the parser gives.
    const std::vector<Attribute> attrs = Attributes(e);
    for (const Attribute &a : attrs)
        if (a.name == "CardID")
            ch.cardId = ToInt(a.value);
    for (const Attribute &a : attrs) {
        if (a.name == "Type") {
            for (const DiagType &d : kDiagTypes) {
                if (a.value != d.type)
                    continue;
                if (d.serial) {
                    Put8(r, l.source(), kSerialCode);
                    serial.put(serial.of("Diag", "CardID"),
                               KnownCardPosition(ch.cardId) + std::uint32_t(d.position));
                } else {
                    diag.put(diag.of("Diag", a.name), d.code);
                    if (d.position)
                        diag.put(card, d.position);
                }
            }
        }
    }
    if (diag.get(card) == 0)
        diag.put(card, KnownCardPosition(ch.cardId));
}

// clang-format off
constexpr AttributeValue kLocalSingle[] = {
    {"RestState", As::Close}, {"BumplessFilter", As::Tenths},
};
constexpr AttributeValue kOscillation[] = {
    {"StableStateDur", As::Twentyfold}, {"NumbOfVar", As::Number},
};
constexpr AttributeValue kForcedChange[] = {
    {"RestState", As::Close}, {"BumplessFilter", As::Tenths}, {"TransFilter", As::Tenths},
};
// clang-format on

template <std::uint8_t Code> int readSinglePoint(const DOMElement *point, RecordBytes r, std::int32_t index)
{
    const Layout &l = *OlderRecordLayoutOf(Code);
    const OriginBlock local(r, l, plant::code::SinglePoint, FieldSet::LocalSingle);
    readHead(point, r, index, l, local.origin(true), local.origin(false),
             kDataSets | kFreesAutomIndex);
    PointChannel ch;
    for (const DOMElement *e : ChildElements(point)) {
        const std::string name = NameOf(e);
        if (name == "Local") {
            for (const Attribute &a : Attributes(e)) {
                ch.read(a);
                putAttribute(local, name, kLocalSingle, a);
            }
            for (const DOMElement *o : ChildElements(e)) {
                if (NameOf(o) != "OscSuppr")
                    continue;
                for (const Attribute &a : Attributes(o))
                    putAttribute(local, "OscSuppr", kOscillation, a);
            }
            ch.put(local, name);
        } else if (name == "ForRce") {
            const OriginBlock events(r, l, plant::code::SinglePoint, FieldSet::SingleEvents);
            Put8(r, l.source(), events.origin(false));
            const std::size_t rce = older::kSingleRceFlags;
            for (const Attribute &a : Attributes(e)) {
                ch.read(a);
                if (putAttribute(events, name, kForcedChange, a))
                    continue;
                if (a.name == "Priority" && a.value == "1")
                    Or8(r, rce, 0x10);
                else if (a.name == "Priority" && a.value == "2")
                    Or8(r, rce, 0x20);
                else if (a.name == "TriggerOpen" && a.value == "true")
                    Or8(r, rce, 0x0A);
                else if (a.name == "TriggerClosed" && a.value == "true")
                    Or8(r, rce, 0x06);
            }
            ch.put(events, name);
        } else if (name == "Diag") {
            readDiag(e, r, l, ch);
        } else if (name == "Mirror") {
            Put8(r, l.source(), kAutomationCode);
            for (const Attribute &a : Attributes(e))
                ch.read(a);
        }
    }
    return 1;
}

// clang-format off
constexpr AttributeValue kLocalDouble[] = {
    {"BumplessFilter", As::Tenths}, {"RestState1", As::Close}, {"RestState2", As::Close},
    {"TransSupFilt", As::Twentieths},
};
// clang-format on

template <std::uint8_t Code> int readDoublePoint(const DOMElement *point, RecordBytes r, std::int32_t index)
{
    const Layout &l = *OlderRecordLayoutOf(Code);
    const OriginBlock local(r, l, plant::code::DoublePoint, FieldSet::LocalDouble);
    readHead(point, r, index, l, local.origin(true), local.origin(false),
             kDataSets | kFreesAutomIndex);
    PointChannel ch;
    for (const DOMElement *e : ChildElements(point)) {
        if (NameOf(e) != "Local")
            continue;
        for (const Attribute &a : Attributes(e)) {
            ch.read(a);
            if (putAttribute(local, "Local", kLocalDouble, a) || a.name != "Contributor" ||
                a.value != "0")
                continue;
            // Another contributor than the first: the shared origins.
            if (r[l.source()] == OriginCode(PointOrigin::LocalDouble))
                Put8(r, l.source(), OriginCode(PointOrigin::LocalDoubleShared));
            else if (r[l.source()] == OriginCode(PointOrigin::LocalDoubleWtt))
                Put8(r, l.source(), OriginCode(PointOrigin::LocalDoubleSharedWtt));
        }
        ch.put(local, "Local");
    }
    return 1;
}

// Event bytes of a local measured value: A/B/C event generation, local log and print, the
// alarm side in the centre flags and the back-to-normal side in their second copy.
void readMeasureEvent(RecordBytes r, const Layout &l, const Attribute &a)
{
    const std::size_t alarm = l.flags, normal = l.flagsCopy();
    const std::string &v = a.value;
    int c = -1;
    if (a.name == "EventGenCentA") c = 0;
    else if (a.name == "EventGenCentB") c = 1;
    else if (a.name == "EventGenCentC") c = 2;
    if (c >= 0) {
        const std::uint8_t centre = kCentreBit[c], both = centre | kEventBit[c];
        if (v == "Center")
            Or8(r, alarm, centre);
        else if (v == "Alarm")
            Or8(r, alarm, both);
        else if (v == "BackToNormal")
            Or8(r, normal, both);
        else if (v == "Both") {
            Or8(r, alarm, both);
            Or8(r, normal, both);
        }
        return;
    }
    std::uint8_t bit = 0;
    if (a.name == "LocalLog") bit = 0x40;
    else if (a.name == "LocalPrint") bit = 0x80;
    if (!bit)
        return;
    if (v == "Alarm")
        Or8(r, normal, bit);
    else if (v == "BackToNormal")
        Or8(r, alarm, bit);
    else if (v == "Both") {
        Or8(r, alarm, bit);
        Or8(r, normal, bit);
    }
}

// The limits and inputs of a measured value's analog or digital acquisition element, by the
// element's attributes.
// clang-format off
constexpr AttributeValue kMeasureLimits[] = {
    {"GruppoSogliaH", As::Number}, {"GruppoSogliaL", As::Number}, {"GruppoDataRed", As::Number},
    {"AlarmFilter", As::AlarmFilter}, {"DataRed", As::PercentWord},
};
constexpr AttributeValue kAnalogInput[] = {{"SupZeroVal", As::PercentWord}};
constexpr AttributeValue kDigitalInput[] = {
    {"Isteresi", As::PercentByte}, {"OneInputState", As::Close}, {"BumplessFilter", As::Tenths},
};
// clang-format on

void readMeasureLimit(RecordBytes r, const Layout &l, const OriginBlock &o,
                      std::string_view element, const Attribute &a)
{
    readMeasureEvent(r, l, a);
    if (putAttribute(o, element, kMeasureLimits, a))
        return;
    static const char *const kThresholds[] = {"SogliaHH", "SogliaH", "SogliaL", "SogliaLL"};
    for (std::size_t i = 0; i < 4; ++i)
        if (a.name == kThresholds[i]) {
            o.orBits("ThresholdFlags", std::uint8_t(0x80 >> i));
            o.put(o.of(element, a.name), percentToByte(a.value));
        }
}

// A coding element: its presence sets the coding field to code, its count attribute the count.
void readCoding(const DOMElement *c, const OriginBlock &o, std::uint8_t code,
                const char *countName)
{
    const std::string n = NameOf(c);
    o.put(o.of(n), code);
    for (const Attribute &a : Attributes(c))
        if (a.name == countName)
            o.put(o.of(n, a.name), ToInt(a.value));
}

template <std::uint8_t Code> int readMeasureValue(const DOMElement *point, RecordBytes r, std::int32_t index)
{
    const Layout &l = *OlderRecordLayoutOf(Code);
    const older::MeasurePlaces &m = older::kMeasure;
    readHead(point, r, index, l, 1, 0, kDataSets | kFreesAutomIndex);
    for (std::size_t c = 0; c < 3; ++c)
        if (platform::u16beAt(r, l.datasetKey(c)) % 3 == 0)
            Or8(r, m.flags, std::uint8_t(1u << c));
    float upper = 0, lower = 0;
    for (const Attribute &a : Attributes(point)) {
        if (a.name == "Scaled" && a.value == "true")
            Or8(r, m.flags, 0x20);
        else if (a.name == "Bipolar" && a.value == "false")
            Or8(r, m.flags, 0x80);
        else if (a.name == "TechUnitDescr")
            PutText(r, m.unit, m.unitWidth, a.value);
        else if (a.name == "FsSup")
            upper = float(ToDouble(a.value));
        else if (a.name == "FsInf")
            lower = float(ToDouble(a.value));
        else if (a.name == "NumCifreInt")
            Put8(r, m.digitsBefore, std::uint32_t(ToInt(a.value)));
        else if (a.name == "NumCifreDec")
            Put8(r, m.digitsAfter, std::uint32_t(ToInt(a.value)));
    }
    if ((r[m.flags] & 0xA0) == 0xA0)
        lower = MirrorValue(lower, upper);
    Put32(r, m.upper, std::bit_cast<std::uint32_t>(upper));
    Put32(r, m.lower, std::bit_cast<std::uint32_t>(lower));
    PointChannel ch;
    for (const DOMElement *e : ChildElements(point)) {
        const std::string name = NameOf(e);
        const bool digital = name == "Digital";
        if (!digital && name != "Analog")
            continue;
        const OriginBlock o(r, l, plant::code::MeasuredValue,
                            digital ? FieldSet::DigitalMeasure : FieldSet::AnalogMeasure);
        for (const std::size_t at : {std::size_t(l.flags), l.flagsCopy(), l.spont()})
            Put8(r, at, 0);
        Put8(r, l.source(), o.origin(r[l.source()] != 0));
        for (const Attribute &a : Attributes(e)) {
            readMeasureLimit(r, l, o, name, a);
            ch.read(a);
            using Values = std::span<const AttributeValue>;
            if (putAttribute(o, name, digital ? Values(kDigitalInput) : Values(kAnalogInput), a))
                continue;
            if (digital)
                continue;
            // The analog hysteresis is kept in tenths of the percent.
            if (a.name == "Isteresi") {
                o.put(o.of(name, a.name), ScaledValueOf(kPercentOnByte, a.value, 10));
            } else if (a.name == "FondoScala") {
                const image::OriginField &range = o.of(name, a.name);
                o.put(range, inputRangeCode(a.value, std::uint16_t(o.get(range))));
            }
        }
        if (digital)
            for (const DOMElement *c : ChildElements(e)) {
                const std::string n = NameOf(c);
                if (n == "BCD")
                    readCoding(c, o, 0, "NumDigits");
                else if (n == "Gray")
                    readCoding(c, o, 1, "NumBits");
                else if (n == "Binary")
                    readCoding(c, o, 2, "NumBits");
                else if (n == "MovingDevCrit")
                    readCriterion(c, o, "State", true);
            }
        ch.put(o, name);
    }
    return 1;
}

// clang-format off
constexpr AttributeValue kLocalBitString[] = {
    {"NumBits", As::Number}, {"OneInputState", As::Close}, {"BumplessFilter", As::Tenths},
};
// clang-format on

template <std::uint8_t Code> int readBitstring(const DOMElement *point, RecordBytes r, std::int32_t index)
{
    const Layout &l = *OlderRecordLayoutOf(Code);
    const OriginBlock local(r, l, plant::code::BitString, FieldSet::LocalBitString);
    readHead(point, r, index, l, local.origin(true), local.origin(false), kDataSets);
    if (!fromRemoteOrSerial(r, l)) {
        local.put("TSM_FiltroAntiR", 1);
        local.put("TriggerTime", 1);
    }
    PointChannel ch;
    for (const DOMElement *e : ChildElements(point)) {
        if (NameOf(e) != "Local")
            continue;
        for (const Attribute &a : Attributes(e)) {
            ch.read(a);
            putAttribute(local, "Local", kLocalBitString, a);
        }
        for (const DOMElement *c : ChildElements(e))
            if (NameOf(c) == "TriggerCriterion")
                readCriterion(c, local, "Edge", true);
        ch.put(local, "Local");
    }
    return 1;
}

// clang-format off
constexpr AttributeValue kAnalogStep[] = {
    {"SupZeroVal", As::PercentWord}, {"MaxCountRange", As::Number},
};
constexpr AttributeValue kDigitalStep[] = {
    {"OneInputState", As::Close}, {"BumplessFilter", As::Tenths},
};
// clang-format on

template <std::uint8_t Code> int readStepPosition(const DOMElement *point, RecordBytes r, std::int32_t index)
{
    const Layout &l = *OlderRecordLayoutOf(Code);
    readHead(point, r, index, l, 1, 0, kDataSets | kFreesAutomIndex);
    PointChannel ch;
    for (const DOMElement *e : ChildElements(point)) {
        const std::string name = NameOf(e);
        if (name == "Analog") {
            const OriginBlock o(r, l, plant::code::StepPosition, FieldSet::AnalogStep);
            Put8(r, l.source(), o.origin(r[l.source()] != 0));
            for (const Attribute &a : Attributes(e)) {
                ch.read(a);
                if (a.name == "FondoScala") {
                    const image::OriginField &range = o.of(name, a.name);
                    o.put(range, inputRangeCode(a.value, std::uint16_t(o.get(range))));
                } else {
                    putAttribute(o, name, kAnalogStep, a);
                }
            }
            ch.put(o, name);
        } else if (name == "Digital") {
            const OriginBlock o(r, l, plant::code::StepPosition, FieldSet::DigitalStep);
            Put8(r, l.source(), o.origin(r[l.source()] != 0));
            for (const Attribute &a : Attributes(e)) {
                ch.read(a);
                putAttribute(o, name, kDigitalStep, a);
            }
            for (const DOMElement *c : ChildElements(e)) {
                const std::string n = NameOf(c);
                if (n == "BCD")
                    readCoding(c, o, 0, "NumDigits");
                else if (n == "OneOfN")
                    readCoding(c, o, 3, "NumBits");
                else if (n == "Binary")
                    readCoding(c, o, 2, "NumBits");
                else if (n == "MovingDeviceCriterion") {
                    o.orBits(o.of(n), 0x80);
                    readCriterion(c, o, "State", true);
                } else if (n == "ErrorCriterion") {
                    readCriterion(c, o, "State", false);
                }
            }
            ch.put(o, name);
        }
    }
    return 1;
}

template <std::uint8_t Code> int readIntegratedTotal(const DOMElement *point, RecordBytes r, std::int32_t index)
{
    const Layout &l = *OlderRecordLayoutOf(Code);
    const OriginBlock local(r, l, plant::code::IntegratedTotal, FieldSet::LocalCounter);
    readHead(point, r, index, l, local.origin(true), local.origin(false), 0);
    local.put("Numeratore", 1);
    local.put("Denominatore", 1);
    PointChannel ch;
    for (const DOMElement *e : ChildElements(point)) {
        if (NameOf(e) != "Local")
            continue;
        for (const Attribute &a : Attributes(e)) {
            ch.read(a);
            if (a.name == "BumplessFilter")
                local.put(local.of("Local", a.name), ToInt(a.value) / 10);
        }
        for (const DOMElement *c : ChildElements(e)) {
            const std::string n = NameOf(c);
            const bool periodic = n == "IntegrPer", frozen = n == "AutomFreeze";
            if (!periodic && !frozen && n != "ExtFreezeCmd")
                continue;
            const image::OriginField &flags = local.of(n);
            if (periodic) {
                local.orBits(flags, 0x08);
                local.put("Multiplier", 1);
                for (const Attribute &a : Attributes(c))
                    if (a.name == "Period") {
                        local.put(local.of(n, a.name), ToInt(a.value));
                        local.put("Multiplier", 1);
                    }
            } else if (frozen) {
                local.orBits(flags, 0x10);
                const image::OriginField &period = local.of(n, "Period");
                std::uint16_t resetPeriod = 0;
                for (const Attribute &a : Attributes(c)) {
                    if (a.name == "Period") {
                        local.put(period, ToInt(a.value));
                    } else if (a.name == "ResetPer") {
                        local.orBits(flags, 0x08);
                        resetPeriod = std::uint16_t(ToInt(a.value));
                    }
                }
                // The field keeps the reset period as a count of periods.
                if (const long long p = local.get(period); p != 0)
                    local.put(local.of(n, "ResetPer"), resetPeriod / p);
                else
                    Report("AutomFreeze with Period 0 on point " + std::to_string(index) +
                           ": its reset count is not computed");
            } else {
                local.orBits(flags, 0x80);
                for (const Attribute &a : Attributes(c)) {
                    if (a.name == "RestState" && a.value == "Close")
                        local.orBits(flags, 0x40);
                    else if (a.name == "MinPulseDur")
                        local.put(local.of(n, a.name), ToInt(a.value) / 50);
                    else if (a.name == "WithReset" && a.value == "true")
                        local.orBits(flags, 0x20);
                }
            }
        }
        ch.put(local, "Local");
    }
    return 1;
}

int readProtectionEquipment(const DOMElement *point, RecordBytes r, std::int32_t index)
{
    readHead(point, r, index, *OlderRecordLayoutOf(27), 27, 27, kDataSets);
    return 1;
}

template <std::uint8_t Code> int readMeasureFloat(const DOMElement *point, RecordBytes r, std::int32_t index)
{
    readHead(point, r, index, *OlderRecordLayoutOf(Code), 28, 29, 0);
    return 1;
}

} // namespace

TableReader CommandReaderOf(std::uint8_t code);

TableReader KindReaderOf(std::uint8_t code)
{
    switch (code) {
    case 1: return readSinglePoint<1>;
    case 7: return readSinglePoint<7>;
    case 2: return readDoublePoint<2>;
    case 8: return readDoublePoint<8>;
    case 3: return readMeasureValue<3>;
    case 9: return readMeasureValue<9>;
    case 5: return readBitstring<5>;
    case 11: return readBitstring<11>;
    case 4: return readStepPosition<4>;
    case 10: return readStepPosition<10>;
    case 6: return readIntegratedTotal<6>;
    case 12: return readIntegratedTotal<12>;
    case 27: return readProtectionEquipment;
    case 28: return readMeasureFloat<28>;
    case 29: return readMeasureFloat<29>;
    default: return CommandReaderOf(code);
    }
}

} // namespace treebridge
