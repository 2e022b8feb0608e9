// Reading a configuration image back (from disk or uploaded from the RTU) into its sections, for
// the plant rebuild. The image is outside input: every count, size and offset is checked against
// the bytes that remain before anything is taken, the version text is checked first, and a file
// that does not hold together gives a failure with its message number and nothing else. After
// the general block and the cell records, the sections are read by the section list's own read
// halves (CRtuConfDb::ReadImageSections), in image order; this file adds the version front, the
// older layout and the fields below.
//
// The image is the general block (GeneralBlock.h), n cell records (CellRecord.h; n = the cell
// count when the RTU is distributed, else 1), then the sections of the one section list
// (assembler/ImageSectionList.cpp), each in its own file with its layout, and the CRC trailer,
// which is not read.
//
// The older variant (version text "08.04", written by the XML conversion) carries a 3015-byte
// first block, one cell record, the point tables (read into the current records, see
// OlderVariantPoints.h), the board blobs, a four-column address table
// (centres A-C and automation), the datasets and the equation program (treebridge's 5-byte
// expression tokens, ExpressionTokens.h, restored in their own form). Its first block is moved
// to the places of the current general block, so that the restores read one layout.
#pragma once

#include "dbpush/boards/OscDescriptions.h"
#include "dbpush/compiler/EquationSet.h"
#include "dbpush/compiler/GeneralBlock.h"
#include "dbpush/compiler/Iec61850Compiler.h"
#include "dbpush/compiler/LogicBlock.h"
#include "dbpush/compiler/TableDirectory.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace dbpush {

struct PointKind;
class PointIndexRegistry;

// A point of an image whose source is a line of a communication card: the rebuild finds its
// line row among the rows the card's blob gave back.
struct ImageLinePoint
{
    std::uint8_t kind = 0; // the catalogue's kind code
    std::uint32_t number = 0;
    std::string description;
    // The card the record names (a current image's records only; 0: not known).
    int cell = 0;
    int cardPosition = 0;
};

// A point of an older image the rebuild cannot restore: the box names it (by the name the
// caller gives its number, the running number or the document's ID), its description, its
// table and why.
struct UnplacedPoint
{
    std::uint32_t number = 0;
    std::string description;
    std::string table;
    std::string why;
    bool operator==(const UnplacedPoint &) const = default;

    // name: how the box calls the point, "point 21" or "point ID=\"24\"".
    std::string text(const std::string &name) const
    {
        return name + " \"" + description + "\" (" + table + "): " + why + "; it is not restored";
    }
};

struct ImageReadBack
{
    static constexpr std::size_t kAddressColumns = 9;
    static constexpr std::size_t kAutomationColumn = 8;
    static constexpr std::size_t kAddressRowSize = 6;
    // The restore keeps the equation texts in this many slots (the compile writes no more).
    static constexpr std::uint32_t kMaxEquations = dbpush::kMaxEquations;

    // As in the file: every field big-endian (an older image's first block moved into place).
    GeneralBlock general;
    bool olderVariant = false;
    // What of an older image the restores leave out, for the log.
    std::vector<std::string> notes;
    // The points of an older image the plant has no table for: the rebuild fails naming them.
    std::vector<UnplacedPoint> unplaced;
    // The points of an older image whose source is a line: each needs its line row.
    std::vector<ImageLinePoint> onLines;
    // The points of an older image without a source element that their restore books on the
    // card at position 0 of the first cell: the rebuild fails naming them unless a card is there.
    std::vector<UnplacedPoint> onNoCard;
    // The section list's names in image order, as read (a section the variant lacks is among
    // them, read as empty); the rebuild restores them in this order, step by step.
    std::vector<std::string> sections;
    // Cell number i + 1 is cells[i].
    std::vector<std::vector<std::uint8_t>> cells;
    std::vector<ImageTableEntry> pointTables;
    std::vector<ImageTableEntry> automationTables;
    std::vector<std::uint8_t> boardBlobs; // after the size word
    std::vector<std::uint8_t> logicBlock; // empty in an older image
    std::optional<LogicBlockRecords> logicRecords; // its records; none in an older image
    std::vector<std::uint8_t> iec61850;   // after the length word
    Iec61850Records iec61850Records;      // its entries, as the section's read half gave them
    std::uint32_t addressRows = 0;
    // The nine columns one after the other (IecAddressTables::ReadIecAddrRow reads a row).
    std::vector<std::uint8_t> addressTable;
    std::vector<std::uint8_t> datasets;
    std::vector<std::uint8_t> equationProgram;
    std::uint32_t equationCount = 0;
    std::uint16_t frontEndCount = 0;
    std::vector<std::uint8_t> frontEnds;
    std::uint32_t oscCount = 0;
    OscReadBack osc;
};

// Why an image was refused: the catalogue message to show (153 "Error reading binary fle" for
// a file that does not hold together, 169 "Error rebuilding database." for one of another
// version) and what was wrong, for the log.
struct ImageReadFailure
{
    int message = 153;
    std::string detail;
};

struct ImageReadResult
{
    std::optional<ImageReadBack> image;
    ImageReadFailure failure;
    explicit operator bool() const { return image.has_value(); }
};

// Version texts at general-block offset 212.
inline constexpr const char *kImageVersion = GeneralBlock::kCurrentVersion;
inline constexpr const char *kOlderImageVersion = "08.04";

// Reads a whole image file as bytes. kinds: the point-kind table (PointKinds()); registry: the
// point-index registry that the point restores fill afterwards (its slots are laid out as the
// image's tables; an image whose tables pass its capacity is refused).
ImageReadResult ReadImageBytes(std::span<const std::uint8_t> file, std::span<const PointKind> kinds,
                               PointIndexRegistry &registry);
// The same from a file on disk; a file that cannot be read fails with message 129.
ImageReadResult ReadImageFile(const std::string &path, std::span<const PointKind> kinds,
                              PointIndexRegistry &registry);

} // namespace dbpush
