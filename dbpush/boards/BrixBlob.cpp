#include "dbpush/boards/BrixBlob.h"

#include "dbpush/boards/BoardBuild.h"
#include "dbpush/boards/BoardRestoreContext.h"
#include "dbpush/boards/BoardSql.h"
#include "dbpush/boards/SectionParts.h"
#include "dbpush/boards/SerialBoardParts.h"
#include "dbpush/compiler/PlantProblems.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"
#include "platform/db/Recordset.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

namespace dbpush {
namespace {

using platform::ByteReader;
using platform::ByteWriter;
using platform::db::Recordset;

constexpr std::size_t kSlaveBody = 124;
constexpr std::size_t kRangeSlots = 20;

int lineKind(int type)
{
    switch (type) {
    case 4:
        return 1;
    case 5:
        return 2;
    case 8:
        return 3;
    case 9:
        return 4;
    default:
        return 0;
    }
}

struct BrixParms
{
    int pollCycle = 0, localAddress = 0;
};

BrixParms brixParms(BoardBuild &b, const SerialLine &l)
{
    Recordset rs(b.db, "SELECT * FROM PARMS_BRIX WHERE ID_PROT = ?", {l.id});
    if (rs.eof()) {
        b.problems.report("PARMS_BRIX", "line " + std::to_string(l.id),
                          "the BRIX line has no parameter row");
        return {};
    }
    return {BoardSql::Int(rs, "POLL_CYC"), BoardSql::Int(rs, "LOC_ADDR")};
}

void lineBody(BoardBuild &b, ByteWriter &out, const SerialLine &l)
{
    const int kind = lineKind(l.type);
    const BrixParms p = kind == 2 ? BrixParms{} : brixParms(b, l);
    out.u16be(static_cast<std::uint16_t>(l.baud));
    out.u8(static_cast<std::uint8_t>(l.stop));
    out.u8(static_cast<std::uint8_t>(l.parity));
    out.u8(static_cast<std::uint8_t>(l.port));
    switch (kind) {
    case 1:
        out.u8(l.backup != 0 ? static_cast<std::uint8_t>(l.port + 1) : 255);
        out.u8(static_cast<std::uint8_t>(l.serType)).u8(0);
        out.u16be(static_cast<std::uint16_t>(p.pollCycle));
        break;
    case 2:
        out.u8(static_cast<std::uint8_t>(l.serType)).u8(0).u8(254);
        break;
    case 3:
        out.u8(255).u8(static_cast<std::uint8_t>(l.serType)).u8(0);
        out.u16be(static_cast<std::uint16_t>(p.pollCycle));
        break;
    default:
        out.u8(static_cast<std::uint8_t>(l.serType)).u8(1);
        out.u8(static_cast<std::uint8_t>(p.localAddress));
        break;
    }
}

// The register addresses of the plant's BRIX points, read once per card.
struct SlavePoints
{
    struct Addr
    {
        int address, idPt;
        bool dp;
    };
    std::vector<Addr> digital;          // single points, then both addresses of double points
    std::vector<std::int16_t> analog;   // measurements and step positions
    std::vector<std::int16_t> counters; // counters
};
using PointsBySlave = std::map<std::pair<int, int>, SlavePoints>;

PointsBySlave readSlavePoints(BoardBuild &b)
{
    PointsBySlave out;
    const auto key = [](const Recordset &rs) {
        return std::make_pair(BoardSql::Int(rs, "ID_LINEA"), BoardSql::Int(rs, "SLAVE_ADDR"));
    };
    {
        Recordset rs(b.db, "SELECT ID_LINEA, SLAVE_ADDR, POINT_ADDR, ID_PT FROM QUERY_BRIX_M_SP");
        for (; !rs.eof(); rs.moveNext())
            out[key(rs)].digital.push_back(
                {BoardSql::Int(rs, "POINT_ADDR"), BoardSql::Int(rs, "ID_PT"), false});
    }
    {
        Recordset rs(b.db, "SELECT ID_LINEA, SLAVE_ADDR, POINT_ADDR, POINT_ADDR_2, ID_PT FROM "
                           "QUERY_BRIX_M_DP");
        for (; !rs.eof(); rs.moveNext()) {
            auto &d = out[key(rs)].digital;
            d.push_back({BoardSql::Int(rs, "POINT_ADDR"), BoardSql::Int(rs, "ID_PT"), true});
            d.push_back({BoardSql::Int(rs, "POINT_ADDR_2"), BoardSql::Int(rs, "ID_PT"), true});
        }
    }
    for (const char *sql : {"SELECT * FROM QUERY_BRIX_M_ME", "SELECT * FROM QUERY_BRIX_M_ST"}) {
        Recordset rs(b.db, sql);
        for (; !rs.eof(); rs.moveNext())
            out[key(rs)].analog.push_back(
                static_cast<std::int16_t>(BoardSql::Int(rs, "POINT_ADDR")));
    }
    Recordset rs(b.db, "SELECT * FROM QUERY_BRIX_M_IT");
    for (; !rs.eof(); rs.moveNext())
        out[key(rs)].counters.push_back(static_cast<std::int16_t>(BoardSql::Int(rs, "POINT_ADDR")));
    return out;
}

struct Range
{
    std::uint16_t kind, first, last;
};

// Ascending, without repeats; a range spans less than limit from its first address.
void addRanges(std::vector<Range> &ranges, std::vector<std::int16_t> addresses,
               std::uint16_t kind, int limit)
{
    std::sort(addresses.begin(), addresses.end());
    addresses.erase(std::unique(addresses.begin(), addresses.end()), addresses.end());
    bool open = false;
    for (std::int16_t a : addresses) {
        if (open && a - static_cast<std::int16_t>(ranges.back().first) < limit) {
            ranges.back().last = static_cast<std::uint16_t>(a);
            continue;
        }
        ranges.push_back({kind, static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(a)});
        open = true;
    }
}

std::uint16_t slaveBody(BoardBuild &b, const PointsBySlave &points, ByteWriter &out, int line,
                        int address)
{
    out.u8(0);
    out.u8(address >= 1 && address <= 63 ? static_cast<std::uint8_t>(address) : 254);
    const auto it = points.find({line, address});
    const SlavePoints none;
    const SlavePoints &p = it == points.end() ? none : it->second;

    // Two points at one register address of a slave.
    std::map<std::uint16_t, std::pair<int, const char *>> holders;
    for (const SlavePoints::Addr &a : p.digital) {
        const char *text = a.dp ? "Double Point" : "Single Point";
        const auto at = static_cast<std::uint16_t>(a.address);
        const auto h = holders.find(at);
        if (h == holders.end()) {
            holders[at] = {a.idPt, text};
            continue;
        }
        char msg[200];
        std::snprintf(msg, sizeof msg, "%s %d: Brix address %d already used by %s %d.\r\n", text,
                      a.idPt, a.address, h->second.second, h->second.first);
        b.problems.message(msg);
    }

    std::vector<Range> ranges;
    std::vector<std::int16_t> digital;
    for (const SlavePoints::Addr &a : p.digital)
        digital.push_back(static_cast<std::int16_t>(a.address));
    addRanges(ranges, digital, 1, 440);
    addRanges(ranges, p.analog, 2, 55);
    addRanges(ranges, p.counters, 3, 39);
    if (ranges.size() > kRangeSlots) {
        char msg[200];
        std::snprintf(msg, sizeof msg,
                      "Too many brix address configured on remote %d line %d card  %d sub %d\r\n",
                      address, b.lineNumber(line), b.card.slot + 1, b.card.subrack + 1);
        b.problems.message(msg);
        ranges.resize(kRangeSlots);
    }
    out.u16be(static_cast<std::uint16_t>(ranges.size()));
    for (const Range &r : ranges)
        out.u16be(r.kind).u16be(r.first).u16be(r.last);
    out.zeros(kSlaveBody - out.pos());
    return kSlaveBody;
}

enum class Rec { Point, Negated, Double, Counter, Measure, SetPoint, Command };

std::size_t sizeOf(Rec r)
{
    switch (r) {
    case Rec::Double:
        return 22;
    case Rec::Measure:
    case Rec::SetPoint:
        return 18;
    default:
        return 14;
    }
}

struct Section
{
    std::uint8_t code;
    const char *sql;
    const char *index;
    Rec rec;
};

// The point sections in blob order.
const Section kSections[] = {
    {0, "SELECT * FROM QUERY_BRIX_M_SP WHERE WTT = false", "INDICESPI", Rec::Negated},
    {1, "SELECT * FROM QUERY_BRIX_M_SP WHERE WTT = true", "INDICESPI", Rec::Negated},
    {13, "SELECT * FROM QUERY_BRIX_M_DP WHERE WTT = false", "INDICEDPI", Rec::Double},
    {14, "SELECT * FROM QUERY_BRIX_M_DP WHERE WTT = true", "INDICEDPI", Rec::Double},
    {2, "SELECT * FROM QUERY_BRIX_M_ME WHERE WTT = false AND TREND = false", "INDICEMNV",
     Rec::Measure},
    {3, "SELECT * FROM QUERY_BRIX_M_ME WHERE WTT = true AND TREND = false", "INDICEMNV",
     Rec::Measure},
    {4, "SELECT * FROM QUERY_BRIX_M_ST WHERE WTT = false", "INDICESTPI", Rec::Point},
    {5, "SELECT * FROM QUERY_BRIX_M_ST WHERE WTT = true", "INDICESTPI", Rec::Point},
    {6, "SELECT * FROM QUERY_BRIX_M_ME WHERE WTT = true AND TREND = true", "INDICEMNV",
     Rec::Measure},
    {7, "SELECT * FROM QUERY_BRIX_M_IT WHERE WTT = false AND TREND = false", "INDICEIT",
     Rec::Counter},
    {8, "SELECT * FROM QUERY_BRIX_M_IT WHERE WTT = true AND TREND = false", "INDICEIT",
     Rec::Counter},
    {9, "SELECT * FROM QUERY_BRIX_M_IT WHERE WTT = true AND TREND = true", "INDICEIT", Rec::Point},
    {10, "SELECT * FROM QUERY_BRIX_C_SC", "INDICESC", Rec::Point},
    {11, "SELECT * FROM QUERY_BRIX_C_SE", "INDICESPC", Rec::SetPoint},
    {12, "SELECT * FROM QUERY_BRIX_C_BO", "INDICEBITOUT", Rec::Point},
};

void writeRecord(BoardBuild &b, ByteWriter &out, const Section &s, const Recordset &rs, int line)
{
    out.u16be(static_cast<std::uint16_t>(b.lineNumber(line)));
    out.u16be(static_cast<std::uint16_t>(b.frontendNumber(line, BoardSql::Int(rs, "SLAVE_ADDR"))));
    out.u16be(static_cast<std::uint16_t>(BoardSql::Int(rs, "COMM_ADDR")));
    out.u32be(static_cast<std::uint32_t>(BoardSql::Int(rs, "POINT_ADDR")));
    out.u16be(b.point(BoardSql::Int(rs, s.index)));
    switch (s.rec) {
    case Rec::Negated:
        out.u8(BoardSql::Int(rs, "NEGATO") != 0 ? 1 : 0).u8(0);
        break;
    case Rec::Double:
        out.u8(BoardSql::Int(rs, "NEGATO") != 0 ? 1 : 0).u8(0);
        out.u16be(static_cast<std::uint16_t>(BoardSql::Int(rs, "TMO_FILT") * 1000));
        out.u16be(static_cast<std::uint16_t>(BoardSql::Int(rs, "COMM_ADDR")));
        out.u32be(static_cast<std::uint32_t>(BoardSql::Int(rs, "POINT_ADDR_2")));
        break;
    case Rec::Counter:
        out.u16be(static_cast<std::uint16_t>(BoardSql::Int(rs, "FREEZE_TIME")));
        break;
    case Rec::Measure:
    case Rec::SetPoint: {
        const int hi = BoardSql::Int(rs, "HI_FS");
        const int lo = BoardSql::Int(rs, "LOW_FS");
        out.u16be(static_cast<std::uint16_t>((hi - lo) / 2));
        out.u16be(static_cast<std::uint16_t>((hi + lo) / 2));
        out.u16be(s.rec == Rec::Measure ? static_cast<std::uint16_t>(BoardSql::Int(rs, "DATA_RED"))
                                        : 0);
        break;
    }
    default:
        out.zeros(2);
        break;
    }
}

void writePoints(BoardBuild &b, ByteWriter &out)
{
    out.u8(0).u8(static_cast<std::uint8_t>(std::size(kSections)));
    for (const Section &s : kSections) {
        ByteWriter records;
        const std::uint16_t count =
            WriteOwnedRows(b, s.sql, "BRIX points", [&](platform::db::Recordset &rs, int line) {
                writeRecord(b, records, s, rs, line);
            });
        SerialBoardParts::WriteSection(out, s.code, records, count);
    }
}

// --- restore ---

struct Group
{
    std::uint8_t code;
    const char *table;
    const char *lookup;
    Rec rec;
    int trend; // -1: the table has no TREND column
};

#define LOOKUP(table, column, cond) "SELECT ID FROM " table " WHERE " column " = ?" cond
// Trend points are time-tagged and are looked up as such.
const Group kGroups[] = {
    {0, "BRIX_M_SP", LOOKUP("SINGLEPOINTINFORMATION", "INDICESPI", " AND WTT = FALSE"),
     Rec::Negated, -1},
    {1, "BRIX_M_SP", LOOKUP("SINGLEPOINTINFORMATION", "INDICESPI", " AND WTT = TRUE"),
     Rec::Negated, -1},
    {13, "BRIX_M_DP", LOOKUP("DOUBLEPOINTINFORMATION", "INDICEDPI", " AND WTT = FALSE"),
     Rec::Double, -1},
    {14, "BRIX_M_DP", LOOKUP("DOUBLEPOINTINFORMATION", "INDICEDPI", " AND WTT = TRUE"),
     Rec::Double, -1},
    {4, "BRIX_M_ST", LOOKUP("STEPPOSITIONINFORMATION", "INDICESTPI", " AND WTT = FALSE"),
     Rec::Point, -1},
    {5, "BRIX_M_ST", LOOKUP("STEPPOSITIONINFORMATION", "INDICESTPI", " AND WTT = TRUE"),
     Rec::Point, -1},
    {15, "BRIX_M_BO", LOOKUP("BITSTRING32BIT", "INDICEBITS", " AND WTT = FALSE"), Rec::Point, -1},
    {16, "BRIX_M_BO", LOOKUP("BITSTRING32BIT", "INDICEBITS", " AND WTT = TRUE"), Rec::Point, -1},
    {7, "BRIX_M_IT", LOOKUP("INTEGRATEDTOTALS", "INDICEIT", " AND WTT = FALSE"), Rec::Counter, 0},
    {8, "BRIX_M_IT", LOOKUP("INTEGRATEDTOTALS", "INDICEIT", " AND WTT = TRUE"), Rec::Counter, 0},
    {9, "BRIX_M_IT", LOOKUP("INTEGRATEDTOTALS", "INDICEIT", " AND WTT = TRUE"), Rec::Point, 1},
    {2, "BRIX_M_ME", LOOKUP("MEASUREDNORMALIZEDVALUE", "INDICEMNV", " AND WTT = FALSE"),
     Rec::Measure, 0},
    {3, "BRIX_M_ME", LOOKUP("MEASUREDNORMALIZEDVALUE", "INDICEMNV", " AND WTT = TRUE"),
     Rec::Measure, 0},
    {6, "BRIX_M_ME", LOOKUP("MEASUREDNORMALIZEDVALUE", "INDICEMNV", " AND WTT = TRUE"),
     Rec::Measure, 1},
    {10, "BRIX_C_SC", LOOKUP("SINGLECOMMAND", "INDICESC", ""), Rec::Command, -1},
    {12, "BRIX_C_BO", LOOKUP("BITSTRING32BIT_OUTPUT", "INDICEBITOUT", ""), Rec::Command, -1},
    {17, "BRIX_C_DC", LOOKUP("DOUBLECOMMAND", "INDICEDC", ""), Rec::Command, -1},
    {18, "BRIX_C_RC", LOOKUP("REGULATINGSTEPCOMMAND", "INDICERSC", ""), Rec::Command, -1},
    {11, "BRIX_C_SE", LOOKUP("SETPOINTCOMMAND", "INDICESPC", ""), Rec::SetPoint, -1},
};
#undef LOOKUP

void restoreGroup(BoardRestoreContext &ctx, ByteReader &in, const Group &g)
{
    const std::size_t stride = sizeOf(g.rec);
    const std::uint16_t count = SerialBoardParts::SectionHead(in, stride);
    for (std::uint16_t i = 0; i < count; ++i) {
        ByteReader rec = in.sub(stride, "point record");
        const int line = rec.u16be("point line");
        const int slave = rec.u16be("point slave");
        const int comm = rec.u16be("point common address");
        const long long address = rec.u32be("point address");
        const int number = rec.u16be("point number");
        const auto id = SerialBoardParts::PointId(ctx, g.lookup, number, g.table);
        if (!id)
            continue;
        BoardSql::Columns cols = {{"ID_LINEA", ctx.lineId(line)},
                                  {"ID_PT", *id},
                                  {"SLAVE_ADDR", ctx.slaveAddress(line, slave)},
                                  {"COMM_ADDR", comm},
                                  {"POINT_ADDR", address}};
        switch (g.rec) {
        case Rec::Negated:
            cols.push_back({"NEGATO", rec.u8("NEGATO") != 0});
            break;
        case Rec::Double:
            cols.push_back({"NEGATO", rec.u8("NEGATO") != 0});
            rec.u8("spare");
            cols.push_back({"TMO_FILT", rec.u16be("TMO_FILT") / 1000});
            rec.u16be("second common address");
            cols.push_back({"POINT_ADDR_2", static_cast<long long>(rec.u32be("POINT_ADDR_2"))});
            break;
        case Rec::Counter:
            cols.push_back({"FREEZE_TIME", rec.u16be("FREEZE_TIME")});
            break;
        case Rec::Measure:
        case Rec::SetPoint: {
            // Signed, as the compile halved the signed full-scale values.
            const int half = rec.i16be("half span");
            const int mid = rec.i16be("mid value");
            cols.push_back({"HI_FS", mid + half});
            cols.push_back({"LOW_FS", mid - half});
            if (g.rec == Rec::Measure) {
                cols.push_back({"DATA_RED", rec.u16be("DATA_RED")});
                SerialBoardParts::RestoreMeasureTreatment(ctx, number, cols);
            }
            break;
        }
        default:
            break;
        }
        if (g.trend >= 0)
            cols.push_back({"TREND", g.trend != 0});
        platform::db::insertRow(ctx.db, g.table, cols);
    }
}

} // namespace

std::vector<std::uint8_t> BrixBlob::Build(BoardBuild &b)
{
    ByteWriter out;
    out.fixedText("BRIX", 4);
    if (!SerialBoardParts::WriteLines(
            b, out, lineKind, [&](ByteWriter &body, const SerialLine &l) { lineBody(b, body, l); }))
        out.u16be(0);
    const PointsBySlave points = readSlavePoints(b);
    SerialBoardParts::WriteSlaves(
        b, out, "SELECT ID_LINEA, SLAVE_ADDR FROM QUERY_SLAVE_BRIX",
        [&](ByteWriter &body, int line, int type, int address) -> std::uint16_t {
            return type == 4 || type == 8 ? slaveBody(b, points, body, line, address) : 0;
        });
    writePoints(b, out);
    return out.take();
}

void BrixBlob::Restore(BoardRestoreContext &ctx, std::span<const std::uint8_t> body,
                       std::size_t baseOffset, long long cardId)
{
    ByteReader in(body, baseOffset);

    const std::uint16_t lines = in.u16be("line count");
    in.checkCount(lines, SerialBoardParts::kLineRecord, "line records");
    for (std::uint16_t i = 0; i < lines; ++i) {
        ByteReader rec = in.sub(SerialBoardParts::kLineRecord, "line record");
        const int number = rec.u16be("line number");
        const int kind = rec.u16be("line kind");
        rec.u16be("line body length");
        if (kind < 1 || kind > 4)
            continue;
        const int types[] = {0, 4, 5, 8, 9};
        const long long id = SerialBoardParts::NewLine(ctx, number, types[kind]);
        const int baud = rec.u16be("BAUD");
        const int stop = rec.i8("STOP");
        const int parity = rec.i8("PARITY");
        const int port = rec.i8("LINE_Elkan");
        const int b5 = rec.i8("line byte 5");
        const int b6 = rec.i8("line byte 6");
        const int b7 = rec.u8("line byte 7");
        const int poll = rec.u16be("POLL_CYC");
        // The line record does not carry the data bits: 8, as the line form presets them.
        switch (kind) {
        case 1:
        case 3: {
            const int last = b5 >= 0 && b5 <= 3 ? b5 : port;
            SerialBoardParts::Bind(ctx, id, cardId, port, last, baud, parity, stop, 1, b6);
            platform::db::insertRow(ctx.db, "PARMS_BRIX",
                             {{"ID_PROT", id}, {"POLL_CYC", poll}, {"LOC_ADDR", 0}});
            break;
        }
        case 2:
            SerialBoardParts::Bind(ctx, id, cardId, port, port, baud, parity, stop, 1, b5);
            break;
        default:
            SerialBoardParts::Bind(ctx, id, cardId, port, port, baud, parity, stop, 1, b5);
            platform::db::insertRow(ctx.db, "PARMS_BRIX", {{"ID_PROT", id}, {"LOC_ADDR", b7}});
            break;
        }
    }

    const std::uint16_t slaves = in.u16be("slave count");
    in.checkCount(slaves, SerialBoardParts::kSlaveRecord, "slave records");
    for (std::uint16_t i = 0; i < slaves; ++i) {
        ByteReader rec = in.sub(SerialBoardParts::kSlaveRecord, "slave record");
        const int line = rec.u16be("slave line");
        const int number = rec.u16be("slave number");
        const std::uint32_t alarm = rec.u32be("alarm point");
        const bool wtt = rec.u8("alarm WTT") != 0;
        rec.u8("spare");
        rec.u16be("slave body length");
        rec.u8("spare");
        const int bodyAddress = rec.u8("slave address");
        // BRIX and BRAX master lines carry the address in the body; slave lines have none.
        const auto kind = ctx.lineKinds.find(line);
        const int address = kind != ctx.lineKinds.end() && (kind->second == 4 || kind->second == 8)
                                ? bodyAddress
                                : 0;
        ctx.slaveAddresses[{line, number}] = address;
        SerialBoardParts::RestoreAlarm(ctx, line, address, alarm, wtt);
    }

    const std::uint16_t sections = in.u16be("point section count");
    for (std::uint16_t i = 0; i < sections; ++i) {
        restoreGroup(ctx, in, ReadSectionCode(in, kGroups, "point section code"));
    }
}

} // namespace dbpush
