// dbpush's columns of the point kinds: the directory step labels and the compiler of each kind,
// keyed by the catalogue's code (plant/PointKinds.h). Everything else of a kind comes from the
// catalogue.
//
// Adding a kind: its record file and compiler file in points/ (the compiler derives
// MonitorPointCompiler, or CommandPointCompiler for a command, and names its row by the plain
// code), its row in the catalogue, then one row here with its compiler. The directory steps, the
// image's table directory, the read-back lookup, the treatment reader and the section wiring all
// read the joined table.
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
#include "plant/PointKinds.h"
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

// dbpush's own columns, one row per catalogue kind.
struct ProgramRow
{
    std::uint8_t code;
    // Directory step labels, shown as they stand (trailing blanks included).
    const char *label;
    const char *labelWtt;
    PointCompilerMaker compiler;
    CommandCompilerMaker commandCompiler;
};

// clang-format off
const ProgramRow kRows[] = {
//  code step label                time-tagged step label               monitor compiler        command compiler
    { 1, "SinglePoint",          "SinglePoint With Time Tag",        &make<CSinglePoint>,     nullptr},
    { 2, "DoublePoint",          "DoublePoint with Time Tag ",       &make<CDoublePoint>,     nullptr},
    { 3, "MeasuredValue ",       "MeasuredValue with Time Tag",      &make<CMeasuredValue>,   nullptr},
    { 5, "BitString32",          "BitString32 With Time Tag",        &make<CBitString32>,     nullptr},
    { 4, "StepPosition ",        "StepPosition With Time Tag",       &make<CStepPosition>,    nullptr},
    { 6, "CIntegratedTotal",     "CIntegratedTotal",                 &make<CIntegratedTotal>, nullptr},
    {27, "ProtectEquip",         nullptr,                            &make<CProtectEquip>,    nullptr},
    {29, "MeasurFloat",          nullptr,                            &make<CMeasurFloat>,     nullptr},
    {13, "Single Command",       "Single Command",                   nullptr, &command<CSingleCommand>},
    {14, "DoubleCommand",        "DoubleCommand",                    nullptr, &command<CDoubleCommand>},
    {16, "SetPointCommand",      "SetPointCommand",                  nullptr, &command<CSetPointCommand>},
    {17, "BitString32 Command",  "BitString32 Command With Time Tag", nullptr, &command<CCmdBitString32>},
    {15, "StepCommand ",         "StepCommand ",                     nullptr, &command<CStepCommand>},
};
// clang-format on

const ProgramRow *rowOf(std::uint8_t code)
{
    for (const ProgramRow &r : kRows)
        if (r.code == code)
            return &r;
    return nullptr;
}

// The variant flag the second step passes: -1 for the time tag, 1 for the set points' variant.
int variantOf(plant::SecondTable second)
{
    switch (second) {
    case plant::SecondTable::TimeTagged:
        return -1;
    case plant::SecondTable::Variant:
        return 1;
    case plant::SecondTable::None:
        break;
    }
    return 0;
}

// The catalogue's rows joined with dbpush's, in the catalogue's order. A catalogue kind
// without its row here gets no compiler: it refuses a plant with points of it.
std::vector<PointKind> joined()
{
    std::vector<PointKind> kinds;
    for (const plant::PointKind &k : plant::kPointKinds) {
        const ProgramRow *r = rowOf(k.code);
        kinds.push_back({k.direction == plant::Direction::Monitor ? PointKind::Direction::Monitor
                                                                 : PointKind::Direction::Command,
                         k.code, k.codeWtt, k.recordSize, k.recordSizeWtt, k.table, k.keyColumn,
                         r ? r->label : k.table, r ? r->labelWtt : nullptr, variantOf(k.second),
                         r ? r->compiler : nullptr, r ? r->commandCompiler : nullptr});
    }
    return kinds;
}

// Made once; the compilers hold on to their rows by address.
const std::vector<PointKind> &kinds()
{
    static const std::vector<PointKind> table = joined();
    return table;
}

} // namespace

std::span<const PointKind> PointKinds()
{
    return kinds();
}

std::vector<int> PointKindProgramCodes()
{
    std::vector<int> codes;
    for (const ProgramRow &r : kRows)
        codes.push_back(r.code);
    return codes;
}

const PointKind &PointKindOf(std::uint8_t typeCode)
{
    if (const PointKind *kind = FindPointKind(kinds(), typeCode))
        return *kind;
    throw platform::Error("no point kind has type code " + std::to_string(typeCode));
}

std::vector<TableKind> PointTableKinds()
{
    return DirectoryKinds(kinds());
}

bool SourceWithoutAddressRows(const std::string &sql)
{
    return sql.rfind("[QUERY_MARLUX_", 0) == 0;
}

} // namespace dbpush
