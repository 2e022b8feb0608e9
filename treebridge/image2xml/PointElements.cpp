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

namespace image2xml {
namespace {

struct PointKindRow
{
    std::uint8_t kind;
    const char *type;
    PointWriter write;
};

// clang-format off
constexpr PointKindRow kWriteOrder[] = {
    {1, "SinglePoint", WriteSinglePoint},            {7, "SinglePoint", WriteSinglePoint},
    {2, "DoublePoint", WriteDoublePoint},            {8, "DoublePoint", WriteDoublePoint},
    {3, "MeasureValue", WriteMeasureValue},          {9, "MeasureValue", WriteMeasureValue},
    {5, "Bitstring", WriteBitstring},                {11, "Bitstring", WriteBitstring},
    {4, "StepPosition", WriteStepPosition},          {10, "StepPosition", WriteStepPosition},
    {6, "IntegratedTotal", WriteIntegratedTotal},    {12, "IntegratedTotal", WriteIntegratedTotal},
    {27, "ProtectionEquipment", WriteProtectionEquipment},
    {29, "MeasureFloat", WriteMeasureFloat},         {28, "MeasureFloat", WriteShortMeasureFloat},
    {13, "SingleCommand", WriteCommandPoint},        {14, "DoubleCommand", WriteCommandPoint},
    {16, "SetPointCommand", WriteCommandPoint},      {17, "BitstringCommand", WriteCommandPoint},
    {15, "StepCommand", WriteCommandPoint},          {21, "SingleCommand", WriteCommandPoint},
    {22, "DoubleCommand", WriteCommandPoint},        {23, "StepCommand", WriteCommandPoint},
    {26, "BitstringCommand", WriteCommandPoint},
    {24, "SetPointCommandScaled", WriteCommandPoint}, {25, "SetPointCommandFloat", WriteCommandPoint},
};
// clang-format on

} // namespace

void WritePointElements(Conversion &c)
{
    for (const PointKindRow &row : kWriteOrder) {
        const auto table = c.image.pointTables.find(row.kind);
        if (table == c.image.pointTables.end())
            continue;
        for (const auto &[id, record] : table->second) {
            DOMElement *point = Child(c.rtu, "Point");
            Attr(point, "xsi:type", row.type);
            row.write(c, row.kind, record, id, point);
        }
    }
}

} // namespace image2xml
