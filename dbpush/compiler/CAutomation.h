// The automation directory of the image: the calculated single points with their
// contributors (code 0) and the command follow-ups (code 1), in the directory form of the
// point tables, right after them.
#pragma once

#include "dbpush/compiler/DirectorySteps.h"
#include "dbpush/compiler/ImageSections.h"
#include "dbpush/compiler/TableDirectory.h"

#include <vector>

namespace dbpush {

// The compilers of the two tables; an unset one refuses a plant that has rows of its kind.
struct AutomationTableCompilers
{
    PointTableCompile calculatedPoints; // code 0, from QryRiepilogoCalcolati
    PointTableCompile commandFollowUps; // code 1, from QuerySC_TCAttivazioneSequenza (flag 0)
};

class CAutomation : public ImageSection
{
public:
    explicit CAutomation(AutomationTableCompilers compilers = {});

    bool Compile(CompileContext &ctx, int cell);
    bool Compile(CompileContext &ctx) override { return Compile(ctx, ctx.cellIndex); }
    std::uint16_t GetTableCount() const { return m_directory.tableCount(); }
    std::uint32_t Count(std::size_t) const override { return GetTableCount(); }
    void WriteTables(platform::ByteWriter &out) { m_directory.write(out); }
    void Write(CompileContext &, platform::ByteWriter &out) override { WriteTables(out); }
    // Reads the image's directory (its count from the general block) into readTables().
    void Read(SectionReadContext &ctx, platform::ByteReader &in) override;
    const std::vector<ImageTableEntry> &readTables() const { return m_read; }

    const TableDirectory &directory() const { return m_directory; }

    // Reads the count entries of an image's automation directory (see TableDirectory::read).
    static std::vector<ImageTableEntry> ReadTables(platform::ByteReader &in, std::size_t count);

private:
    AutomationTableCompilers m_compilers;
    TableDirectory m_directory;
    std::vector<ImageTableEntry> m_read;
};

} // namespace dbpush
