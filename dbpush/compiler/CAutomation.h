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

class CAutomation : public DirectorySection
{
public:
    explicit CAutomation(AutomationTableCompilers compilers = {});

    bool Compile(CompileContext &ctx, int cell) override;
    using DirectorySection::Compile;
    // Reads the image's directory (its count from the general block) into readTables().
    void Read(SectionReadContext &ctx, platform::ByteReader &in) override;

    // Reads the count entries of an image's automation directory (see TableDirectory::read).
    static std::vector<ImageTableEntry> ReadTables(platform::ByteReader &in, std::size_t count);

private:
    AutomationTableCompilers m_compilers;
};

} // namespace dbpush
