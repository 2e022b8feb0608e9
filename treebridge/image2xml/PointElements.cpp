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
// Every record begins with its BE32 point number; its writer (the monitor and command point
// files) names the point and writes the rest.
#include "treebridge/image2xml/ElementWriters.h"
#include "treebridge/kinds/PointElementKinds.h"

namespace image2xml {
namespace {

struct PointWriterRow
{
    std::uint8_t kind;
    PointWriter write;
};

// clang-format off
constexpr PointWriterRow kWriters[] = {
    {1, WriteSinglePoint},          {7, WriteSinglePoint},
    {2, WriteDoublePoint},          {8, WriteDoublePoint},
    {3, WriteMeasureValue},         {9, WriteMeasureValue},
    {5, WriteBitstring},            {11, WriteBitstring},
    {4, WriteStepPosition},         {10, WriteStepPosition},
    {6, WriteIntegratedTotal},      {12, WriteIntegratedTotal},
    {27, WriteProtectionEquipment},
    {29, WriteMeasureFloat},        {28, WriteShortMeasureFloat},
    {13, WriteCommandPoint},        {14, WriteCommandPoint},
    {16, WriteCommandPoint},        {17, WriteCommandPoint},
    {15, WriteCommandPoint},        {21, WriteCommandPoint},
    {22, WriteCommandPoint},        {23, WriteCommandPoint},
    {26, WriteCommandPoint},        {24, WriteCommandPoint},
    {25, WriteCommandPoint},
};
// clang-format on

} // namespace

PointWriter PointWriterOf(std::uint8_t kind)
{
    for (const PointWriterRow &row : kWriters)
        if (row.kind == kind)
            return row.write;
    return nullptr;
}

void WritePointElements(Conversion &c)
{
    for (const std::uint8_t kind : treebridge::PointTableWriteOrder()) {
        const auto table = c.image.pointTables.find(kind);
        if (table == c.image.pointTables.end())
            continue;
        const treebridge::PointElementKind *named = treebridge::FindPointElementKind(kind);
        const PointWriter write = PointWriterOf(kind);
        if (!named || !write)
            continue;
        for (const auto &[id, record] : table->second) {
            DOMElement *point = Child(c.rtu, "Point");
            Attr(point, "xsi:type", named->type);
            write(c, kind, record, id, point);
        }
    }
}

} // namespace image2xml
