// Where the later sections of the image plug into the compile. CRtuConfDb holds one list of
// section entries in image order (ImageSectionList.cpp); each entry says when its compile runs,
// which general-block count fields it fills, and how it writes. The section objects behind the
// entries come from SectionFactories; a build without a section's compiler uses the empty one
// from EmptySections, which reports a plant that needs the section.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {
class ByteWriter;
}
namespace platform::db {
class Connection;
}

namespace dbpush {

class AutomationKeys;
struct CardKind;
struct CompileMaps;
class GeneralBlock;
class PlantProblems;
class PointIndexRegistry;

// What every section compiler may read and fill during one compile.
struct CompileContext
{
    platform::db::Connection &db;
    CompileMaps &maps;
    GeneralBlock &block;
    PlantProblems &problems;
    PointIndexRegistry &registry;
    int cellIndex = 1;
    // Card position key (IndiceSubtelaio x 100 + PostoCarta) -> running number of its blob.
    const std::map<int, int> *boardPositions = nullptr;
    // A yes/no question to the engineer (the platform's question box); true for Yes.
    std::function<bool(const std::string &)> askYesNo;
    // A message with only an OK button and no icon (the platform's message box).
    std::function<void(const std::string &)> notify;
    // The automation keys of this compile, emptied at its start.
    AutomationKeys *automationKeys = nullptr;
};

// Point tables (directory entries and records), in image section 3.
class PointTableDirectory
{
public:
    virtual ~PointTableDirectory() = default;
    virtual bool Compile(CompileContext &ctx, int cell) = 0;
    virtual std::uint16_t GetTableCount() const = 0;
    virtual void WriteTables(platform::ByteWriter &out) = 0;
};

// Automation tables, in image section 4; same form as the point tables.
class AutomationDirectory
{
public:
    virtual ~AutomationDirectory() = default;
    virtual bool Compile(CompileContext &ctx, int cell) = 0;
    virtual std::uint16_t GetTableCount() const = 0;
    virtual void WriteTables(platform::ByteWriter &out) = 0;
};

// Communication-board blobs (section 5) and oscillography descriptions (section 13).
class BoardCompiler
{
public:
    virtual ~BoardCompiler() = default;
    virtual void Build(CompileContext &ctx) = 0;
    virtual const std::map<int, int> &BoardPositionMap() const = 0;
    virtual std::uint16_t GetBlobCount() const = 0;
    virtual std::size_t GetBlobsSize() const = 0;
    virtual void WriteBlobs(platform::ByteWriter &out) = 0;
    virtual std::uint32_t GetOscDescriptionCount() const = 0;
    virtual void WriteOscDescriptions(platform::ByteWriter &out) = 0;
};

// The equation program (section 10).
class EquationProgram
{
public:
    virtual ~EquationProgram() = default;
    virtual void LoadEquations(CompileContext &ctx) = 0;
    virtual std::uint32_t programLength() const = 0;
    virtual std::uint32_t equationCount() const = 0;
    virtual void Write(platform::ByteWriter &out) = 0;
};

// The fixed 485188-byte automation logic block (section 6).
class LogicBlock
{
public:
    static constexpr std::size_t kSize = 485188;
    virtual ~LogicBlock() = default;
    virtual void CompileLogicBlock(CompileContext &ctx) = 0;
    virtual void WriteLogicBlock(platform::ByteWriter &out) = 0;
};

// The IEC 61850 section (section 7): BE32 length, seven BE16 counts, seven parts.
class Iec61850Section
{
public:
    virtual ~Iec61850Section() = default;
    virtual void Build(CompileContext &ctx) = 0;
    virtual void WriteIec61850Section(platform::ByteWriter &out) = 0;
};

// IEC address and dataset tables (sections 8 and 9), written from the compile maps.
class AddressTables
{
public:
    virtual ~AddressTables() = default;
    virtual void Check(CompileContext &ctx) = 0;
    virtual void WriteIecAddrTable(platform::ByteWriter &out, const CompileMaps &maps) = 0;
    virtual void WriteDatasetTable(platform::ByteWriter &out, const CompileMaps &maps) = 0;
};

// Routing and front-end tables (sections 11 and 12); their builders set the counts at 6006
// and 6096 of the general block.
class RoutingTables
{
public:
    virtual ~RoutingTables() = default;
    virtual void BuildRoutingTable(CompileContext &ctx) = 0;
    virtual void BuildFrontEndTable(CompileContext &ctx) = 0;
    virtual void WriteRoutingTable(platform::ByteWriter &out) = 0;
    virtual void WriteFrontEndTable(platform::ByteWriter &out) = 0;
};

// When an entry's compile runs, in this order; entries of one step run in image order. The
// general block and the cell records are built between BeforeGeneralBlock and Routes.
enum class CompileStep {
    BeforeGeneralBlock, // its sizes go into the general block before the block's own steps
    Routes,             // the routing and front-end tables, first after the cell records
    Plant,              // the sections read from the plant and the compile maps
    PointTables,        // the point-table directories last; a failed one stops the compile
};

// A big-endian general-block field an entry fills from its section once the section compiled.
struct SectionCount
{
    std::size_t offset = 0;
    int width = 2; // bytes: 2 or 4
    std::function<std::uint32_t()> value;
};

// One section of the image. compile may be empty (the section was built earlier, or shares the
// object of an earlier entry); false stops the compile.
struct ImageSectionEntry
{
    const char *section = "";
    CompileStep step = CompileStep::Plant;
    std::vector<SectionCount> counts;
    std::function<bool(CompileContext &)> compile;
    std::function<void(CompileContext &, platform::ByteWriter &)> write;
};

// The section compilers a compile uses; each factory makes a fresh object per compile (the
// board compiler also once more for the image write). Unset factories give the empty sections.
struct SectionFactories
{
    std::function<std::unique_ptr<PointTableDirectory>()> pointTables;
    std::function<std::unique_ptr<AutomationDirectory>()> automationTables;
    std::function<std::unique_ptr<BoardCompiler>()> boards;
    std::function<std::unique_ptr<EquationProgram>()> equations;
    std::function<std::unique_ptr<LogicBlock>()> logicBlock;
    std::function<std::unique_ptr<Iec61850Section>()> iec61850;
    std::function<std::unique_ptr<AddressTables>()> addressTables;
    std::function<std::unique_ptr<RoutingTables>()> routing;
    // The card-kind table (CardKinds()): the cell record takes the communication cards' kind
    // bytes from it; without it every card is written as an I/O card.
    std::span<const CardKind> cardKinds;

    // Fills every unset factory with its empty section.
    void completeWithEmptySections();
};

} // namespace dbpush
