#include "plantforge/lines/SerialPointTables.h"

#include "plant/PointKinds.h"

namespace plantforge {

namespace {

namespace pk = plant::code;

// clang-format off
// In the hub's order of remapping.
constexpr SerialPointTable kTables[] = {
//   table                  kind                  hub    with remote  centre type
    {"BRIX_C_BO",           pk::BitStringCommand, true,  false,        14},
    {"BRIX_C_DC",           pk::DoubleCommand,    true,  true,         14},
    {"BRIX_C_RC",           pk::StepCommand,      true,  true,         14},
    {"BRIX_C_SC",           pk::SingleCommand,    true,  true,         13},
    {"BRIX_C_SE",           pk::SetPointCommand,  true,  true,          1},
    {"BRIX_M_BO",           pk::BitString,        true,  true},
    {"BRIX_M_DP",           pk::DoublePoint,      true,  true},
    {"BRIX_M_IT",           pk::IntegratedTotal,  true,  true},
    {"BRIX_M_ME",           pk::MeasuredValue,    true,  true},
    {"BRIX_M_SP",           pk::SinglePoint,      true,  true},
    {"BRIX_M_ST",           pk::StepPosition,     true,  true},
    {"MARLUX_M_IT",         pk::IntegratedTotal,  true,  false},
    {"MARLUX_M_ME",         pk::MeasuredValue,    true,  false},
    {"MARLUX_M_SP",         pk::SinglePoint,      true,  false},
    {"MARLUX_M_DP",         pk::DoublePoint,      true,  false},
    {"MARLUX_C_DC",         pk::DoubleCommand,    true,  false},
    {"MARLUX_C_SC",         pk::SingleCommand,    true,  false},
    {"MARLUX_C_SE",         pk::SetPointCommand,  true,  false},
    {"TI_1_103",            pk::SinglePoint,      true,  false},
    {"EPE_103",             pk::ProtectionEvent,  true,  false},
    {"BO_103",              pk::BitString,        true,  false},
    {"ME_I_103",            pk::MeasuredValue,    true,  false},
    {"ME_II_103",           pk::MeasuredValue,    true,  false},
    {"ME_NC_103",           pk::MeasuredFloat,    true,  false},
    // The address alarms of the remotes.
    {"TABELLA_ALLIND_BRIX", pk::SinglePoint,      true,  true},
    // The 103 commands go with their remote in the 103 clean-up, the hub leaves them.
    {"GC_1_103",            pk::DoubleCommand,    false, false},
};
// clang-format on

} // namespace

std::span<const SerialPointTable> SerialPointTables()
{
    return kTables;
}

std::string PointTableOf(const SerialPointTable &t)
{
    return plant::FindPointKind(t.kind)->table;
}

} // namespace plantforge
