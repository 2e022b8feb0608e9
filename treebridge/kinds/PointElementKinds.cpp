#include "treebridge/kinds/PointElementKinds.h"

namespace treebridge {
namespace {

// clang-format off
constexpr PointElementKind kKinds[] = {
    { 1, "SinglePoint",           "false"},
    { 7, "SinglePoint",           "true"},
    { 2, "DoublePoint",           "false"},
    { 8, "DoublePoint",           "true"},
    { 3, "MeasureValue",          "false"},
    { 9, "MeasureValue",          "true"},
    { 5, "Bitstring",             "false"},
    {11, "Bitstring",             "true"},
    { 4, "StepPosition",          "false"},
    {10, "StepPosition",          "true"},
    { 6, "IntegratedTotal",       "false"},
    {12, "IntegratedTotal",       "true"},
    {27, "ProtectionEquipment",   "false"},
    {28, "MeasureFloat",          "true"},
    {29, "MeasureFloat",          "false"},
    {13, "SingleCommand",         "false"},
    {14, "DoubleCommand",         "false"},
    {16, "SetPointCommand",       "false"},
    {24, "SetPointCommandScaled", "false"},
    {25, "SetPointCommandFloat",  "false"},
    {17, "BitstringCommand",      "false"},
    {15, "StepCommand",           "false"},
    {23, "StepCommand",           "true"},
    {21, "SingleCommand",         "true"},
    {22, "DoubleCommand",         "true"},
    {26, "BitstringCommand",      "true"},
};
// clang-format on

constexpr std::uint8_t kWriteOrder[] = {1,  7,  2,  8,  3,  9,  5,  11, 4,  10, 6,  12, 27,
                                        29, 28, 13, 14, 16, 17, 15, 21, 22, 23, 26, 24, 25};

} // namespace

std::span<const PointElementKind> PointElementKinds()
{
    return kKinds;
}

std::span<const std::uint8_t> PointTableWriteOrder()
{
    return kWriteOrder;
}

const PointElementKind *FindPointElementKind(std::uint8_t code)
{
    for (const PointElementKind &k : kKinds)
        if (k.code == code)
            return &k;
    return nullptr;
}

} // namespace treebridge
