// The point-kind table: one row per kind of point.
//
// Adding a kind: its record file and compiler file in points/ (the compiler derives
// MonitorPointCompiler, or CommandPointCompiler for a command, and names its row by the plain
// code), then one row here with its compiler. The directory steps, the image's table directory, the read-back lookup, the
// treatment reader and the section wiring all read this table.
//
// Codes 0, 18-20, 25 and 28 name no point table. The directory of the image holds the monitor
// kinds plain then time-tagged, in row order, then the commands' plain tables in row order,
// then the commands' second tables by code (see DirectoryKinds).
#include "dbpush/points/PointKinds.h"

#include "dbpush/points/CBitString32.h"
#include "dbpush/points/CCmdBitString32.h"
#include "dbpush/points/CDoubleCommand.h"
#include "dbpush/points/CDoublePoint.h"
#include "dbpush/points/CIntegratedTotal.h"
#include "dbpush/points/CMeasurFloat.h"
#include "dbpush/points/CMeasuredValue.h"
#include "dbpush/points/CProtectEquip.h"
#include "dbpush/points/CSetPointCommand.h"
#include "dbpush/points/CSingleCommand.h"
#include "dbpush/points/CSinglePoint.h"
#include "dbpush/points/CStepCommand.h"
#include "dbpush/points/CStepPosition.h"
#include "platform/core/Error.h"

#include <string>

namespace dbpush {
namespace {

template <class Compiler> std::unique_ptr<MonitorPointCompiler> make(platform::db::Connection &db)
{
    return std::make_unique<Compiler>(db);
}

template <class Compiler>
std::unique_ptr<CommandPointCompiler> command(platform::db::Connection &db)
{
    return std::make_unique<Compiler>(db);
}

constexpr auto M = PointKind::Direction::Monitor;
constexpr auto C = PointKind::Direction::Command;

// clang-format off
// Sized by its rows, so a new kind is its row alone.
const PointKind kKinds[] = {
//  dir plain wtt size  wtt   plant table                keycolumn       step label                    time-tagged step label               variant compiler / command compiler
    {M,  1,  7, 205, 205, "SINGLEPOINTINFORMATION",  "INDICESPI",    "SinglePoint",          "SinglePoint With Time Tag",        -1, &make<CSinglePoint>},
    {M,  2,  8, 205, 205, "DOUBLEPOINTINFORMATION",  "INDICEDPI",    "DoublePoint",          "DoublePoint with Time Tag ",       -1, &make<CDoublePoint>},
    {M,  3,  9, 278, 278, "MEASUREDNORMALIZEDVALUE", "INDICEMNV",    "MeasuredValue ",       "MeasuredValue with Time Tag",      -1, &make<CMeasuredValue>},
    {M,  5, 11, 204, 204, "BITSTRING32BIT",          "INDICEBITS",   "BitString32",          "BitString32 With Time Tag",        -1, &make<CBitString32>},
    {M,  4, 10, 206, 206, "STEPPOSITIONINFORMATION", "INDICESTPI",   "StepPosition ",        "StepPosition With Time Tag",       -1, &make<CStepPosition>},
    {M,  6, 12, 169, 169, "INTEGRATEDTOTALS",        "INDICEIT",     "CIntegratedTotal",     "CIntegratedTotal",                 -1, &make<CIntegratedTotal>},
    {M, 27,  0, 203,   0, "EventofProtectionEquip",  "INDICEEPE",    "ProtectEquip",         nullptr,                             0, &make<CProtectEquip>},
    {M, 29,  0, 203,   0, "MeasuredFloatingValue",   "INDICEMFV",    "MeasurFloat",          nullptr,                             0, &make<CMeasurFloat>},
    {C, 13, 21, 176, 191, "SINGLECOMMAND",           "IndiceSC",     "Single Command",       "Single Command",                   -1, nullptr, &command<CSingleCommand>},
    {C, 14, 22, 180, 196, "DOUBLECOMMAND",           "IndiceDC",     "DoubleCommand",        "DoubleCommand",                    -1, nullptr, &command<CDoubleCommand>},
    {C, 16, 24, 174, 182, "SETPOINTCOMMAND",         "IndiceSPC",    "SetPointCommand",      "SetPointCommand",                   1, nullptr, &command<CSetPointCommand>},
    {C, 17, 26, 164, 180, "BITSTRING32BIT_OUTPUT",   "IndiceBITOUT", "BitString32 Command",  "BitString32 Command With Time Tag", -1, nullptr, &command<CCmdBitString32>},
    {C, 15, 23, 180, 196, "REGULATINGSTEPCOMMAND",   "INDICERSC",    "StepCommand ",         "StepCommand ",                     -1, nullptr, &command<CStepCommand>},
};
// clang-format on

} // namespace

std::span<const PointKind> PointKinds()
{
    return kKinds;
}

const PointKind &PointKindOf(std::uint8_t typeCode)
{
    if (const PointKind *kind = FindPointKind(kKinds, typeCode))
        return *kind;
    throw platform::Error("no point kind has type code " + std::to_string(typeCode));
}

std::vector<TableKind> PointTableKinds()
{
    return DirectoryKinds(kKinds);
}

} // namespace dbpush
