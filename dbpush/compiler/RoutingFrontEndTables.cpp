#include "dbpush/compiler/RoutingFrontEndTables.h"

#include "dbpush/compiler/CardPosition.h"
#include "dbpush/compiler/GeneralBlock.h"
#include "dbpush/compiler/PlantProblems.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Statement.h"

#include <map>
#include <set>
#include <string>

namespace dbpush {
namespace {

// The remotes of a line table bound to a board: line table, binding table, line column of the
// binding (empty for none), whether only remotes without ROUTER count, and the entry kind.
struct LineQuery
{
    const char *lineTable;
    const char *bindingTable;
    const char *lineColumn;
    bool routerFalse;
    std::uint8_t kind;
};

const LineQuery kRoutingQueries[] = {
    {"ROUTING_Elkan_Frenn_ETH", "PARMS_BIND_Elkan", "LINE_Elkan", false, 1},
    {"FRONTEND_101_MST", "PARMS_BIND_Elkan", "LINE_Elkan", true, 2},
    {"ROUTING_Elkan_Frenn_ETH", "PARMS_BIND_Frenn_ETH", "LINE_Frenn", false, 1},
    {"FRONTEND_101_MST", "PARMS_BIND_Frenn_ETH", "LINE_Frenn", true, 2},
    {"FRONTEND_104_MST", "PARMS_BIND_Frenn_ETH", "", true, 2},
};

const LineQuery kFrontEndQueries[] = {
    {"FRONTEND_101_MST", "PARMS_BIND_Elkan", "", false, 0},
    {"FRONTEND_101_MST", "PARMS_BIND_Frenn_ETH", "", false, 0},
    {"FRONTEND_104_MST", "PARMS_BIND_Frenn_ETH", "", false, 0},
};

// Rows in line-table order, so that the second of two equal addresses is the one reported.
std::string lineSql(const LineQuery &q)
{
    std::string sql = "SELECT A.COMM_ADDR AS COMM_ADDR, C.POSTOCARTA AS POSTOCARTA, "
                      "C.INDICESUBTELAIO AS INDICESUBTELAIO";
    if (*q.lineColumn)
        sql += std::string(", B.") + q.lineColumn + " AS LINE";
    sql += std::string(" FROM ") + q.lineTable + " AS A, " + q.bindingTable +
           " AS B, EQUIPAGGIAMENTO AS C WHERE A.LINE_ID = B.ID_PROT AND B.ID_SK = C.ID_SCHEDA";
    if (q.routerFalse)
        sql += " AND A.ROUTER = False";
    return sql + " ORDER BY A.ID";
}

int intOf(platform::db::Statement &s, const char *column)
{
    return static_cast<int>(s.column(column).toInt());
}

// Serial point tables whose points may not use a routed common address.
struct SerialTable
{
    const char *serialTable;
    const char *pointTable;
    const char *indexColumn;
};

const SerialTable kSerialTables[] = {
    {"BRIX_C_DC", "DOUBLECOMMAND", "INDICEDC"},
    {"BRIX_C_BO", "BITSTRING32BIT_OUTPUT", "INDICEBITOUT"},
    {"BRIX_C_RC", "REGULATINGSTEPCOMMAND", "INDICERSC"},
    {"BRIX_C_SC", "SINGLECOMMAND", "INDICESC"},
    {"BRIX_C_SE", "SETPOINTCOMMAND", "INDICESPC"},
    {"BRIX_M_BO", "BITSTRING32BIT", "INDICEBITS"},
    {"BRIX_M_DP", "DOUBLEPOINTINFORMATION", "INDICEDPI"},
    {"BRIX_M_IT", "INTEGRATEDTOTALS", "INDICEIT"},
    {"BRIX_M_ME", "MEASUREDNORMALIZEDVALUE", "INDICEMNV"},
    {"BRIX_M_SP", "SINGLEPOINTINFORMATION", "INDICESPI"},
    {"BRIX_M_ST", "STEPPOSITIONINFORMATION", "INDICESTPI"},
};

std::uint16_t countWord(CompileContext &ctx, std::size_t n, const char *table)
{
    if (n > 0xFFFF) {
        ctx.problems.report(table, "all rows",
                            std::to_string(n) + " entries, the image holds at most 65535");
        return 0;
    }
    return static_cast<std::uint16_t>(n);
}

void writeRange(platform::ByteWriter &out, const FrontEndEntry::Range &r)
{
    out.i32be(r.start);
    out.i32be(r.end);
    out.u16be(static_cast<std::uint16_t>(r.commAddr & 0xFFFF));
}

FrontEndEntry::Range readRange(platform::ByteReader &in)
{
    FrontEndEntry::Range r;
    r.start = in.i32be("front-end start address");
    r.end = in.i32be("front-end end address");
    r.commAddr = in.u16be("front-end common address");
    return r;
}

// One front-end entry from the columns of a FILE_TS_FROM_Elkan_PARMS row.
FrontEndEntry frontEndOf(platform::db::Recordset &rs, const std::string &prefix, int groups,
                         std::uint8_t kind, std::uint8_t position)
{
    auto field = [&](const std::string &name) -> std::int32_t {
        // Groups the table has no columns for hold no ranges.
        if (!rs.hasField(name))
            return 0;
        return static_cast<std::int32_t>(rs.field(name).toInt());
    };
    FrontEndEntry e;
    for (int g = 0; g < groups; ++g) {
        const std::string letter(1, static_cast<char>('A' + g));
        e.groups[static_cast<std::size_t>(g)] = {field(prefix + "_IOA_START_" + letter),
                                                 field(prefix + "_IOA_END_" + letter),
                                                 field(prefix + "_COMM_ADDR_" + letter)};
    }
    e.subRtu = {field(prefix + "_IOA_START_SUBRTU"), field(prefix + "_IOA_END_SUBRTU"),
                field(prefix + "_COMM_ADDR_SUBRTU")};
    e.kind = kind;
    e.position = position;
    return e;
}

} // namespace

void RoutingFrontEndTables::BuildRoutingTable(CompileContext &ctx)
{
    m_routing.clear();
    std::set<int> all, routed;
    for (const LineQuery &q : kRoutingQueries) {
        platform::db::Statement s = ctx.db.prepare(lineSql(q));
        while (s.step()) {
            const int commAddr = intOf(s, "COMM_ADDR");
            const int slot = intOf(s, "POSTOCARTA");
            const int subrack = intOf(s, "INDICESUBTELAIO");
            m_routing.push_back(
                {commAddr, q.kind, static_cast<std::uint16_t>(SlotPosition(subrack, slot))});
            if (all.count(commAddr)) {
                std::string line = "Duplicated common address " + std::to_string(commAddr) +
                                   " for remote on subtel " + std::to_string(subrack) + ", slot " +
                                   std::to_string(slot + 1);
                if (*q.lineColumn)
                    line += ", line " + std::to_string(intOf(s, "LINE"));
                ctx.problems.message(line + "\r\n");
            }
            all.insert(commAddr);
            if (q.kind == 1)
                routed.insert(commAddr);
        }
    }
    const std::uint16_t routes = countWord(ctx, m_routing.size(), "ROUTING_Elkan_Frenn_ETH");
    ctx.block.update([routes](GeneralBlockFields &f) { f.routingCount = routes; });

    if (routed.empty())
        return;
    // A serial table names its point by the point's row ID, as every serial view does.
    for (const SerialTable &t : kSerialTables) {
        platform::db::Statement s = ctx.db.prepare(
            std::string("SELECT C.COMM_ADDR, C.IEC_ADDR FROM ") + t.serialTable + " AS A, " +
            t.pointTable + " AS B, IEC_ADDR_LIST AS C WHERE A.ID_PT = B.ID AND B." + t.indexColumn +
            " = C.ID_PT");
        while (s.step()) {
            const int commAddr = static_cast<int>(s.column(0).toInt());
            if (routed.count(commAddr))
                ctx.problems.message("Common address " + std::to_string(commAddr) +
                                     " forbidden for remote point: Type " + t.pointTable +
                                     ", IEC Addr: " + std::to_string(s.column(1).toInt()) + "\r\n");
        }
    }
}

void RoutingFrontEndTables::BuildFrontEndTable(CompileContext &ctx)
{
    m_frontEnds.clear();
    std::map<int, int> positionOf;
    for (const LineQuery &q : kFrontEndQueries) {
        platform::db::Statement s = ctx.db.prepare(lineSql(q));
        while (s.step())
            positionOf[intOf(s, "COMM_ADDR")] =
                SlotPosition(intOf(s, "INDICESUBTELAIO"), intOf(s, "POSTOCARTA"));
    }
    platform::db::Recordset rs(ctx.db, "SELECT * FROM FILE_TS_FROM_Elkan_PARMS");
    for (; !rs.eof(); rs.moveNext()) {
        const auto soeStart = rs.field("SOE_IOA_START_SUBRTU").toInt();
        const auto transpStart = rs.field("TRANSP_IOA_START_SUBRTU").toInt();
        const auto it = positionOf.find(static_cast<int>(rs.field("SOE_COMM_ADDR_SUBRTU").toInt()));
        if (it == positionOf.end())
            continue;
        const auto position = static_cast<std::uint8_t>(it->second & 0xFF);
        if (soeStart != 0)
            m_frontEnds.push_back(frontEndOf(rs, "SOE", 8, 2, position));
        if (transpStart != 0)
            m_frontEnds.push_back(frontEndOf(rs, "TRANSP", 6, 1, position));
    }
    const std::uint16_t frontEnds =
        countWord(ctx, m_frontEnds.size(), "FILE_TS_FROM_Elkan_PARMS");
    ctx.block.update([frontEnds](GeneralBlockFields &f) { f.frontEndCount = frontEnds; });
}

void RoutingFrontEndTables::WriteRoutingTable(platform::ByteWriter &out)
{
    const std::size_t start = out.pos();
    for (const RoutingEntry &e : m_routing) {
        out.u16be(static_cast<std::uint16_t>(e.commAddr & 0xFFFF));
        out.u8(e.kind);
        out.u16be(e.position);
    }
    if (out.pos() - start != RoutingEntry::kSize * m_routing.size())
        throw platform::Error("routing table written with a wrong length");
}

void RoutingFrontEndTables::WriteFrontEndTable(platform::ByteWriter &out)
{
    const std::size_t start = out.pos();
    for (const FrontEndEntry &e : m_frontEnds) {
        for (const FrontEndEntry::Range &g : e.groups)
            writeRange(out, g);
        out.i32be(e.subRtu.start);
        out.i32be(e.subRtu.end);
        out.u16be(static_cast<std::uint16_t>(e.subRtu.commAddr & 0xFFFF));
        out.u8(e.kind);
        out.u8(e.position);
    }
    if (out.pos() - start != FrontEndEntry::kSize * m_frontEnds.size())
        throw platform::Error("front-end table written with a wrong length");
}

void RoutingFrontEndTables::ReadRoutingTable(platform::ByteReader &in, std::size_t count)
{
    std::vector<RoutingEntry> entries;
    platform::ByteReader table =
        in.sub(in.checkCount(count, RoutingEntry::kSize, "routing table") * RoutingEntry::kSize,
               "routing table");
    while (!table.atEnd()) {
        RoutingEntry e;
        e.commAddr = table.u16be("routing common address");
        e.kind = table.u8("routing kind");
        e.position = table.u16be("routing board position");
        entries.push_back(e);
    }
    m_routing = std::move(entries);
}

void RoutingFrontEndTables::ReadFrontEndTable(platform::ByteReader &in, std::size_t count)
{
    std::vector<FrontEndEntry> entries;
    platform::ByteReader table = in.sub(
        in.checkCount(count, FrontEndEntry::kSize, "front-end table") * FrontEndEntry::kSize,
        "front-end table");
    while (!table.atEnd()) {
        FrontEndEntry e;
        for (FrontEndEntry::Range &g : e.groups)
            g = readRange(table);
        e.subRtu = readRange(table);
        e.kind = table.u8("front-end kind");
        e.position = table.u8("front-end board position");
        entries.push_back(e);
    }
    m_frontEnds = std::move(entries);
}

void RoutingTableSection::Read(SectionReadContext &ctx, platform::ByteReader &in)
{
    m_tables.ReadRoutingTable(in, ctx.block.fields().routingCount);
}

void FrontEndTableSection::Read(SectionReadContext &ctx, platform::ByteReader &in)
{
    m_tables.ReadFrontEndTable(in, ctx.block.fields().frontEndCount);
}

} // namespace dbpush
