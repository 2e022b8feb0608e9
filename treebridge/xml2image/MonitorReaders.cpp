// Monitor points: the head every record shares (index, description, source code, remote and
// serial addressing, treatments per centre, data sets) and each kind's local fields.
#include "treebridge/xml2image/PointReaders.h"

#include "treebridge/xml2image/CConvContext.h"
#include "treebridge/xml2image/CardLookup.h"

#include "platform/bytes/ByteOrder.h"

#include <bit>
#include <cmath>
#include <limits>
#include <string>

namespace treebridge {

std::int64_t TruncToward0(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= 9.2e18)
        return std::numeric_limits<std::int64_t>::max();
    if (v <= -9.2e18)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(v);
}

void PointChannel::read(const Attribute &a)
{
    ReadChannelAttribute(a.name, a.value, pin, cardId, connector);
}

void PointChannel::put(RecordBytes r, std::size_t cardAt, std::size_t channelAt) const
{
    const int ch = cardId < 0 ? -1 : PinToChannel(connector, pin, cardId);
    Put16(r, channelAt, ch < 0 ? 0xFFFFu : std::uint32_t(ch));
    Put16(r, cardAt, KnownCardPosition(cardId));
}

namespace {

constexpr std::uint8_t kSerialCode = 23, kRemoteCode = 24, kAutomationCode = 30;

std::uint32_t low(std::int64_t v)
{
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(v));
}

// 0..100 (or the given input range) onto an integer range, truncated.
std::int64_t scaled(double x, float inLow, float inHigh, int outLow, int outHigh)
{
    float out = 0;
    ScaleLinear(inLow, inHigh, outLow, outHigh, float(x), out);
    return TruncToward0(out);
}
std::int64_t percentToByte(double x) { return scaled(x, 0, 100, -128, 127); }
std::int64_t percentToWord(double x) { return scaled(x, 0, 100, 0, 65535); }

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
    Put32(r, 0, std::uint32_t(index));
    Put8(r, l.always1(), 1);
    const std::size_t src = l.source(), blk = l.block(), fl = l.flags;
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
            PutText(r, l.description(), 36, a.value);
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
                    Or8(r, fl + 2, kSpontBit[centre - 1]);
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
            Put8(r, fl + 1, r[fl]);
        } else if (name == "Remote") {
            Put8(r, src, kRemoteCode);
            for (const Attribute &a : Attributes(child)) {
                if (a.name == "RemotePointID")
                    Put32(r, blk + 4, std::uint32_t(ToInt(a.value)));
                else if (a.name == "RemoteIPAddress")
                    PutBytes(r, blk, ToIpv4(a.value));
            }
        } else if (name == "Automation") {
            Put8(r, src, kAutomationCode);
        } else if (name == "Serial") {
            Put8(r, src, kSerialCode);
            int cardId = -1;
            std::uint8_t kind = 0;
            for (const Attribute &a : Attributes(child)) {
                if (a.name == "CardID") cardId = ToInt(a.value);
                else if (a.name == "LineID") Put16(r, blk + 3, std::uint32_t(ToInt(a.value)));
                else if (a.name == "LinkAddress") Put16(r, blk + 5, std::uint32_t(ToInt(a.value)));
                else if (a.name == "RemoteID") Put16(r, blk + 7, std::uint32_t(ToInt(a.value)));
                else if (a.name == "xsi:type") kind = alarmKind(a.value);
            }
            Put8(r, blk + 2, kind);
            Put16(r, blk, KnownCardPosition(cardId));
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
        const auto le16 = [&e](std::size_t at) {
            return std::uint32_t(platform::u16FromBytes(e[at + 1], e[at]));
        };
        Put8(r, l.datasets + c, e[8]);
        Put16(r, l.datasets + 3 + 2 * c, le16(13));
        Put16(r, l.datasets + 9 + 2 * c, le16(9));
    }
}

namespace {

using dbpush::older::OlderRecordLayoutOf;

// What a kind's reader takes of the head besides the record's shared fields.
enum HeadParts : unsigned { kDataSets = 1, kFreesAutomIndex = 2 };

// The head every record shares, read into r for the layout of kind code; with the centres'
// data sets, and the point's automation index offered to the commands' ending points, where
// parts says so.
MonitorHead readHead(const DOMElement *point, RecordBytes r, std::int32_t index,
                     std::uint8_t code, std::uint8_t timeTagCode, std::uint8_t plainCode,
                     unsigned parts)
{
    const Layout &l = *OlderRecordLayoutOf(code);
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

// The criterion of a moving-device, trigger or error element's children into flags at
// flagsAt and the pulse or idle time at timeAt.
void readCriterion(const DOMElement *e, RecordBytes r, std::size_t flagsAt, std::size_t timeAt,
                   const char *stateName, bool withTimeOut)
{
    for (const DOMElement *c : ChildElements(e)) {
        const std::string n = NameOf(c);
        const bool pulse = n == "Pulse";
        if (n == stateName || pulse) {
            Or8(r, flagsAt, pulse ? 0xA0 : 0x20);
            for (const Attribute &a : Attributes(c)) {
                if (a.name == "RestState" && a.value == "Close")
                    Or8(r, flagsAt, 0x40);
                else if (pulse && a.name == "MinPulseDuration")
                    Put8(r, timeAt, std::uint32_t(ToInt(a.value) / 50));
            }
        } else if (withTimeOut && n == "TimeOut") {
            for (const Attribute &a : Attributes(c))
                if (a.name == "IdleTime")
                    Put8(r, timeAt, std::uint32_t(ToInt(a.value) / 50));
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

void readDiag(const DOMElement *e, RecordBytes r, PointChannel &ch)
{
    Put8(r, 42, 25);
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
                    Put8(r, 42, kSerialCode);
                    Put16(r, 43, KnownCardPosition(ch.cardId) + std::uint32_t(d.position));
                } else {
                    Put8(r, 45, std::uint32_t(d.code));
                    if (d.position)
                        Put16(r, 43, std::uint32_t(d.position));
                }
            }
        }
    }
    if (r[43] == 0 && r[44] == 0)
        Put16(r, 43, KnownCardPosition(ch.cardId));
}

template <std::uint8_t Code> int readSinglePoint(const DOMElement *point, RecordBytes r, std::int32_t index)
{
    readHead(point, r, index, Code, 9, 1, kDataSets | kFreesAutomIndex);
    PointChannel ch;
    for (const DOMElement *e : ChildElements(point)) {
        const std::string name = NameOf(e);
        if (name == "Local") {
            for (const Attribute &a : Attributes(e)) {
                ch.read(a);
                if (a.name == "RestState" && a.value == "Close")
                    Put8(r, 47, 1);
                else if (a.name == "BumplessFilter")
                    Put8(r, 48, std::uint32_t(ToInt(a.value) / 10));
            }
            for (const DOMElement *o : ChildElements(e)) {
                if (NameOf(o) != "OscSuppr")
                    continue;
                for (const Attribute &a : Attributes(o)) {
                    if (a.name == "StableStateDur")
                        Put16(r, 49, low(std::int64_t(ToInt(a.value)) * 20));
                    else if (a.name == "NumbOfVar")
                        Put8(r, 51, std::uint32_t(ToInt(a.value)));
                }
            }
            ch.put(r, 43, 45);
        } else if (name == "ForRce") {
            Put8(r, 42, 35);
            for (const Attribute &a : Attributes(e)) {
                ch.read(a);
                if (a.name == "RestState" && a.value == "Close") Put8(r, 47, 1);
                else if (a.name == "BumplessFilter") Put8(r, 48, std::uint32_t(ToInt(a.value) / 10));
                else if (a.name == "TransFilter") Put16(r, 49, std::uint32_t(ToInt(a.value) / 10));
                else if (a.name == "Priority" && a.value == "1") Or8(r, 55, 0x10);
                else if (a.name == "Priority" && a.value == "2") Or8(r, 55, 0x20);
                else if (a.name == "TriggerOpen" && a.value == "true") Or8(r, 55, 0x0A);
                else if (a.name == "TriggerClosed" && a.value == "true") Or8(r, 55, 0x06);
            }
            ch.put(r, 43, 45);
        } else if (name == "Diag") {
            readDiag(e, r, ch);
        } else if (name == "Mirror") {
            Put8(r, 42, kAutomationCode);
            for (const Attribute &a : Attributes(e))
                ch.read(a);
        }
    }
    return 1;
}

template <std::uint8_t Code> int readDoublePoint(const DOMElement *point, RecordBytes r, std::int32_t index)
{
    readHead(point, r, index, Code, 10, 2, kDataSets | kFreesAutomIndex);
    PointChannel ch;
    for (const DOMElement *e : ChildElements(point)) {
        if (NameOf(e) != "Local")
            continue;
        for (const Attribute &a : Attributes(e)) {
            ch.read(a);
            if (a.name == "BumplessFilter") Put8(r, 49, std::uint32_t(ToInt(a.value) / 10));
            else if (a.name == "RestState1" && a.value == "Close") Put8(r, 47, 1);
            else if (a.name == "RestState2" && a.value == "Close") Put8(r, 48, 1);
            else if (a.name == "TransSupFilt") Put16(r, 50, low(TruncToward0(ToDouble(a.value) * 20.0)));
            else if (a.name == "Contributor" && a.value == "0") {
                if (r[42] == 2) Put8(r, 42, 31);
                else if (r[42] == 10) Put8(r, 42, 32);
            }
        }
        ch.put(r, 43, 45);
    }
    return 1;
}

// Event bytes of a local measured value: A/B/C event generation, local log and print.
void readMeasureEvent(RecordBytes r, const Attribute &a)
{
    const std::string &v = a.value;
    int c = -1;
    if (a.name == "EventGenCentA") c = 0;
    else if (a.name == "EventGenCentB") c = 1;
    else if (a.name == "EventGenCentC") c = 2;
    if (c >= 0) {
        const std::uint8_t centre = kCentreBit[c], both = centre | kEventBit[c];
        if (v == "Center") Or8(r, 83, centre);
        else if (v == "Alarm") Or8(r, 83, both);
        else if (v == "BackToNormal") Or8(r, 84, both);
        else if (v == "Both") { Or8(r, 83, both); Or8(r, 84, both); }
        return;
    }
    std::uint8_t bit = 0;
    if (a.name == "LocalLog") bit = 0x40;
    else if (a.name == "LocalPrint") bit = 0x80;
    if (!bit)
        return;
    if (v == "Alarm") Or8(r, 84, bit);
    else if (v == "BackToNormal") Or8(r, 83, bit);
    else if (v == "Both") { Or8(r, 83, bit); Or8(r, 84, bit); }
}

// Digital offsets first, analog second.
void readMeasureLimit(RecordBytes r, const Attribute &a, bool digital)
{
    readMeasureEvent(r, a);
    const std::size_t enable = digital ? 53 : 49, thresholds = digital ? 54 : 50;
    const double x = ToDouble(a.value);
    if (a.name == "GruppoSogliaH") Put8(r, 64, std::uint32_t(ToInt(a.value)));
    else if (a.name == "GruppoSogliaL") Put8(r, 65, std::uint32_t(ToInt(a.value)));
    else if (a.name == "GruppoDataRed") Put8(r, 66, std::uint32_t(ToInt(a.value)));
    else if (a.name == "AlarmFilter") Put16(r, digital ? 60 : 55, low(scaled(x, 0.1f, 255, 0, 25500)));
    else if (a.name == "DataRed") Put16(r, digital ? 62 : 59, low(percentToWord(x)));
    else {
        static const char *const kThresholds[] = {"SogliaHH", "SogliaH", "SogliaL", "SogliaLL"};
        for (std::size_t i = 0; i < 4; ++i)
            if (a.name == kThresholds[i]) {
                Or8(r, enable, std::uint8_t(0x80 >> i));
                Put8(r, thresholds + i, low(percentToByte(x)) & 0xFF);
            }
    }
}

void readCoding(const DOMElement *c, RecordBytes r, std::size_t codingAt, std::uint8_t code,
                const char *countName)
{
    Put8(r, codingAt, code);
    for (const Attribute &a : Attributes(c))
        if (a.name == countName)
            Put8(r, codingAt + 1, std::uint32_t(ToInt(a.value)));
}

template <std::uint8_t Code> int readMeasureValue(const DOMElement *point, RecordBytes r, std::int32_t index)
{
    readHead(point, r, index, Code, 1, 0, kDataSets | kFreesAutomIndex);
    for (std::size_t c = 0; c < 3; ++c)
        if (platform::u16beAt(r, 90 + 2 * c) % 3 == 0)
            Or8(r, 86, std::uint8_t(1u << c));
    float upper = 0, lower = 0;
    for (const Attribute &a : Attributes(point)) {
        if (a.name == "Scaled" && a.value == "true") Or8(r, 86, 0x20);
        else if (a.name == "Bipolar" && a.value == "false") Or8(r, 86, 0x80);
        else if (a.name == "TechUnitDescr") PutText(r, 67, 6, a.value);
        else if (a.name == "FsSup") upper = float(ToDouble(a.value));
        else if (a.name == "FsInf") lower = float(ToDouble(a.value));
        else if (a.name == "NumCifreInt") Put8(r, 81, std::uint32_t(ToInt(a.value)));
        else if (a.name == "NumCifreDec") Put8(r, 82, std::uint32_t(ToInt(a.value)));
    }
    if ((r[86] & 0xA0) == 0xA0)
        lower = MirrorValue(lower, upper);
    Put32(r, 73, std::bit_cast<std::uint32_t>(upper));
    Put32(r, 77, std::bit_cast<std::uint32_t>(lower));
    PointChannel ch;
    for (const DOMElement *e : ChildElements(point)) {
        const std::string name = NameOf(e);
        const bool digital = name == "Digital";
        if (!digital && name != "Analog")
            continue;
        for (std::size_t at = 83; at <= 85; ++at)
            Put8(r, at, 0);
        const bool tt = r[42] != 0;
        Put8(r, 42, digital ? (tt ? 12 : 4) : (tt ? 11 : 3));
        for (const Attribute &a : Attributes(e)) {
            readMeasureLimit(r, a, digital);
            ch.read(a);
            if (a.name == "Isteresi") {
                if (digital)
                    Put16(r, 58, low(percentToByte(ToDouble(a.value))));
                else
                    Put8(r, 54, low(percentToByte(ToDouble(a.value) / 10.0)) & 0xFF);
            } else if (digital && a.name == "OneInputState") {
                if (a.value == "Close")
                    Put8(r, 52, 1);
            } else if (digital && a.name == "BumplessFilter") {
                Put8(r, 49, std::uint32_t(ToInt(a.value) / 10));
            } else if (!digital && a.name == "FondoScala") {
                Put16(r, 47, inputRangeCode(a.value, platform::u16beAt(r, 47)));
            } else if (!digital && a.name == "SupZeroVal") {
                Put16(r, 57, low(percentToWord(ToDouble(a.value))));
            }
        }
        if (digital)
            for (const DOMElement *c : ChildElements(e)) {
                const std::string n = NameOf(c);
                if (n == "BCD") readCoding(c, r, 47, 0, "NumDigits");
                else if (n == "Gray") readCoding(c, r, 47, 1, "NumBits");
                else if (n == "Binary") readCoding(c, r, 47, 2, "NumBits");
                else if (n == "MovingDevCrit") readCriterion(c, r, 50, 51, "State", true);
            }
        ch.put(r, 43, 45);
    }
    return 1;
}

template <std::uint8_t Code> int readBitstring(const DOMElement *point, RecordBytes r, std::int32_t index)
{
    readHead(point, r, index, Code, 15, 7, kDataSets);
    if (!fromRemoteOrSerial(r, *OlderRecordLayoutOf(Code))) {
        Put8(r, 48, 1);
        Put8(r, 50, 1);
    }
    PointChannel ch;
    for (const DOMElement *e : ChildElements(point)) {
        if (NameOf(e) != "Local")
            continue;
        for (const Attribute &a : Attributes(e)) {
            ch.read(a);
            if (a.name == "NumBits") Put8(r, 45, std::uint32_t(ToInt(a.value)));
            else if (a.name == "OneInputState" && a.value == "Close") Put8(r, 51, 1);
            else if (a.name == "BumplessFilter") Put8(r, 48, std::uint32_t(ToInt(a.value) / 10));
        }
        for (const DOMElement *c : ChildElements(e))
            if (NameOf(c) == "TriggerCriterion")
                readCriterion(c, r, 49, 50, "Edge", true);
        ch.put(r, 43, 46);
    }
    return 1;
}

template <std::uint8_t Code> int readStepPosition(const DOMElement *point, RecordBytes r, std::int32_t index)
{
    readHead(point, r, index, Code, 1, 0, kDataSets | kFreesAutomIndex);
    PointChannel ch;
    for (const DOMElement *e : ChildElements(point)) {
        const std::string name = NameOf(e);
        if (name == "Analog") {
            Put8(r, 42, r[42] != 0 ? 13 : 5);
            for (const Attribute &a : Attributes(e)) {
                ch.read(a);
                if (a.name == "FondoScala")
                    Put16(r, 47, inputRangeCode(a.value, platform::u16beAt(r, 47)));
                else if (a.name == "SupZeroVal")
                    Put16(r, 49, low(percentToWord(ToDouble(a.value))));
                else if (a.name == "MaxCountRange")
                    Put16(r, 51, std::uint32_t(ToInt(a.value)));
            }
            ch.put(r, 43, 45);
        } else if (name == "Digital") {
            Put8(r, 42, r[42] != 0 ? 14 : 6);
            for (const Attribute &a : Attributes(e)) {
                ch.read(a);
                if (a.name == "OneInputState") {
                    if (a.value == "Close")
                        Put8(r, 53, 1);
                } else if (a.name == "BumplessFilter") {
                    Put8(r, 49, std::uint32_t(ToInt(a.value) / 10));
                }
            }
            for (const DOMElement *c : ChildElements(e)) {
                const std::string n = NameOf(c);
                if (n == "BCD") readCoding(c, r, 47, 0, "NumDigits");
                else if (n == "OneOfN") readCoding(c, r, 47, 3, "NumBits");
                else if (n == "Binary") readCoding(c, r, 47, 2, "NumBits");
                else if (n == "MovingDeviceCriterion") {
                    Or8(r, 50, 0x80);
                    readCriterion(c, r, 51, 52, "State", true);
                } else if (n == "ErrorCriterion") {
                    readCriterion(c, r, 51, 52, "State", false);
                }
            }
            ch.put(r, 43, 45);
        }
    }
    return 1;
}

template <std::uint8_t Code> int readIntegratedTotal(const DOMElement *point, RecordBytes r, std::int32_t index)
{
    readHead(point, r, index, Code, 16, 8, 0);
    Put16(r, 52, 1);
    Put16(r, 54, 1);
    PointChannel ch;
    for (const DOMElement *e : ChildElements(point)) {
        if (NameOf(e) != "Local")
            continue;
        for (const Attribute &a : Attributes(e)) {
            ch.read(a);
            if (a.name == "BumplessFilter")
                Put8(r, 56, std::uint32_t(ToInt(a.value) / 10));
        }
        for (const DOMElement *c : ChildElements(e)) {
            const std::string n = NameOf(c);
            if (n == "IntegrPer") {
                Or8(r, 47, 0x08);
                Put16(r, 50, 1);
                for (const Attribute &a : Attributes(c))
                    if (a.name == "Period") {
                        Put8(r, 49, std::uint32_t(ToInt(a.value)));
                        Put16(r, 50, 1);
                    }
            } else if (n == "AutomFreeze") {
                Or8(r, 47, 0x10);
                std::uint16_t resetPeriod = 0;
                for (const Attribute &a : Attributes(c)) {
                    if (a.name == "Period") {
                        Put8(r, 49, std::uint32_t(ToInt(a.value)));
                    } else if (a.name == "ResetPer") {
                        Or8(r, 47, 0x08);
                        resetPeriod = std::uint16_t(ToInt(a.value));
                    }
                }
                if (r[49] != 0)
                    Put16(r, 50, resetPeriod / r[49]);
                else
                    Report("AutomFreeze with Period 0 on point " + std::to_string(index) +
                           ": its reset count is not computed");
            } else if (n == "ExtFreezeCmd") {
                Or8(r, 47, 0x80);
                for (const Attribute &a : Attributes(c)) {
                    if (a.name == "RestState" && a.value == "Close") Or8(r, 47, 0x40);
                    else if (a.name == "MinPulseDur") Put8(r, 48, std::uint32_t(ToInt(a.value) / 50));
                    else if (a.name == "WithReset" && a.value == "true") Or8(r, 47, 0x20);
                }
            }
        }
        ch.put(r, 43, 45);
    }
    return 1;
}

int readProtectionEquipment(const DOMElement *point, RecordBytes r, std::int32_t index)
{
    readHead(point, r, index, 27, 27, 27, kDataSets);
    return 1;
}

template <std::uint8_t Code> int readMeasureFloat(const DOMElement *point, RecordBytes r, std::int32_t index)
{
    readHead(point, r, index, Code, 28, 29, 0);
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
