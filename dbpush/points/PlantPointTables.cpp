#include "dbpush/points/PlantPointTables.h"

#include "dbpush/compiler/CASDUU.h"
#include "dbpush/compiler/CAutomation.h"
#include "dbpush/compiler/TableDirectory.h"
#include "dbpush/points/CSingleCommandFollowUp.h"
#include "dbpush/points/CSinglePointCalcStd.h"
#include "dbpush/points/CommandFrame.h"
#include "dbpush/points/CommandPointTables.h"
#include "dbpush/points/MonitorCompileContext.h"
#include "dbpush/points/MonitorPointCompiler.h"
#include "dbpush/points/PointKinds.h"
#include "platform/core/Error.h"

#include <memory>

namespace dbpush {
namespace {

// The points take the automation keys of the compile, so that the automation tables find the
// same key for the same point, and print the numbers of the equations that read them, from
// the equation program compiled earlier in the same compile.
MonitorCompileContext monitorContext(CompileContext &ctx, EndingPointSets &ending,
                                     std::shared_ptr<MonitorCompileCache> cache = {},
                                     std::shared_ptr<const EquationSet> equations = {})
{
    if (!ctx.automationKeys)
        throw platform::Error("the compile has no automation key table");
    EquationLookup lookup;
    if (equations)
        lookup = [equations](std::uint32_t pointNumber) {
            return equations->operands.equationsOf(static_cast<std::int32_t>(pointNumber));
        };
    return {ctx.db,   ctx.maps,          ctx.problems,    ctx.registry, *ctx.automationKeys,
            ending,   std::move(lookup), std::move(cache)};
}

void addTable(TableDirectory &out, PointTable table)
{
    if (table.count != 0)
        out.add(table.typeCode, table.recordSize, table.count, std::move(table.records));
}

// The ending sets are filled by the monitor tables of one directory compile, which share what
// they read once (the cache).
PointTableCompile monitorTable(PointCompilerMaker make, std::shared_ptr<EndingPointSets> ending,
                               std::shared_ptr<MonitorCompileCache> cache,
                               std::shared_ptr<const EquationSet> equations)
{
    return [make, ending, cache, equations](CompileContext &ctx, int cell, int variant,
                                            TableDirectory &out) {
        const std::unique_ptr<MonitorPointCompiler> compiler = make(ctx.db);
        MonitorCompileContext mctx = monitorContext(ctx, *ending, cache, equations);
        if (!compiler->Compile(mctx, cell, variant != 0))
            return false;
        if (compiler->GetRecordCount() != 0)
            addTable(out, compiler->WriteTable(ctx.registry));
        return true;
    };
}

// The commands claim their ending points from the sets the monitor tables of the same
// directory compile filled; the claimed points and zones are shared by the command kinds.
PointTableCompile commandTable(CommandCompilerMaker make, std::shared_ptr<EndingPointSets> ending,
                               std::shared_ptr<MonitorCompileCache> cache,
                               std::shared_ptr<CommandCompileState> state,
                               std::shared_ptr<const EquationSet> equations)
{
    return [make, ending, cache, state, equations](CompileContext &ctx, int cell, int variant,
                                                   TableDirectory &out) {
        const std::unique_ptr<CommandPointCompiler> compiler = make(ctx.db);
        MonitorCompileContext mctx = monitorContext(ctx, *ending, cache, equations);
        CommandCompileContext cctx{mctx, *state, ctx.askYesNo};
        if (!compiler->Compile(cctx, cell, variant))
            return false;
        if (compiler->GetRecordCount() != 0)
            addTable(out, compiler->WriteTable(ctx.registry));
        return true;
    };
}

} // namespace

std::unique_ptr<ImageSection> PlantPointTables(std::shared_ptr<EndingPointSets> ending,
                                               std::shared_ptr<const EquationSet> equations)
{
    const std::shared_ptr<MonitorCompileCache> cache = NewMonitorCompileCache();
    // The command kinds share their claimed ending points and zones.
    const auto state = std::make_shared<CommandCompileState>();
    PointTableCompilers compilers;
    for (const PointKind &kind : PointKinds()) {
        if (kind.compiler)
            compilers[kind.typeCode] = monitorTable(kind.compiler, ending, cache, equations);
        else if (kind.commandCompiler)
            compilers[kind.typeCode] =
                commandTable(kind.commandCompiler, ending, cache, state, equations);
    }
    return std::make_unique<CASDUU>(PointKinds(), std::move(compilers));
}

std::unique_ptr<ImageSection> PlantAutomationTables(std::shared_ptr<const EquationSet> equations)
{
    AutomationTableCompilers compilers;
    compilers.calculatedPoints = [equations](CompileContext &ctx, int cell, int,
                                             TableDirectory &out) {
        EndingPointSets unused;
        MonitorCompileContext mctx = monitorContext(ctx, unused, {}, equations);
        CSinglePointCalcStd calculated(ctx.db);
        if (!calculated.Compile(mctx, cell))
            return false;
        addTable(out, calculated.WriteTable());
        return true;
    };
    compilers.commandFollowUps = [](CompileContext &ctx, int cell, int, TableDirectory &out) {
        if (!ctx.automationKeys)
            throw platform::Error("the compile has no automation key table");
        CSingleCommandFollowUp followUps(ctx.db);
        if (!followUps.Compile(*ctx.automationKeys, ctx.maps, cell, 0))
            return false;
        addTable(out, followUps.WriteTable());
        return true;
    };
    return std::make_unique<CAutomation>(std::move(compilers));
}

} // namespace dbpush
