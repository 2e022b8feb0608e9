// The sections of the image after the general block and the cell records, in image order. A
// new section is one entry here plus its own file: the entry names the section, says when it
// compiles (CompileStep) and which general-block count fields it fills, and makes the section
// object, whose Compile, Write and Read carry the section's bytes both ways.
#include "dbpush/assembler/CRtuConfDb.h"

#include "dbpush/boards/CConfElkan.h"
#include "dbpush/compiler/EquationProgramSection.h"
#include "dbpush/compiler/Iec61850Compiler.h"
#include "dbpush/compiler/IecAddressTables.h"
#include "dbpush/compiler/LogicBlock.h"
#include "dbpush/compiler/RoutingFrontEndTables.h"
#include "dbpush/points/MonitorCompileContext.h"
#include "dbpush/points/PlantPointTables.h"

namespace dbpush {
namespace {

template <class Section> SectionMaker plain()
{
    return [] { return std::make_unique<Section>(); };
}

} // namespace

std::vector<ImageSectionEntry>
CRtuConfDb::ImageSectionList(const SectionFactories &standIns,
                             std::shared_ptr<EquationSet> equations,
                             std::function<const CConfElkan *()> boards)
{
    using Step = CompileStep;
    using G = GeneralBlock;
    const auto own = [](const SectionMaker &standIn, SectionMaker maker) {
        return standIn ? standIn : std::move(maker);
    };
    std::vector<ImageSectionEntry> list;

    list.push_back({"point tables", Step::PointTables, {{G::kPointTableCount, 2}},
                    own(standIns.pointTables, [equations] {
                        return PlantPointTables(std::make_shared<EndingPointSets>(), equations);
                    })});
    list.push_back({"automation tables", Step::PointTables, {{G::kAutomationTableCount, 2}},
                    own(standIns.automationTables,
                        [equations] { return PlantAutomationTables(equations); })});
    // The blobs are built first in each compile: the cell records take their positions.
    list.push_back({"board blobs", Step::CardPositions, {{G::kBoardBlobCount, 2}},
                    own(standIns.boards, plain<CConfElkan>())});
    list.push_back({"automation logic block", Step::Plant, {},
                    own(standIns.logicBlock, [equations] {
                        return std::make_unique<AutomationLogicBlock>(equations);
                    })});
    list.push_back(
        {"IEC 61850 section", Step::Plant, {}, own(standIns.iec61850, plain<Iec61850Compiler>())});
    list.push_back({"IEC address table", Step::Plant, {},
                    own(standIns.addressTable, plain<IecAddressTables>())});
    list.push_back(
        {"dataset table", Step::Plant, {}, own(standIns.datasetTable, plain<DatasetTable>())});
    list.push_back({"equation program", Step::BeforeGeneralBlock,
                    {{G::kEquationCount, 4}, {G::kEquationLength, 4}},
                    own(standIns.equations, [equations] {
                        return std::make_unique<EquationProgramSection>(equations);
                    })});
    // The routing sections fill their own counts (6006, 6096): a count there is one per row.
    list.push_back(
        {"routing table", Step::Routes, {}, own(standIns.routing, plain<RoutingTableSection>())});
    list.push_back({"front-end table", Step::Routes, {},
                    own(standIns.frontEnd, plain<FrontEndTableSection>())});
    list.push_back({"oscillography descriptions", Step::PointTables,
                    {{G::kOscDescriptionCount, 4}},
                    own(standIns.oscDescriptions, [boards] {
                        return std::make_unique<OscDescriptionSection>(
                            [boards]() -> const OscDescriptions * {
                                const CConfElkan *b = boards ? boards() : nullptr;
                                return b ? &b->oscDescriptions() : nullptr;
                            });
                    })});
    return list;
}

} // namespace dbpush
