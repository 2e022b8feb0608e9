#include "dbpush/compiler/CASDUU.h"

#include "dbpush/compiler/CompileMaps.h"
#include "dbpush/compiler/PlantProblems.h"
#include "dbpush/compiler/PointIndexRegistry.h"

#include <array>

namespace dbpush {
namespace {

struct Step
{
    const char *label;
    int variant;
    PointTableCompile PointTableCompilers::*compiler;
    std::uint8_t code;
    const char *sourceTable;
};

// Compile order: commands as plain/time-tagged pairs; the directory writes them otherwise.
// Labels are shown as they stand, trailing blanks included.
const std::array<Step, 24> kSteps{{
    {"SinglePoint", 0, &PointTableCompilers::singlePoints, 1, "SINGLEPOINTINFORMATION"},
    {"SinglePoint With Time Tag", -1, &PointTableCompilers::singlePoints, 7,
     "SINGLEPOINTINFORMATION"},
    {"DoublePoint", 0, &PointTableCompilers::doublePoints, 2, "DOUBLEPOINTINFORMATION"},
    {"DoublePoint with Time Tag ", -1, &PointTableCompilers::doublePoints, 8,
     "DOUBLEPOINTINFORMATION"},
    {"MeasuredValue ", 0, &PointTableCompilers::measuredValues, 3, "MEASUREDNORMALIZEDVALUE"},
    {"MeasuredValue with Time Tag", -1, &PointTableCompilers::measuredValues, 9,
     "MEASUREDNORMALIZEDVALUE"},
    {"BitString32", 0, &PointTableCompilers::bitStrings, 5, "BITSTRING32BIT"},
    {"BitString32 With Time Tag", -1, &PointTableCompilers::bitStrings, 11, "BITSTRING32BIT"},
    {"StepPosition ", 0, &PointTableCompilers::stepPositions, 4, "STEPPOSITIONINFORMATION"},
    {"StepPosition With Time Tag", -1, &PointTableCompilers::stepPositions, 10,
     "STEPPOSITIONINFORMATION"},
    {"CIntegratedTotal", 0, &PointTableCompilers::integratedTotals, 6, "INTEGRATEDTOTALS"},
    {"CIntegratedTotal", -1, &PointTableCompilers::integratedTotals, 12, "INTEGRATEDTOTALS"},
    {"ProtectEquip", 0, &PointTableCompilers::protectionEvents, 27, "EventofProtectionEquip"},
    {"MeasurFloat", 0, &PointTableCompilers::floatMeasures, 29, "MeasuredFloatingValue"},
    {"Single Command", 0, &PointTableCompilers::singleCommands, 13, "SINGLECOMMAND"},
    {"Single Command", -1, &PointTableCompilers::singleCommands, 21, "SINGLECOMMAND"},
    {"DoubleCommand", 0, &PointTableCompilers::doubleCommands, 14, "DOUBLECOMMAND"},
    {"DoubleCommand", -1, &PointTableCompilers::doubleCommands, 22, "DOUBLECOMMAND"},
    {"SetPointCommand", 0, &PointTableCompilers::setPoints, 16, "SETPOINTCOMMAND"},
    {"SetPointCommand", 1, &PointTableCompilers::setPoints, 24, "SETPOINTCOMMAND"},
    {"BitString32 Command", 0, &PointTableCompilers::bitStringCommands, 17,
     "BITSTRING32BIT_OUTPUT"},
    {"BitString32 Command With Time Tag", -1, &PointTableCompilers::bitStringCommands, 26,
     "BITSTRING32BIT_OUTPUT"},
    {"StepCommand ", 0, &PointTableCompilers::stepCommands, 15, "REGULATINGSTEPCOMMAND"},
    {"StepCommand ", -1, &PointTableCompilers::stepCommands, 23, "REGULATINGSTEPCOMMAND"},
}};

} // namespace

bool PointTableCompilers::any() const
{
    for (const Step &step : kSteps)
        if (this->*step.compiler)
            return true;
    return false;
}

CASDUU::CASDUU(PointTableCompilers compilers)
    : m_compilers(std::move(compilers)), m_directory("point table", PointTableKinds())
{}

bool CASDUU::Compile(CompileContext &ctx, int cell)
{
    // A build without any point compiler cannot carry the plant's points at all.
    if (!m_compilers.any()) {
        if (!ctx.maps.IecAddrMap.empty())
            ctx.problems.report("IEC_ADDR_LIST", "all rows",
                                "this build cannot compile the point tables of the image");
        return true;
    }
    std::vector<DirectoryStep> steps;
    for (const Step &step : kSteps)
        steps.push_back({step.label, step.variant, &(m_compilers.*step.compiler), step.code,
                         step.sourceTable,
                         steps.empty() || (&step - 1)->compiler != step.compiler});
    return CompileDirectorySteps(ctx, cell, steps, m_directory);
}

std::vector<ImageTableEntry> CASDUU::ReadTables(platform::ByteReader &in, std::size_t count,
                                                PointIndexRegistry &registry)
{
    registry.ResetTypeSlots();
    TableDirectory directory("point table", PointTableKinds());
    std::vector<ImageTableEntry> entries = directory.read(in, count);
    // A refused reservation leaves that table's points unregistered; its records still count.
    for (const ImageTableEntry &e : entries)
        registry.ReserveTypeSlots(e.typeCode, e.count);
    return entries;
}

} // namespace dbpush
