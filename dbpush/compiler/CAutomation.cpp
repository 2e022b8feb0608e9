#include "dbpush/compiler/CAutomation.h"

#include "dbpush/compiler/GeneralBlock.h"

namespace dbpush {

CAutomation::CAutomation(AutomationTableCompilers compilers)
    : DirectorySection(TableDirectory("automation table", AutomationTableKinds())),
      m_compilers(std::move(compilers))
{}

bool CAutomation::Compile(CompileContext &ctx, int cell)
{
    const DirectoryStep steps[] = {
        {"SinglePointCalcStd", 0, &m_compilers.calculatedPoints, 0, "DigitaleCalcolato", true},
        {"SingleCommandFollowUp", 0, &m_compilers.commandFollowUps, 1, "TelecomandoAttivazioneSeq",
         true},
    };
    return CompileDirectorySteps(ctx, cell, steps, m_directory);
}

std::vector<ImageTableEntry> CAutomation::ReadTables(platform::ByteReader &in, std::size_t count)
{
    return TableDirectory("automation table", AutomationTableKinds()).read(in, count);
}

void CAutomation::Read(SectionReadContext &ctx, platform::ByteReader &in)
{
    m_read = ReadTables(in, ctx.block.fields().automationTableCount);
}

} // namespace dbpush
