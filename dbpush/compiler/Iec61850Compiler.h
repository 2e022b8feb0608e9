// Image section 7, the IEC 61850 client configuration: the IEDs, their GOOSE and report control
// blocks, the points fed by the blocks' datasets, the IED alarm points and the commands.
//
// OFFSET  SIZE   FIELD
//   0     4      BE32 L = 14 + the byte length of the seven parts
//   4     7 x 2  BE16 record counts of parts 1-7
//  18     ...    the parts, in order, count x entry size bytes each
//
// Parts and entry sizes: 1 IEDs (35), 2 GOOSE blocks (492), 3 points of the GOOSE datasets
// (161), 4 report blocks (462), 5 points of the report datasets (161), 6 IED alarm points (4),
// 7 commands (144). Each entry's layout is given at the top of Iec61850Compiler.cpp, which
// writes and reads it. A text field of n + 1 bytes holds at most n characters and ends in NUL.
#pragma once

#include "dbpush/compiler/ImageSections.h"

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dbpush {

// The entries of a section as its read half gives them back (fields as the entry layouts name
// them; texts as UTF-8).
struct Iec61850Ied
{
    std::uint16_t id = 0;
    std::string address; // dotted
    std::uint32_t psel = 0;
    std::uint16_t ssel = 0, tsel = 0;
    std::string name;
};

struct Iec61850ControlBlock
{
    std::uint16_t ied = 0;
    std::string objectRef, lnName, cbRef, cbId, datasetRef;
    // GOOSE blocks.
    std::string mac, appId, confRev;
    // Report blocks.
    std::uint16_t integrityPeriod = 0;
    std::uint8_t buffered = 0, triggerOptions = 0;
};

struct Iec61850Member
{
    std::uint16_t point = 0, type = 0, block = 0, pos = 0, posIn = 0, qPos = 0, qPosIn = 0,
                  tPos = 0, tPosIn = 0;
    float upper = 0, lower = 0;
    std::string name;
    std::uint16_t nameLength = 0, fcdaLength = 0, baseLength = 0;
};

struct Iec61850AlarmLink
{
    std::uint16_t ied = 0, point = 0;
};

struct Iec61850Command
{
    std::uint16_t ied = 0, point = 0, kind = 0;
    float upper = 0, lower = 0;
    std::uint8_t operation = 0;
    std::string reference;
};

struct Iec61850Records
{
    std::vector<Iec61850Ied> ieds;
    std::vector<Iec61850ControlBlock> gooseBlocks;
    std::vector<Iec61850Member> gooseMembers;
    std::vector<Iec61850ControlBlock> reportBlocks;
    std::vector<Iec61850Member> reportMembers;
    std::vector<Iec61850AlarmLink> alarms;
    std::vector<Iec61850Command> commands;
};

class Iec61850Compiler : public RawReadSection
{
public:
    static constexpr std::size_t kParts = 7;
    static constexpr std::array<std::size_t, kParts> kEntrySize{35, 492, 161, 462, 161, 4, 144};
    // A part holds at most this many bytes of entries.
    static constexpr std::size_t kPartCapacity = 1048576;

    void Build(CompileContext &ctx);
    void WriteIec61850Section(platform::ByteWriter &out);

    bool Compile(CompileContext &ctx) override
    {
        Build(ctx);
        return true;
    }
    void Write(CompileContext &, platform::ByteWriter &out) override
    {
        WriteIec61850Section(out);
    }
    // Checks the length word against the seven counts and their entry sizes, keeps the
    // section's bytes (length word included) as they stand and reads its entries into
    // records(); a length of 0 is no section.
    void Read(SectionReadContext &ctx, platform::ByteReader &in) override;
    const Iec61850Records &records() const { return m_records; }
    // The entries of a section after its length word: the seven counts, then the parts. An
    // entry past the end, or a text that fills its field without its NUL, throws
    // platform::FormatError.
    static Iec61850Records ReadRecords(std::span<const std::uint8_t> section,
                                       std::size_t baseOffset = 0);

    std::uint16_t count(std::size_t part) const { return m_counts.at(part); }
    const std::vector<std::uint8_t> &partBytes(std::size_t part) const { return m_parts.at(part); }

private:
    struct Part;
    void BuildIeds(CompileContext &ctx, Part &part);
    void BuildGooseBlocks(CompileContext &ctx, Part &part);
    void BuildReportBlocks(CompileContext &ctx, Part &part);
    void BuildAttributes(CompileContext &ctx, Part &part);
    void ReportUnreachedMembers(CompileContext &ctx);
    void BuildAlarmPoints(CompileContext &ctx, Part &part);
    void BuildCommands(CompileContext &ctx, Part &part);
    bool iedInImage(CompileContext &ctx, long long ied, std::string_view table,
                    std::string_view row, std::string_view what);

    std::array<std::vector<std::uint8_t>, kParts> m_parts;
    std::array<std::uint16_t, kParts> m_counts{};
    // Key text of a control block (IED id/LD/LN$dataset) -> its entry index in the part
    // just built.
    std::map<std::string, std::uint16_t> m_controlBlockIndex;
    // The key texts of the GOOSE and the report blocks both, for the members no block carries.
    std::set<std::string> m_blockKeys;
    // The IEDs of part 1: only those with a control block have an entry.
    std::set<long long> m_iedsInImage;
    Iec61850Records m_records;
};

} // namespace dbpush
