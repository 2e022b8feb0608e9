#include "treebridge/xml2image/PointTables.h"

#include "image/OlderRecordLayout.h"
#include "plant/PointKinds.h"
#include "platform/bytes/ByteOrder.h"
#include "treebridge/xml2image/PointReaders.h"

#include <algorithm>

namespace treebridge {
namespace {

constexpr std::size_t kSlotBytes = 20;
constexpr std::uint32_t kMaxRecords = 65535;

// A Point directly under the root, with the two attributes that choose its table.
struct PointElement
{
    const DOMElement *element;
    std::string type, wtt;
    bool hasId = false;
    std::int32_t id = 0;
};

std::vector<PointElement> pointsOf(const DOMElement *root)
{
    std::vector<PointElement> out;
    for (const DOMElement *point : ChildElements(root)) {
        if (NameOf(point) != "Point")
            continue;
        PointElement p{point, {}, "false", false, 0};
        for (const Attribute &a : Attributes(point)) {
            if (a.name == "xsi:type")
                p.type = a.value;
            else if (a.name == "Wtt")
                p.wtt = a.value;
            else if (a.name == "ID")
                p.hasId = true, p.id = ToInt(a.value);
        }
        out.push_back(std::move(p));
    }
    return out;
}

void readPointTable(const std::vector<PointElement> &points, const PointTableKind &kind,
                    std::int32_t &index)
{
    ConversionTables &t = Tables();
    const std::uint16_t size = OlderRecordSize(kind.code);
    std::uint8_t *entry = t.kindDirectory.data() + 5 * kind.code;
    entry[0] = kind.code;
    entry[1] = platform::highByte(size);
    entry[2] = platform::lowByte(size);
    PointTable table;
    const PointKindReader reader = PointKindReaderOf(kind.code);
    std::uint32_t count = 0;
    bool full = false;
    for (const PointElement &point : points) {
        if (point.type != kind.type || point.wtt != kind.wtt)
            continue;
        if (count == kMaxRecords) {
            // Its count field has 16 bits; the point is stored nowhere, so the count check fails.
            if (!full)
                Refuse(std::string("More than 65535 points of type ") + kind.type +
                       (kind.wtt[0] == 't' ? " with" : " without") + " time tag");
            full = true;
            continue;
        }
        std::vector<std::uint8_t> record(size, 0);
        // The point's index heads every record.
        Put32(record, image::older::RecordLayout::index(), static_cast<std::uint32_t>(index));
        if (reader)
            reader(point.element, record, index);
        table.emplace_hint(table.end(), index, std::move(record));
        // The serial cards and the header name points by their ID.
        if (point.hasId)
            t.pointIdMap[point.id] = index;
        ++count;
        ++index;
    }
    // count is at most kMaxRecords, so it fits the 16-bit field.
    entry[3] = platform::highByte(static_cast<std::uint16_t>(count));
    entry[4] = platform::lowByte(static_cast<std::uint16_t>(count));
    t.pointTables[kind.code] = std::move(table);
}

} // namespace

std::span<const PointTableKind> PointTableKinds()
{
    return PointElementKinds();
}

std::uint16_t OlderRecordSize(std::uint8_t code)
{
    for (const plant::PointKind &k : plant::kPointKinds)
        for (const plant::OlderTable &o : k.older)
            if (o.code == code && o.code != 0)
                return o.recordSize;
    return 0;
}

// Where each table keeps its equation slots: the older layouts' home.
std::uint16_t EquationSlotsOf(std::uint8_t code)
{
    const image::older::RecordLayout *l = image::older::OlderRecordLayoutOf(code);
    return l ? l->slots : 0;
}

PointKindReader PointKindReaderOf(std::uint8_t code)
{
    return KindReaderOf(code);
}

int ClearPointTables()
{
    Tables().pointTables.clear();
    return 1;
}

int ReadPointTables(const DOMElement *root)
{
    Tables().kindDirectory.fill(0);
    std::int32_t index = 1;
    // Each table takes its points in document order; the attributes are read once.
    const std::vector<PointElement> points = pointsOf(root);
    for (const PointTableKind &k : PointTableKinds())
        readPointTable(points, k, index);
    return index;
}

void FillPointEquationSlots(std::span<std::uint8_t> slots, std::int32_t index)
{
    std::fill(slots.begin(), slots.end(), 0xFF);
    for (const PointUsageNode &node : Tables().pointUsage)
        if (node.pointIndex == index)
            for (std::size_t i = 0; i < node.expressions.size(); ++i)
                Put16(slots, 2 * i, static_cast<std::uint16_t>(node.expressions[i]));
}

bool FillEquationSlots()
{
    for (const PointTableKind &k : PointTableKinds()) {
        const std::uint16_t slots = EquationSlotsOf(k.code);
        if (slots == 0)
            continue;
        for (auto &[index, record] : Tables().pointTables[k.code]) {
            const std::int32_t own =
                std::int32_t(platform::u32beAt(record, image::older::RecordLayout::index()));
            FillPointEquationSlots(std::span(record).subspan(slots, kSlotBytes), own);
        }
    }
    return true;
}

} // namespace treebridge
