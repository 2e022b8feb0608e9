// Image sections 11 and 12: the routing table (which common addresses the RTU forwards over
// which board) and the front-end table (the event and transparent address ranges of the
// sub-RTUs behind a master front-end). The routing build also checks the common addresses.
//
// Routing entry, 5 bytes:
// OFFSET  SIZE  FIELD
//   0     2     common address, low 16 bits, BE
//   2     1     kind: 1 routed common address, 2 remote of an IEC 101/104 master line
//   3     2     board position, BE
//
// Front-end entry, 92 bytes:
// OFFSET  SIZE  FIELD
//  10g    4     g = 0-7: start information object address of range group g, BE
//  10g+4  4     end information object address of group g, BE
//  10g+8  2     common address of group g, low 16 bits, BE
//  80     4     start information object address of the sub-RTU, BE
//  84     4     end information object address of the sub-RTU, BE
//  88     2     common address of the sub-RTU, low 16 bits, BE
//  90     1     kind: 2 event (SOE) ranges, 1 transparent ranges
//  91     1     board position of the master front-end, low 8 bits
#pragma once

#include "dbpush/compiler/ImageSections.h"

#include <array>
#include <cstdint>
#include <vector>

namespace dbpush {

struct RoutingEntry
{
    static constexpr std::size_t kSize = 5;
    std::int32_t commAddr = 0;
    std::uint8_t kind = 0;
    std::uint16_t position = 0;
};

struct FrontEndEntry
{
    static constexpr std::size_t kSize = 92;
    struct Range
    {
        std::int32_t start = 0, end = 0, commAddr = 0;
    };
    std::array<Range, 8> groups{};
    Range subRtu;
    std::uint8_t kind = 0;
    std::uint8_t position = 0;
};

class RoutingFrontEndTables
{
public:
    void BuildRoutingTable(CompileContext &ctx);
    void BuildFrontEndTable(CompileContext &ctx);
    void WriteRoutingTable(platform::ByteWriter &out);
    void WriteFrontEndTable(platform::ByteWriter &out);
    // Read count entries of an image's table; an entry past the end throws FormatError.
    void ReadRoutingTable(platform::ByteReader &in, std::size_t count);
    void ReadFrontEndTable(platform::ByteReader &in, std::size_t count);

    const std::vector<RoutingEntry> &routing() const { return m_routing; }
    const std::vector<FrontEndEntry> &frontEnds() const { return m_frontEnds; }

private:
    std::vector<RoutingEntry> m_routing;
    std::vector<FrontEndEntry> m_frontEnds;
};

// The two tables as sections of the image; each counts its entries at 6006 or 6096 itself.
class RoutingTableSection : public ImageSection
{
public:
    bool Compile(CompileContext &ctx) override
    {
        m_tables.BuildRoutingTable(ctx);
        return true;
    }
    void Write(CompileContext &, platform::ByteWriter &out) override
    {
        m_tables.WriteRoutingTable(out);
    }
    void Read(SectionReadContext &ctx, platform::ByteReader &in) override;
    const std::vector<RoutingEntry> &routing() const { return m_tables.routing(); }

private:
    RoutingFrontEndTables m_tables;
};

class FrontEndTableSection : public ImageSection
{
public:
    bool Compile(CompileContext &ctx) override
    {
        m_tables.BuildFrontEndTable(ctx);
        return true;
    }
    void Write(CompileContext &, platform::ByteWriter &out) override
    {
        m_tables.WriteFrontEndTable(out);
    }
    void Read(SectionReadContext &ctx, platform::ByteReader &in) override;
    const std::vector<FrontEndEntry> &frontEnds() const { return m_tables.frontEnds(); }

private:
    RoutingFrontEndTables m_tables;
};

} // namespace dbpush
