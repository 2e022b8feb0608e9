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
// 7 commands (144). Each entry's layout is given beside its writer. A text field of n + 1
// bytes holds at most n characters and ends in NUL.
#pragma once

#include "dbpush/compiler/ImageSections.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace dbpush {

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
    // Checks the length word against the seven counts and their entry sizes and keeps the
    // section's bytes (length word included) as they stand.
    void Read(SectionReadContext &ctx, platform::ByteReader &in) override;

    std::uint16_t count(std::size_t part) const { return m_counts.at(part); }
    const std::vector<std::uint8_t> &partBytes(std::size_t part) const { return m_parts.at(part); }

private:
    struct Part;
    void BuildIeds(CompileContext &ctx, Part &part);
    void BuildGooseBlocks(CompileContext &ctx, Part &part);
    void BuildReportBlocks(CompileContext &ctx, Part &part);
    void BuildAttributes(CompileContext &ctx, Part &part);
    void BuildAlarmPoints(CompileContext &ctx, Part &part);
    void BuildCommands(CompileContext &ctx, Part &part);

    std::array<std::vector<std::uint8_t>, kParts> m_parts;
    std::array<std::uint16_t, kParts> m_counts{};
    // Key text of a control block (IED id/LD/LN$dataset) -> its entry index in the part
    // just built.
    std::map<std::string, std::uint16_t> m_controlBlockIndex;
};

} // namespace dbpush
