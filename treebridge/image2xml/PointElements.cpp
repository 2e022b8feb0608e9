// One Point element per record of the point tables, table by table in the order the image
// writer stores them, records in identifier order.
//
// KIND            XSI:TYPE                  KIND   XSI:TYPE
// 1, 7            SinglePoint               13, 21 SingleCommand
// 2, 8            DoublePoint               14, 22 DoubleCommand
// 3, 9            MeasureValue              15, 23 StepCommand
// 4, 10           StepPosition              16     SetPointCommand
// 5, 11           Bitstring                 24     SetPointCommandScaled
// 6, 12           IntegratedTotal           25     SetPointCommandFloat
// 27              ProtectionEquipment       17, 26 BitstringCommand
// 28, 29          MeasureFloat
//
// Every record begins with its BE32 point number. What follows it is each kind's own; the head
// written here (type and identifier) is what every kind's element starts with.
#include "treebridge/image2xml/ElementWriters.h"

namespace image2xml {
namespace {

struct PointKindRow
{
    std::uint8_t kind;
    const char *type;
};

// clang-format off
constexpr PointKindRow kWriteOrder[] = {
    {1, "SinglePoint"}, {7, "SinglePoint"}, {2, "DoublePoint"}, {8, "DoublePoint"},
    {3, "MeasureValue"}, {9, "MeasureValue"}, {5, "Bitstring"}, {11, "Bitstring"},
    {4, "StepPosition"}, {10, "StepPosition"}, {6, "IntegratedTotal"}, {12, "IntegratedTotal"},
    {27, "ProtectionEquipment"}, {29, "MeasureFloat"}, {28, "MeasureFloat"},
    {13, "SingleCommand"}, {14, "DoubleCommand"}, {16, "SetPointCommand"},
    {17, "BitstringCommand"}, {15, "StepCommand"}, {21, "SingleCommand"},
    {22, "DoubleCommand"}, {23, "StepCommand"}, {26, "BitstringCommand"},
    {24, "SetPointCommandScaled"}, {25, "SetPointCommandFloat"},
};
// clang-format on

void writePointHead(Conversion &c, const PointKindRow &row, std::uint32_t id, const Bytes &record,
                    DOMElement *point)
{
    Attr(point, "xsi:type", row.type);
    Attr(point, "ID", id);
    c.pointIds[Be32(record, 0)] = id;
}

} // namespace

void WritePointElements(Conversion &c)
{
    for (const PointKindRow &row : kWriteOrder) {
        const auto table = c.image.pointTables.find(row.kind);
        if (table == c.image.pointTables.end())
            continue;
        for (const auto &[id, record] : table->second)
            writePointHead(c, row, id, record, Child(c.rtu, "Point"));
    }
}

} // namespace image2xml
