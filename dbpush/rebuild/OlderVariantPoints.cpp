#include "dbpush/rebuild/OlderVariantPoints.h"

#include "dbpush/compiler/CASDUU.h"
#include "dbpush/compiler/PointIndexRegistry.h"
#include "dbpush/points/CommandRecordFields.h"
#include "dbpush/points/RecordArrays.h"
#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "plant/PointKinds.h"
#include "platform/core/Error.h"

#include <algorithm>
#include <map>
#include <string>

namespace dbpush {


namespace {

using platform::ByteReader;
using Record = std::span<const std::uint8_t>;

// The older directory's tables, from the catalogue: each monitor kind's tables in turn, then
// the commands' plain tables, their time-tagged tables by code, and last the set points'
// variants.
std::vector<TableKind> olderKinds()
{
    std::vector<TableKind> monitor, plain, timeTagged, variants;
    for (const plant::PointKind &k : plant::kPointKinds) {
        for (std::size_t i = 0; i < std::size(k.older) && k.older[i].code != 0; ++i) {
            const TableKind t{k.older[i].code, k.older[i].recordSize};
            if (k.direction == plant::Direction::Monitor)
                monitor.push_back(t);
            else if (i == 0)
                plain.push_back(t);
            else if (k.second == plant::SecondTable::TimeTagged)
                timeTagged.push_back(t);
            else
                variants.push_back(t);
        }
    }
    std::sort(timeTagged.begin(), timeTagged.end(),
              [](const TableKind &a, const TableKind &b) { return a.typeCode < b.typeCode; });
    for (const auto *part : {&plain, &timeTagged, &variants})
        monitor.insert(monitor.end(), part->begin(), part->end());
    return monitor;
}

void expectSize(Record record, std::size_t size, const char *kind)
{
    if (record.size() != size)
        throw platform::FormatError(0, kind,
                                    "a record of " + std::to_string(record.size()) +
                                        " bytes; the older image writes " + std::to_string(size));
}

// The description field is 36 bytes; the current read keeps 35 characters of it.
std::string description(ByteReader &in)
{
    std::string text = in.fixedText(PointRecordHead::kDescriptionWidth - 1, "Descrizione");
    in.skip(1, "Descrizione");
    return text;
}

// The older one-byte flags become the low bytes of the current treatment words.
std::array<std::uint8_t, 12> treatmentWords(std::uint8_t w0, std::uint8_t w1, std::uint8_t w2)
{
    std::array<std::uint8_t, 12> t{};
    t[3] = w0;
    t[7] = w1;
    t[11] = w2;
    return t;
}

std::array<std::uint8_t, 12> monitorTreatment(ByteReader &in)
{
    const std::uint8_t centres = in.u8("CentreFlags"), copy = in.u8("CentreFlagsCopy");
    return treatmentWords(centres, copy, in.u8("SpontFlags"));
}

// Commands carry the centre, print and log bits in their first word only; the older second
// copy has no place in the current record.
std::array<std::uint8_t, 12> commandTreatment(ByteReader &in)
{
    const std::uint8_t centres = in.u8("CentreFlags");
    in.skip(2, "CentreFlagsCopy");
    return treatmentWords(centres, 0, 0);
}

PointRecordHead monitorHead(ByteReader &in, std::size_t specificWidth)
{
    PointRecordHead h;
    h.pointNumber = in.u32be("PointNumber");
    h.group = in.u8("Gruppo");
    h.cell = in.u8("IndiceCella");
    h.description = description(in);
    h.origin = in.u8("Origin");
    h.specific = in.bytes(specificWidth, "OriginFields");
    h.treatment = monitorTreatment(in);
    return h;
}

// The older image counts pulse and set-point durations in hundredths of a second; the
// current records count pulses in tenths and the raise/lower duration in 50 ms steps.
// Copied as they stand, a rebuilt plant's pulses would last ten times too long.
void rescaleDuration(std::vector<std::uint8_t> &specific, std::size_t at, unsigned divisor)
{
    ByteReader in(std::span<const std::uint8_t>(specific).subspan(at, 2));
    const unsigned hundredths = in.u16be("PulseDuration");
    platform::ByteWriter out;
    out.u16be(static_cast<std::uint16_t>(hundredths / divisor));
    std::copy(out.data().begin(), out.data().end(), specific.begin() + std::ptrdiff_t(at));
}

CommandRecordHead commandHead(ByteReader &in, std::size_t specificWidth)
{
    CommandRecordHead h;
    h.pointNumber = in.u32be("PointNumber");
    h.cell = in.u8("IndiceCella");
    h.description = description(in);
    h.origin = in.u8("Origin");
    h.specific = in.bytes(specificWidth, "OriginFields");
    h.treatment = commandTreatment(in);
    return h;
}

// Priorities, dataset keys and scan times of centres A-C; centres D-H have none.
template <class R> void readCentreDatasets(ByteReader &in, R &r)
{
    for (std::size_t c = 0; c < 3; ++c)
        r.datasetPriority[c] = in.u8("DatasetPriority");
    for (std::size_t c = 0; c < 3; ++c)
        r.datasetId[c] = in.u16be("DatasetId");
    for (std::size_t c = 0; c < 3; ++c)
        r.datasetTime[c] = in.u16be("DatasetTime");
}

// Time-tag intervals of centres A-C.
void readValidity(ByteReader &in, std::array<std::uint16_t, 8> &validity)
{
    for (std::size_t c = 0; c < 3; ++c)
        validity[c] = in.u16be("Validity");
}

LayoutPointRecord readLayoutRecord(Record record, std::size_t size, std::size_t specificWidth,
                                   bool datasets, const char *kind)
{
    expectSize(record, size, kind);
    ByteReader in(record);
    LayoutPointRecord r;
    r.head = monitorHead(in, specificWidth);
    if (datasets)
        readCentreDatasets(in, r);
    ReadEquations(in, r.equations);
    in.expectEnd(kind);
    return r;
}

EndingBlock readEnding(ByteReader &in, const char *field)
{
    return EndingBlock::read(in, field);
}

} // namespace

std::span<const TableKind> OlderPointTableKinds()
{
    static const std::vector<TableKind> kinds = olderKinds();
    return kinds;
}

SinglePointRecord ReadOlderSinglePoint(Record record)
{
    expectSize(record, 91, "older single point");
    ByteReader in(record);
    SinglePointRecord r;
    r.head = monitorHead(in, 9);
    r.rceFlags = in.u8("RceFlags");
    readCentreDatasets(in, r);
    ReadEquations(in, r.equations);
    in.expectEnd("older single point");
    return r;
}

DoublePointRecord ReadOlderDoublePoint(Record record)
{
    expectSize(record, 90, "older double point");
    ByteReader in(record);
    DoublePointRecord r;
    r.head = monitorHead(in, 9);
    readCentreDatasets(in, r);
    ReadEquations(in, r.equations);
    in.expectEnd("older double point");
    return r;
}

MeasuredValueRecord ReadOlderMeasuredValue(Record record)
{
    expectSize(record, 125, "older measured value");
    ByteReader in(record);
    MeasuredValueRecord r;
    r.pointNumber = in.u32be("PointNumber");
    r.group = in.u8("Gruppo");
    r.cell = in.u8("IndiceCella");
    r.description = description(in);
    r.origin = in.u8("Origin");
    // The acquisition bytes and the three threshold groups, as the current record holds them.
    r.specific = in.bytes(24, "OriginFields");
    r.unit = in.fixedText(5, "DescrUnitTecno");
    in.skip(1, "DescrUnitTecno");
    r.upper = in.f32be("FondoScalaSupUnitTecno");
    r.lower = in.f32be("FondoScalaInfUnitTecno");
    r.digitsBefore = in.u8("CifreDaStamparePrima");
    r.digitsAfter = in.u8("CifreDaStampareDopo");
    r.treatment = monitorTreatment(in);
    // Centres A-C without a buffered dataset keep their bits; "scaled" and "unipolar" (its
    // lower end mirrored, as the current normalized flag means) move up to the current bits.
    const std::uint8_t flags = in.u8("MeasureFlags");
    r.measureFlags = flags & 0x07u;
    if (flags & 0x20)
        r.measureFlags |= MeasuredValueRecord::kScaled;
    if (flags & 0x80)
        r.measureFlags |= MeasuredValueRecord::kNormalized;
    readCentreDatasets(in, r);
    in.skip(3, "Spare");
    ReadEquations(in, r.equations);
    in.expectEnd("older measured value");
    return r;
}

LayoutPointRecord ReadOlderBitString(Record record)
{
    return readLayoutRecord(record, 90, kBitStringLayout.specificWidth, true,
                            "older bitstring");
}

LayoutPointRecord ReadOlderStepPosition(Record record)
{
    return readLayoutRecord(record, 92, kStepPositionLayout.specificWidth, true,
                            "older step position");
}

LayoutPointRecord ReadOlderIntegratedTotal(Record record)
{
    return readLayoutRecord(record, 80, kIntegratedTotalLayout.specificWidth, false,
                            "older integrated total");
}

Iec103PointRecord ReadOlderIec103Point(Record record)
{
    if (record.size() != 89 && record.size() != 54)
        throw platform::FormatError(0, "older IEC 103 point",
                                    "a record of " + std::to_string(record.size()) +
                                        " bytes; the older image writes 89 or 54");
    ByteReader in(record);
    Iec103PointRecord r;
    r.pointNumber = in.u32be("PointNumber");
    r.cell = in.u8("IndiceCella");
    r.description = description(in);
    r.origin = in.u8("Origin");
    r.cardPosition = in.u16be("CardPosition");
    r.lineKind = in.u8("LineKind");
    r.lineId = in.u16be("ID_LINEA");
    in.skip(2, "LinkAddress"); // the current record keeps no link address
    r.slaveAddress = in.u16be("SLAVE_ADDR");
    r.treatment = monitorTreatment(in);
    if (record.size() == 54) {
        // The time-tagged floating value carries neither datasets nor equations.
        r.equations.fill(0xFFFF);
    } else {
        readCentreDatasets(in, r);
        ReadEquations(in, r.equations);
    }
    in.expectEnd("older IEC 103 point");
    return r;
}

SingleCommandRecord ReadOlderSingleCommand(Record record, bool wtt)
{
    expectSize(record, wtt ? 92 : 86, "older single command");
    ByteReader in(record);
    SingleCommandRecord r;
    r.head = commandHead(in, SingleCommandRecord::kSpecificWidth);
    if (r.head.origin == 17) { // contacts: short pulse at 47, long at 49
        rescaleDuration(r.head.specific, 5, 10);
        rescaleDuration(r.head.specific, 7, 10);
    }
    r.zone = in.u32be("Zona");
    r.ending = readEnding(in, "Ending");
    r.modalita = in.u8("Modalita");
    if (wtt)
        readValidity(in, r.validity);
    ReadWords(in, r.equations, "Equations");
    in.expectEnd("older single command");
    return r;
}

DoubleCommandRecord ReadOlderDoubleCommand(Record record, bool wtt)
{
    expectSize(record, wtt ? 97 : 91, "older double command");
    ByteReader in(record);
    DoubleCommandRecord r;
    r.head = commandHead(in, DoubleCommandRecord::kSpecificWidth);
    if (r.head.origin == 18 || r.head.origin == 19) { // short pulse at 46, long at 48
        rescaleDuration(r.head.specific, 4, 10);
        rescaleDuration(r.head.specific, 6, 10);
    }
    r.zone = in.u32be("Zona");
    r.on = readEnding(in, "EndingOn");
    r.off = readEnding(in, "EndingOff");
    r.modalita = in.u8("Modalita");
    if (wtt)
        readValidity(in, r.validity);
    ReadWords(in, r.equations, "Equations");
    in.expectEnd("older double command");
    return r;
}

SetPointRecord ReadOlderSetPoint(Record record, std::uint8_t kind)
{
    const bool scaled = kind != 16;
    expectSize(record, scaled ? 93 : 85, "older set point");
    ByteReader in(record);
    SetPointRecord r;
    r.head = commandHead(in, SetPointRecord::kSpecificWidth);
    // A floating set point without a source element carries its table code as its origin,
    // which the current codes read as a diagnostic point; it is a set point of no source.
    if (kind == 25 && r.head.origin == 25)
        r.head.origin = 0;
    if (r.head.origin == 20) // raise/lower: its longest duration at 46
        rescaleDuration(r.head.specific, 4, 5);
    r.zone = in.u32be("Zona");
    r.modalita = in.u8("Modalita");
    if (scaled) {
        r.upperFullScale = in.f32be("FondoScalaSupUnitTecno");
        r.lowerFullScale = in.f32be("FondoScalaInfUnitTecno");
    }
    ReadWords(in, r.equations, "Equations");
    in.expectEnd("older set point");
    return r;
}

BitStringCommandRecord ReadOlderBitStringCommand(Record record, bool wtt)
{
    expectSize(record, wtt ? 81 : 75, "older bitstring command");
    ByteReader in(record);
    BitStringCommandRecord r;
    r.head = commandHead(in, BitStringCommandRecord::kSpecificWidth);
    r.modalita = in.u8("Modalita");
    if (wtt)
        in.skip(6, "Validity"); // the current record keeps no intervals for bitstrings
    ReadWords(in, r.equations, "Equations");
    in.expectEnd("older bitstring command");
    return r;
}

namespace {

struct Conversion
{
    std::uint8_t olderCode;
    std::uint8_t currentCode;
    std::uint16_t currentSize;
    std::vector<std::uint8_t> (*convert)(Record);
};

// clang-format off
const Conversion kConversions[] = {
    {1,  1,  SinglePointRecord::kSize,  [](Record r) { return ReadOlderSinglePoint(r).bytes(); }},
    {7,  7,  SinglePointRecord::kSize,  [](Record r) { return ReadOlderSinglePoint(r).bytes(); }},
    {2,  2,  DoublePointRecord::kSize,  [](Record r) { return ReadOlderDoublePoint(r).bytes(); }},
    {8,  8,  DoublePointRecord::kSize,  [](Record r) { return ReadOlderDoublePoint(r).bytes(); }},
    {3,  3,  MeasuredValueRecord::kSize, [](Record r) { return ReadOlderMeasuredValue(r).bytes(); }},
    {9,  9,  MeasuredValueRecord::kSize, [](Record r) { return ReadOlderMeasuredValue(r).bytes(); }},
    {5,  5,  std::uint16_t(kBitStringLayout.size()),
     [](Record r) { return ReadOlderBitString(r).bytes(kBitStringLayout); }},
    {11, 11, std::uint16_t(kBitStringLayout.size()),
     [](Record r) { return ReadOlderBitString(r).bytes(kBitStringLayout); }},
    {4,  4,  std::uint16_t(kStepPositionLayout.size()),
     [](Record r) { return ReadOlderStepPosition(r).bytes(kStepPositionLayout); }},
    {10, 10, std::uint16_t(kStepPositionLayout.size()),
     [](Record r) { return ReadOlderStepPosition(r).bytes(kStepPositionLayout); }},
    {6,  6,  std::uint16_t(kIntegratedTotalLayout.size()),
     [](Record r) { return ReadOlderIntegratedTotal(r).bytes(kIntegratedTotalLayout); }},
    {12, 12, std::uint16_t(kIntegratedTotalLayout.size()),
     [](Record r) { return ReadOlderIntegratedTotal(r).bytes(kIntegratedTotalLayout); }},
    {27, 27, Iec103PointRecord::kSize,  [](Record r) { return ReadOlderIec103Point(r).bytes(); }},
    {29, 29, Iec103PointRecord::kSize,  [](Record r) { return ReadOlderIec103Point(r).bytes(); }},
    {28, 29, Iec103PointRecord::kSize,  [](Record r) { return ReadOlderIec103Point(r).bytes(); }},
    {13, 13, SingleCommandRecord::kSize,
     [](Record r) { return ReadOlderSingleCommand(r, false).bytes(false); }},
    {21, 21, SingleCommandRecord::kSizeWtt,
     [](Record r) { return ReadOlderSingleCommand(r, true).bytes(true); }},
    {14, 14, DoubleCommandRecord::kSize,
     [](Record r) { return ReadOlderDoubleCommand(r, false).bytes(false); }},
    {22, 22, DoubleCommandRecord::kSizeWtt,
     [](Record r) { return ReadOlderDoubleCommand(r, true).bytes(true); }},
    {15, 15, DoubleCommandRecord::kSize,
     [](Record r) { return ReadOlderDoubleCommand(r, false).bytes(false); }},
    {23, 23, DoubleCommandRecord::kSizeWtt,
     [](Record r) { return ReadOlderDoubleCommand(r, true).bytes(true); }},
    {16, 16, SetPointRecord::kSize,     [](Record r) { return ReadOlderSetPoint(r, 16).bytes(false); }},
    {24, 24, SetPointRecord::kSizeScaled, [](Record r) { return ReadOlderSetPoint(r, 24).bytes(true); }},
    {25, 24, SetPointRecord::kSizeScaled, [](Record r) { return ReadOlderSetPoint(r, 25).bytes(true); }},
    {17, 17, BitStringCommandRecord::kSize,
     [](Record r) { return ReadOlderBitStringCommand(r, false).bytes(false); }},
    {26, 26, BitStringCommandRecord::kSizeWtt,
     [](Record r) { return ReadOlderBitStringCommand(r, true).bytes(true); }},
};
// clang-format on

const Conversion &conversionOf(std::uint8_t code)
{
    for (const Conversion &c : kConversions)
        if (c.olderCode == code)
            return c;
    throw platform::Error("no conversion for older table " + std::to_string(code));
}

// The restores write a command of a LAN peer nowhere (the plant's commands have no LAN
// source), nor an IEC 103 point that is not on a line.
void noteUnplaced(std::uint8_t code, Record record, std::vector<std::string> &notes)
{
    constexpr std::size_t kOrigin = 41, kLan = 24, kLine = 23;
    const bool iec103 = code == 27 || code == 28 || code == 29;
    const bool command = code >= 13 && code <= 26;
    const std::uint8_t origin = record[kOrigin];
    if (!(iec103 && origin != kLine) && !(command && origin == kLan))
        return;
    ByteReader in(record);
    const std::uint32_t number = in.u32be("PointNumber");
    notes.push_back("older table " + std::to_string(code) + ", point " + std::to_string(number) +
                    (command ? ": a command of a LAN peer has no place in the plant"
                             : ": a point of origin " + std::to_string(origin) +
                                   " of this kind has no place in the plant") +
                    "; it is not restored");
}

} // namespace

std::vector<ImageTableEntry> ReadOlderPointTables(ByteReader &in, std::size_t count,
                                                  PointIndexRegistry &registry,
                                                  std::vector<std::string> *notes)
{
    registry.ResetTypeSlots();
    const std::size_t at = in.offset();
    TableDirectory directory("older point table", OlderPointTableKinds());
    const std::vector<ImageTableEntry> older = directory.read(in, count);

    // Current tables by code, in the order their first older table came.
    std::vector<ImageTableEntry> tables;
    std::map<std::uint8_t, std::size_t> placeOf;
    for (const ImageTableEntry &e : older) {
        const Conversion &c = conversionOf(e.typeCode);
        auto [it, fresh] = placeOf.emplace(c.currentCode, tables.size());
        if (fresh)
            tables.push_back({c.currentCode, c.currentSize, 0, {}});
        ImageTableEntry &table = tables[it->second];
        if (std::size_t(table.count) + e.count > 0xFFFF)
            throw platform::FormatError(at, "older point table",
                                        "tables " + std::to_string(e.typeCode) +
                                            " and its companion hold more than 65535 records");
        for (std::size_t i = 0; i < e.count; ++i) {
            std::vector<std::uint8_t> bytes;
            try {
                bytes = c.convert(e.recordAt(i));
            } catch (const platform::FormatError &f) {
                throw platform::FormatError(at, "older point table " + std::to_string(e.typeCode),
                                            "record " + std::to_string(i + 1) + ": " + f.what());
            }
            table.records.insert(table.records.end(), bytes.begin(), bytes.end());
            if (notes)
                noteUnplaced(e.typeCode, e.recordAt(i), *notes);
        }
        table.count = static_cast<std::uint16_t>(table.count + e.count);
    }
    CASDUU::CheckRegistryCapacity(tables, at);
    for (const ImageTableEntry &t : tables)
        registry.ReserveTypeSlots(t.typeCode, t.count);
    return tables;
}

} // namespace dbpush
