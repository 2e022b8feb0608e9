#include "dbpush/rebuild/OlderVariantPoints.h"

#include "dbpush/rebuild/ImageReadBack.h"

#include "dbpush/compiler/CASDUU.h"
#include "dbpush/compiler/PointIndexRegistry.h"
#include "dbpush/compiler/PointOrigin.h"
#include "dbpush/points/CommandRecordFields.h"
#include "image/OlderRecordLayout.h"
#include "dbpush/points/RecordArrays.h"
#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "plant/PointKinds.h"
#include "platform/core/Error.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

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

} // namespace

std::span<const TableKind> OlderPointTableKinds()
{
    static const std::vector<TableKind> kinds = olderKinds();
    return kinds;
}

// The older layouts live beside the current ones, in each record's file.
SinglePointRecord ReadOlderSinglePoint(Record record)
{
    return SinglePointRecord::readOlder(record);
}

DoublePointRecord ReadOlderDoublePoint(Record record)
{
    return DoublePointRecord::readOlder(record);
}

MeasuredValueRecord ReadOlderMeasuredValue(Record record)
{
    return MeasuredValueRecord::readOlder(record);
}

LayoutPointRecord ReadOlderBitString(Record record)
{
    return LayoutPointRecord::readOlder(record, kBitStringLayout,
                                        image::older::OlderRecordSizeOf(5), "older bitstring");
}

LayoutPointRecord ReadOlderStepPosition(Record record)
{
    return LayoutPointRecord::readOlder(record, kStepPositionLayout,
                                        image::older::OlderRecordSizeOf(4), "older step position");
}

LayoutPointRecord ReadOlderIntegratedTotal(Record record)
{
    return LayoutPointRecord::readOlder(record, kIntegratedTotalLayout,
                                        image::older::OlderRecordSizeOf(6),
                                        "older integrated total");
}

Iec103PointRecord ReadOlderIec103Point(Record record)
{
    return Iec103PointRecord::readOlder(record);
}

SingleCommandRecord ReadOlderSingleCommand(Record record, bool wtt)
{
    return SingleCommandRecord::readOlder(record, wtt);
}

DoubleCommandRecord ReadOlderDoubleCommand(Record record, bool wtt)
{
    return DoubleCommandRecord::readOlder(record, wtt);
}

SetPointRecord ReadOlderSetPoint(Record record, std::uint8_t kind)
{
    return SetPointRecord::readOlder(record, kind);
}

BitStringCommandRecord ReadOlderBitStringCommand(Record record, bool wtt)
{
    return BitStringCommandRecord::readOlder(record, wtt);
}

namespace {

// An older table: its code, the current table it becomes, the origin code the XML library gives
// its point that has no source element (the time tag's code of its kind or the plain one), and
// whether its restore then books the point on its kind's card input or output at position 0.
struct Conversion
{
    std::uint8_t olderCode;
    std::uint8_t currentCode;
    std::uint8_t noSourceOrigin;
    bool onCardWithoutSource;
    std::uint16_t currentSize;
    std::vector<std::uint8_t> (*convert)(Record);
};

// clang-format off
const Conversion kConversions[] = {
    {1,  1,  1,  true,  SinglePointRecord::kSize,  [](Record r) { return ReadOlderSinglePoint(r).bytes(); }},
    {7,  7,  9,  true,  SinglePointRecord::kSize,  [](Record r) { return ReadOlderSinglePoint(r).bytes(); }},
    {2,  2,  2,  true,  DoublePointRecord::kSize,  [](Record r) { return ReadOlderDoublePoint(r).bytes(); }},
    {8,  8,  10, true,  DoublePointRecord::kSize,  [](Record r) { return ReadOlderDoublePoint(r).bytes(); }},
    {3,  3,  0,  false, MeasuredValueRecord::kSize, [](Record r) { return ReadOlderMeasuredValue(r).bytes(); }},
    {9,  9,  1,  false, MeasuredValueRecord::kSize, [](Record r) { return ReadOlderMeasuredValue(r).bytes(); }},
    {5,  5,  7,  true,  std::uint16_t(kBitStringLayout.size()),
     [](Record r) { return ReadOlderBitString(r).bytes(kBitStringLayout); }},
    {11, 11, 15, true,  std::uint16_t(kBitStringLayout.size()),
     [](Record r) { return ReadOlderBitString(r).bytes(kBitStringLayout); }},
    {4,  4,  0,  false, std::uint16_t(kStepPositionLayout.size()),
     [](Record r) { return ReadOlderStepPosition(r).bytes(kStepPositionLayout); }},
    {10, 10, 1,  false, std::uint16_t(kStepPositionLayout.size()),
     [](Record r) { return ReadOlderStepPosition(r).bytes(kStepPositionLayout); }},
    {6,  6,  8,  true,  std::uint16_t(kIntegratedTotalLayout.size()),
     [](Record r) { return ReadOlderIntegratedTotal(r).bytes(kIntegratedTotalLayout); }},
    {12, 12, 16, true,  std::uint16_t(kIntegratedTotalLayout.size()),
     [](Record r) { return ReadOlderIntegratedTotal(r).bytes(kIntegratedTotalLayout); }},
    {27, 27, 27, false, Iec103PointRecord::kSize,  [](Record r) { return ReadOlderIec103Point(r).bytes(); }},
    {29, 29, 29, false, Iec103PointRecord::kSize,  [](Record r) { return ReadOlderIec103Point(r).bytes(); }},
    {28, 29, 28, false, Iec103PointRecord::kSize,  [](Record r) { return ReadOlderIec103Point(r).bytes(); }},
    {13, 13, 17, true,  SingleCommandRecord::kSize,
     [](Record r) { return ReadOlderSingleCommand(r, false).bytes(false); }},
    {21, 21, 21, false, SingleCommandRecord::kSizeWtt,
     [](Record r) { return ReadOlderSingleCommand(r, true).bytes(true); }},
    {14, 14, 18, true,  DoubleCommandRecord::kSize,
     [](Record r) { return ReadOlderDoubleCommand(r, false).bytes(false); }},
    {22, 22, 22, false, DoubleCommandRecord::kSizeWtt,
     [](Record r) { return ReadOlderDoubleCommand(r, true).bytes(true); }},
    {15, 15, 19, true,  DoubleCommandRecord::kSize,
     [](Record r) { return ReadOlderDoubleCommand(r, false).bytes(false); }},
    {23, 23, 23, false, DoubleCommandRecord::kSizeWtt,
     [](Record r) { return ReadOlderDoubleCommand(r, true).bytes(true); }},
    {16, 16, 0,  false, SetPointRecord::kSize,     [](Record r) { return ReadOlderSetPoint(r, 16).bytes(false); }},
    {24, 24, 24, false, SetPointRecord::kSizeScaled, [](Record r) { return ReadOlderSetPoint(r, 24).bytes(true); }},
    {25, 24, 25, false, SetPointRecord::kSizeScaled, [](Record r) { return ReadOlderSetPoint(r, 25).bytes(true); }},
    {17, 17, 29, true,  BitStringCommandRecord::kSize,
     [](Record r) { return ReadOlderBitStringCommand(r, false).bytes(false); }},
    {26, 26, 29, true,  BitStringCommandRecord::kSizeWtt,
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

// A monitor record of the older layout A (single, double, measured value, bitstring, step
// position, integrated total) has a group byte before the description; the others do not.
bool layoutA(const plant::PointKind &kind)
{
    return kind.direction == plant::Direction::Monitor &&
           kind.code != plant::code::ProtectionEvent && kind.code != plant::code::MeasuredFloat;
}

// The point's number, its description and its origin code, as the older record holds them,
// and whether the source block after the origin is all zero.
struct OlderHead
{
    std::uint32_t number = 0;
    std::string description;
    std::uint8_t origin = 0;
    bool emptySource = false;
};

OlderHead headOf(const plant::PointKind &kind, Record record)
{
    constexpr std::size_t kSourceBlock = 9;
    const std::size_t description = layoutA(kind) ? 6 : 5;
    ByteReader in(record);
    OlderHead h;
    h.number = in.u32be("PointNumber");
    in.skip(description - 4, "head");
    h.description = in.fixedText(36, "Description");
    h.origin = in.u8("Origin");
    std::vector<std::uint8_t> block = in.bytes(kSourceBlock, "source block");
    // A bitstring without a remote or serial source gets 1 as its filter and pulse duration.
    if (kind.code == plant::code::BitString)
        block[5] = block[7] = 0;
    h.emptySource = std::all_of(block.begin(), block.end(), [](std::uint8_t b) { return b == 0; });
    return h;
}

// Several of the origins a point without a source element gets are also the code of a real
// source of another kind or of the same one (a LAN peer's 24, a line's 23, a card's 17), so an
// empty source block tells such a point apart. Without Wtt the origin is 0.
bool withoutSource(const Conversion &c, const OlderHead &h)
{
    return h.emptySource && (h.origin == c.noSourceOrigin || h.origin == 0);
}

// The plant has no table for a command of a LAN peer (its LAN tables are the monitor kinds'),
// for a protection event or a floating measure that is not on a line (the compile takes them
// from an IEC 103 relay's rows only), nor for a floating measure with time tag (the plant's
// floating measures have none): such a point is named, and the rebuild restores nothing.
void noteUnplaced(const Conversion &c, Record record, std::vector<UnplacedPoint> &notes,
                  std::vector<ImageLinePoint> *onLines, std::vector<UnplacedPoint> *onNoCard)
{
    constexpr std::uint8_t kLan = image::OriginCode(image::PointOrigin::Lan);
    constexpr std::uint8_t kLine = image::OriginCode(image::PointOrigin::Line);
    const plant::PointKind *kind = plant::FindPointKind(c.currentCode);
    if (!kind)
        return;
    const OlderHead h = headOf(*kind, record);
    const bool iec103 =
        kind->code == plant::code::ProtectionEvent || kind->code == plant::code::MeasuredFloat;
    const bool command = kind->direction == plant::Direction::Command;
    std::string why;
    if (withoutSource(c, h)) {
        why = "it has no source element: the image names no card, line, peer or automation for "
              "it, and the plant keeps no point without one";
        // Its restore books it on the card at position 0, channel 0, as the record reads (a
        // point of a card there with every field 0 reads the same); where no card is, the
        // build would leave it out unseen. Without Wtt the origin is 0, which no restore takes
        // for a card's.
        if (h.origin != 0 && c.onCardWithoutSource) {
            if (onNoCard)
                onNoCard->push_back({h.number, h.description, kind->table, why});
            return;
        }
    } else if (c.olderCode == 25)
        why = "a floating set point: the plant keeps normalised and scaled set points only";
    else if (c.olderCode == 28)
        why = "a floating measure with time tag: the plant keeps floating measures without "
              "time tag only";
    else if (command && h.origin == kLan)
        why = "a command of a LAN peer: the plant has no table for a LAN peer's commands";
    else if (iec103 && h.origin != kLine)
        why = std::string(kind->code == plant::code::ProtectionEvent ? "a protection event"
                                                                      : "a floating measure") +
              (h.origin == image::OriginCode(image::PointOrigin::Automation) ? " of the automation"
               : h.origin == kLan ? " of a LAN peer"
                                  : " of origin " + std::to_string(h.origin)) +
              ": the plant takes these from a relay on an IEC 103 line only";
    if (!why.empty()) {
        notes.push_back({h.number, h.description, kind->table, why});
        return;
    }
    if (onLines && h.origin == kLine)
        onLines->push_back({kind->code, h.number, h.description});
}

} // namespace

std::vector<ImageTableEntry> ReadOlderPointTables(ByteReader &in, std::size_t count,
                                                  PointIndexRegistry &registry,
                                                  std::vector<UnplacedPoint> *notes,
                                                  std::vector<ImageLinePoint> *onLines,
                                                  std::vector<UnplacedPoint> *onNoCard)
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
                noteUnplaced(c, e.recordAt(i), *notes, onLines, onNoCard);
        }
        table.count = static_cast<std::uint16_t>(table.count + e.count);
    }
    CASDUU::CheckRegistryCapacity(tables, at);
    for (const ImageTableEntry &t : tables)
        registry.ReserveTypeSlots(t.typeCode, t.count);
    return tables;
}

} // namespace dbpush
