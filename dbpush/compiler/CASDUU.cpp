#include "dbpush/compiler/CASDUU.h"

#include "dbpush/compiler/CompileMaps.h"
#include "dbpush/compiler/GeneralBlock.h"
#include "dbpush/compiler/PlantProblems.h"
#include "dbpush/compiler/PointIndexRegistry.h"

#include "platform/bytes/ByteReader.h"
#include "platform/core/Error.h"

#include <string>

namespace dbpush {

CASDUU::CASDUU() : DirectorySection(TableDirectory("point table", {})) {}

CASDUU::CASDUU(std::span<const PointKind> kinds, PointTableCompilers compilers)
    : DirectorySection(TableDirectory("point table", DirectoryKinds(kinds))), m_kinds(kinds),
      m_compilers(std::move(compilers))
{}

bool CASDUU::Compile(CompileContext &ctx, int cell)
{
    // A build without any point compiler cannot carry the plant's points at all.
    if (m_compilers.empty()) {
        if (!ctx.maps.IecAddrMap.empty())
            ctx.problems.report("IEC_ADDR_LIST", "all rows",
                                "this build cannot compile the point tables of the image");
        return true;
    }
    // Compile order: each kind plain, then its second table; the directory writes them in
    // image order.
    std::vector<DirectoryStep> steps;
    for (const PointKind &kind : m_kinds) {
        const auto it = m_compilers.find(kind.typeCode);
        const PointTableCompile *compile = it == m_compilers.end() ? nullptr : &it->second;
        steps.push_back({kind.label, 0, compile, kind.typeCode, kind.table, true});
        if (kind.hasWtt())
            steps.push_back(
                {kind.labelWtt, kind.variantWtt, compile, kind.typeCodeWtt, kind.table, false});
    }
    return CompileDirectorySteps(ctx, cell, steps, m_directory);
}

std::vector<ImageTableEntry> CASDUU::ReadTables(platform::ByteReader &in, std::size_t count,
                                                PointIndexRegistry &registry,
                                                std::span<const PointKind> kinds)
{
    registry.ResetTypeSlots();
    TableDirectory directory("point table", DirectoryKinds(kinds));
    std::vector<ImageTableEntry> entries = directory.read(in, count);
    // The whole directory must fit the registry before any table is registered.
    CheckRegistryCapacity(entries, in.offset());
    // A refused reservation leaves that table's points unregistered; its records still count.
    for (const ImageTableEntry &e : entries)
        registry.ReserveTypeSlots(e.typeCode, e.count);
    return entries;
}

void CASDUU::CheckRegistryCapacity(const std::vector<ImageTableEntry> &tables,
                                   std::size_t offset)
{
    std::size_t total = 0;
    for (const ImageTableEntry &e : tables)
        total += e.count;
    if (total > PointIndexRegistry::kCapacity)
        throw platform::FormatError(offset, "point tables",
                                    "they hold " + std::to_string(total) +
                                        " points; the read-back registers at most " +
                                        std::to_string(PointIndexRegistry::kCapacity));
}

void CASDUU::Read(SectionReadContext &ctx, platform::ByteReader &in)
{
    m_read = ReadTables(in, ctx.block.fields().pointTableCount, ctx.registry, m_kinds);
}

} // namespace dbpush
