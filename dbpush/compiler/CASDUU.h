// The point-table directory of the image: runs the point-table compilers in their fixed order,
// collects their tables and writes the non-empty ones in directory order; on the way back it
// checks and reads the entries of an image.
#pragma once

#include "dbpush/compiler/DirectorySteps.h"
#include "dbpush/compiler/ImageSections.h"
#include "dbpush/compiler/PointKind.h"
#include "dbpush/compiler/TableDirectory.h"

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace dbpush {

class PointIndexRegistry;

// The compilers of a build, by the plain type code of their kind; a kind without one refuses a
// plant that has points of its kind.
using PointTableCompilers = std::map<std::uint8_t, PointTableCompile>;

class CASDUU : public DirectorySection
{
public:
    // The directory of no kinds: the empty section of a build without point compilers.
    CASDUU();
    // kinds: the point-kind table (PointKinds()); each kind gives its plain and second step.
    CASDUU(std::span<const PointKind> kinds, PointTableCompilers compilers);

    // Runs the steps of the kinds in order; at the first table that cannot be loaded tells message
    // 161 with the step's label and returns false, later steps not run.
    bool Compile(CompileContext &ctx, int cell) override;
    using DirectorySection::Compile;
    // Reads the image's directory (its count from the general block) into readTables().
    void Read(SectionReadContext &ctx, platform::ByteReader &in) override;

    // Reads the count entries of an image's point-table directory (see TableDirectory::read),
    // after resetting the registry's type slots; reserves each table's count under its code.
    static std::vector<ImageTableEntry> ReadTables(platform::ByteReader &in, std::size_t count,
                                                   PointIndexRegistry &registry,
                                                   std::span<const PointKind> kinds);
    // Throws platform::FormatError (at offset) when the tables hold more points than the
    // read-back registers; run before any table is registered.
    static void CheckRegistryCapacity(const std::vector<ImageTableEntry> &tables,
                                      std::size_t offset);

private:
    std::span<const PointKind> m_kinds;
    PointTableCompilers m_compilers;
};

} // namespace dbpush
