// The one shape of the image's sections after the general block and the cell records. The
// assembler (dbpush/assembler) holds one list of entries in image order; each entry names its
// section, says when it compiles, which general-block count fields it fills, and makes its
// section object, which compiles, writes and reads the section's bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {
class ByteReader;
class ByteWriter;
} // namespace platform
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

// What a section's read half works on: the general block of the image being read (the counts
// and sizes its bytes are checked against) and the registry its point tables reserve slots in.
struct SectionReadContext
{
    const GeneralBlock &block;
    PointIndexRegistry &registry;
};

// One section of the image, made afresh for each compile by its entry's maker. Compile runs in
// the entry's step (false stops the compile); Count gives the general-block count fields the
// entry names; Write appends the section's bytes. Read is the way back: it takes the section's
// bytes of an image, from the reader's position, checks them against the general block and
// the file (a count, size or record that does not fit throws platform::FormatError, nothing
// kept then) and keeps what it read in the section's own records; the reader ends after the
// section.
class ImageSection
{
public:
    virtual ~ImageSection() = default;
    virtual bool Compile(CompileContext &ctx) = 0;
    // The value for the count field at offset (one of the entry's SectionCount offsets).
    virtual std::uint32_t Count(std::size_t /*offset*/) const { return 0; }
    virtual void Write(CompileContext &ctx, platform::ByteWriter &out) = 0;
    virtual void Read(SectionReadContext &ctx, platform::ByteReader &in) = 0;
};

// A section whose read half keeps the bytes as they stand until the section has a record read
// of its own; the length comes from the general block.
class RawReadSection : public ImageSection
{
public:
    const std::vector<std::uint8_t> &readBytes() const { return m_read; }

protected:
    void keepRead(platform::ByteReader &in, std::size_t n, const char *field);
    // For a read half that puts the bytes together itself (another layout of the section).
    void keep(std::vector<std::uint8_t> bytes) { m_read = std::move(bytes); }

private:
    std::vector<std::uint8_t> m_read;
};

using SectionMaker = std::function<std::unique_ptr<ImageSection>()>;

// A section as an image read left it: its entry's name, the section holding what it read, and
// the file offsets of its first byte and of the byte after it.
struct ReadImageSection
{
    const char *name = "";
    std::unique_ptr<ImageSection> section;
    std::size_t begin = 0, end = 0;
};

// When an entry's compile runs, in this order, once per compile; entries of one step run in
// image order. The general block and the cell records are built between BeforeGeneralBlock and
// Routes.
enum class CompileStep {
    CardPositions,      // first, once the maps are read: the cell records take its positions
    BeforeGeneralBlock, // its sizes go into the general block before the block's own steps
    Routes,             // the routing and front-end tables, first after the cell records
    Plant,              // the sections read from the plant and the compile maps
    PointTables,        // the point-table directories last; a failed one stops the compile
};

// A big-endian general-block field an entry's section fills once it compiled.
struct SectionCount
{
    std::size_t offset = 0;
    int width = 2; // bytes: 2 or 4
};

// One section of the image in the list of sections (ImageSectionList).
struct ImageSectionEntry
{
    const char *section = "";
    CompileStep step = CompileStep::Plant;
    std::vector<SectionCount> counts;
    SectionMaker make;
};

// Per-entry stand-ins for tests: a set maker replaces the maker of its entry; unset ones keep
// the program's own sections.
struct SectionFactories
{
    SectionMaker pointTables;
    SectionMaker automationTables;
    SectionMaker boards;
    SectionMaker logicBlock;
    SectionMaker iec61850;
    SectionMaker addressTable;
    SectionMaker datasetTable;
    SectionMaker equations;
    SectionMaker routing;
    SectionMaker frontEnd;
    SectionMaker oscDescriptions;
    // The card-kind table the cell record takes the communication cards' kind bytes from;
    // empty: the program's (CardKinds()).
    std::optional<std::span<const CardKind>> cardKinds;
};

} // namespace dbpush
