// The compile loop the point-table and automation directories share: each step calls its
// table's compiler with its variant flag; a failing table stops the loop with message 161.
#pragma once

#include "dbpush/compiler/ImageSections.h"
#include "dbpush/compiler/TableDirectory.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace dbpush {

// Compiles one table for a variant flag and adds it to the directory with out.add(code,
// record size, count, records); a table without records may be left out. False when the
// table cannot be loaded from the database; plant problems go to ctx.problems and do not make
// it fail.
using PointTableCompile =
    std::function<bool(CompileContext &ctx, int cell, int variant, TableDirectory &out)>;

struct DirectoryStep
{
    const char *label;
    int variant;
    const PointTableCompile *compile; // null or empty: no compiler in this build
    std::uint8_t code;                // the only table the step may add
    const char *sourceTable;          // refused when it has rows and there is no compiler
    bool firstOfKind;                 // the refusal is reported once per kind
};

// "Can't load from database and write in binary configuration: %1 "
std::string LoadFailureMessage(const std::string &label);

// Runs the steps in order; false at the first table that cannot be loaded.
bool CompileDirectorySteps(CompileContext &ctx, int cell, std::span<const DirectoryStep> steps,
                           TableDirectory &out);

// A section that is one directory of tables: compiled table by table for a cell, counted,
// written and read back whole.
class DirectorySection : public ImageSection
{
public:
    virtual bool Compile(CompileContext &ctx, int cell) = 0;
    bool Compile(CompileContext &ctx) override { return Compile(ctx, ctx.cellIndex); }
    std::uint16_t GetTableCount() const { return m_directory.tableCount(); }
    std::uint32_t Count(std::size_t) const override { return GetTableCount(); }
    void WriteTables(platform::ByteWriter &out) { m_directory.write(out); }
    void Write(CompileContext &, platform::ByteWriter &out) override { WriteTables(out); }
    // The entries Read took from an image's directory.
    const std::vector<ImageTableEntry> &readTables() const { return m_read; }

    const TableDirectory &directory() const { return m_directory; }

protected:
    explicit DirectorySection(TableDirectory directory) : m_directory(std::move(directory)) {}

    TableDirectory m_directory;
    std::vector<ImageTableEntry> m_read;
};

} // namespace dbpush
