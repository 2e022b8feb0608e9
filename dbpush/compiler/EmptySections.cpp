// The empty sections: what an image holds for a part of the plant that has no compiler in this
// build. Each refuses (through a compile message) a plant that has rows the section would carry,
// so that an image never silently lacks part of its plant.
#include "dbpush/compiler/ImageSections.h"

#include "dbpush/compiler/CASDUU.h"
#include "dbpush/compiler/CAutomation.h"
#include "dbpush/compiler/Iec61850Compiler.h"
#include "dbpush/compiler/IecAddressTables.h"
#include "dbpush/compiler/RoutingFrontEndTables.h"

#include "dbpush/compiler/CompileMaps.h"
#include "dbpush/compiler/PlantProblems.h"

#include "platform/bytes/ByteWriter.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <string>

namespace dbpush {
namespace {

void refuseRows(CompileContext &ctx, const char *table, const char *section)
{
    if (!ctx.db.hasTable(table))
        return;
    platform::db::Statement s = ctx.db.prepare(std::string("SELECT * FROM [") + table + "]");
    if (s.step())
        ctx.problems.report(table, "all rows",
                            std::string("this build cannot compile the ") + section +
                                " of the image");
}

class EmptyBoards : public BoardCompiler
{
public:
    void Build(CompileContext &) override {}
    const std::map<int, int> &BoardPositionMap() const override { return m_positions; }
    std::uint16_t GetBlobCount() const override { return 0; }
    std::size_t GetBlobsSize() const override { return 0; }
    void WriteBlobs(platform::ByteWriter &) override {}
    std::uint32_t GetOscDescriptionCount() const override { return 0; }
    void WriteOscDescriptions(platform::ByteWriter &) override {}

private:
    std::map<int, int> m_positions;
};

class EmptyEquations : public EquationProgram
{
public:
    void LoadEquations(CompileContext &ctx) override
    {
        refuseRows(ctx, "BOOLEAN_EXPRESSIONS", "equation program");
    }
    std::uint32_t programLength() const override { return 0; }
    std::uint32_t equationCount() const override { return 0; }
    void Write(platform::ByteWriter &) override {}
};

class EmptyLogicBlock : public LogicBlock
{
public:
    void CompileLogicBlock(CompileContext &ctx) override
    {
        for (const char *table : {"LOGICHE_SRR", "LOGICHE_AND", "MULTICAST", "ARMAMENTI",
                                  "CARICHI_LOGICI", "ARMAMENTI_CFG", "ANOMALIA_RETE", "TC_TEST"})
            refuseRows(ctx, table, "automation logic block");
    }
    void WriteLogicBlock(platform::ByteWriter &out) override { out.zeros(kSize); }
};

template <typename Base, typename Empty>
void complete(std::function<std::unique_ptr<Base>()> &factory)
{
    if (!factory)
        factory = [] { return std::make_unique<Empty>(); };
}

} // namespace

void SectionFactories::completeWithEmptySections()
{
    complete<PointTableDirectory, CASDUU>(pointTables);
    complete<AutomationDirectory, CAutomation>(automationTables);
    complete<BoardCompiler, EmptyBoards>(boards);
    complete<EquationProgram, EmptyEquations>(equations);
    complete<LogicBlock, EmptyLogicBlock>(logicBlock);
    complete<Iec61850Section, Iec61850Compiler>(iec61850);
    complete<AddressTables, IecAddressTables>(addressTables);
    complete<RoutingTables, RoutingFrontEndTables>(routing);
}

} // namespace dbpush
