#include "dbpush/boards/BrixBlob.h"

#include "dbpush/boards/BoardBuild.h"
#include "dbpush/boards/BoardRestoreContext.h"
#include "dbpush/boards/BoardSql.h"
#include "dbpush/boards/SectionParts.h"
#include "dbpush/boards/SerialBoardParts.h"
#include "dbpush/compiler/PlantProblems.h"
#include "image/BrixBlobLayout.h"

#include "platform/db/Recordset.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace dbpush {
namespace {

using platform::db::Recordset;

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

image::BrixBlobFields::Line lineFields(BoardBuild &b, const SerialLine &l, std::uint16_t number)
{
    image::BrixBlobFields::Line f;
    f.number = number;
    f.kind = static_cast<std::uint16_t>(lineKind(l.type));
    const BrixParms p = f.kind == 2 ? BrixParms{} : brixParms(b, l);
    f.baud = static_cast<std::uint16_t>(l.baud);
    f.stop = static_cast<std::int8_t>(l.stop);
    f.parity = static_cast<std::int8_t>(l.parity);
    f.port = static_cast<std::int8_t>(l.port);
    f.serType = static_cast<std::int8_t>(l.serType);
    f.backupPort = f.kind == 1 && l.backup != 0 ? static_cast<std::uint8_t>(l.port + 1) : 255;
    f.pollCycle = static_cast<std::uint16_t>(p.pollCycle);
    f.localAddress = static_cast<std::uint8_t>(p.localAddress);
    return f;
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

using Range = image::BrixBlobFields::Range;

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

// The BRIX body of a slave on a master line: its address and register ranges.
void slaveBody(BoardBuild &b, const PointsBySlave &points, image::BrixBlobFields::Slave &s,
               int line, int address)
{
    s.brixBody = true;
    s.address = address >= 1 && address <= 63 ? static_cast<std::uint8_t>(address) : 254;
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

    std::vector<std::int16_t> digital;
    for (const SlavePoints::Addr &a : p.digital)
        digital.push_back(static_cast<std::int16_t>(a.address));
    addRanges(s.ranges, digital, 1, 440);
    addRanges(s.ranges, p.analog, 2, 55);
    addRanges(s.ranges, p.counters, 3, 39);
    if (s.ranges.size() > image::BrixBlobLayout::kRangeSlots) {
        char msg[200];
        std::snprintf(msg, sizeof msg,
                      "Too many brix address configured on remote %d line %d card  %d sub %d\r\n",
                      address, b.lineNumber(line), b.card.slot + 1, b.card.subrack + 1);
        b.problems.message(msg);
        s.ranges.resize(image::BrixBlobLayout::kRangeSlots);
    }
}

using Form = image::BrixBlobLayout::Form;

Form formOf(std::uint8_t code)
{
    return *image::BrixBlobLayout::FormOf(code);
}

struct Section
{
    std::uint8_t code;
    const char *sql;
    const char *index;
};

// The point sections in blob order.
const Section kSections[] = {
    {0, "SELECT * FROM QUERY_BRIX_M_SP WHERE WTT = false", "INDICESPI"},
    {1, "SELECT * FROM QUERY_BRIX_M_SP WHERE WTT = true", "INDICESPI"},
    {13, "SELECT * FROM QUERY_BRIX_M_DP WHERE WTT = false", "INDICEDPI"},
    {14, "SELECT * FROM QUERY_BRIX_M_DP WHERE WTT = true", "INDICEDPI"},
    {2, "SELECT * FROM QUERY_BRIX_M_ME WHERE WTT = false AND TREND = false", "INDICEMNV"},
    {3, "SELECT * FROM QUERY_BRIX_M_ME WHERE WTT = true AND TREND = false", "INDICEMNV"},
    {4, "SELECT * FROM QUERY_BRIX_M_ST WHERE WTT = false", "INDICESTPI"},
    {5, "SELECT * FROM QUERY_BRIX_M_ST WHERE WTT = true", "INDICESTPI"},
    {6, "SELECT * FROM QUERY_BRIX_M_ME WHERE WTT = true AND TREND = true", "INDICEMNV"},
    {7, "SELECT * FROM QUERY_BRIX_M_IT WHERE WTT = false AND TREND = false", "INDICEIT"},
    {8, "SELECT * FROM QUERY_BRIX_M_IT WHERE WTT = true AND TREND = false", "INDICEIT"},
    {9, "SELECT * FROM QUERY_BRIX_M_IT WHERE WTT = true AND TREND = true", "INDICEIT"},
    {10, "SELECT * FROM QUERY_BRIX_C_SC", "INDICESC"},
    {11, "SELECT * FROM QUERY_BRIX_C_SE", "INDICESPC"},
    {12, "SELECT * FROM QUERY_BRIX_C_BO", "INDICEBITOUT"},
};

image::BrixBlobFields::Point pointFields(BoardBuild &b, const Section &s, const Recordset &rs,
                                         int line)
{
    image::BrixBlobFields::Point p;
    p.line = static_cast<std::uint16_t>(b.lineNumber(line));
    p.slave = static_cast<std::uint16_t>(b.frontendNumber(line, BoardSql::Int(rs, "SLAVE_ADDR")));
    p.commonAddress = static_cast<std::uint16_t>(BoardSql::Int(rs, "COMM_ADDR"));
    p.address = static_cast<std::uint32_t>(BoardSql::Int(rs, "POINT_ADDR"));
    p.number = b.point(BoardSql::Int(rs, s.index));
    const Form form = formOf(s.code);
    switch (form) {
    case Form::Negated:
    case Form::Double:
        p.negated = BoardSql::Int(rs, "NEGATO") != 0 ? 1 : 0;
        if (form == Form::Negated)
            break;
        p.filter = static_cast<std::uint16_t>(BoardSql::Int(rs, "TMO_FILT") * 1000);
        p.commonAddress2 = p.commonAddress;
        p.address2 = static_cast<std::uint32_t>(BoardSql::Int(rs, "POINT_ADDR_2"));
        break;
    case Form::Counter:
        p.freezeTime = static_cast<std::uint16_t>(BoardSql::Int(rs, "FREEZE_TIME"));
        break;
    case Form::Measure:
    case Form::SetPoint: {
        const int hi = BoardSql::Int(rs, "HI_FS");
        const int lo = BoardSql::Int(rs, "LOW_FS");
        p.halfSpan = static_cast<std::int16_t>((hi - lo) / 2);
        p.mid = static_cast<std::int16_t>((hi + lo) / 2);
        if (form == Form::Measure)
            p.dataRed = static_cast<std::uint16_t>(BoardSql::Int(rs, "DATA_RED"));
        break;
    }
    default:
        break;
    }
    return p;
}

void pointSections(BoardBuild &b, image::BrixBlobFields &f)
{
    for (const Section &s : kSections) {
        image::BrixBlobFields::PointSection &section = f.sections.emplace_back();
        section.code = s.code;
        WriteOwnedRows(b, s.sql, "BRIX points", [&](platform::db::Recordset &rs, int line) {
            section.points.push_back(pointFields(b, s, rs, line));
        });
    }
}

// --- restore ---

struct Group
{
    std::uint8_t code;
    const char *table;
    const char *lookup;
    int trend; // -1: the table has no TREND column
};

#define LOOKUP(table, column, cond) "SELECT ID FROM " table " WHERE " column " = ?" cond
// Trend points are time-tagged and are looked up as such.
const Group kGroups[] = {
    {0, "BRIX_M_SP", LOOKUP("SINGLEPOINTINFORMATION", "INDICESPI", " AND WTT = FALSE"), -1},
    {1, "BRIX_M_SP", LOOKUP("SINGLEPOINTINFORMATION", "INDICESPI", " AND WTT = TRUE"), -1},
    {13, "BRIX_M_DP", LOOKUP("DOUBLEPOINTINFORMATION", "INDICEDPI", " AND WTT = FALSE"), -1},
    {14, "BRIX_M_DP", LOOKUP("DOUBLEPOINTINFORMATION", "INDICEDPI", " AND WTT = TRUE"), -1},
    {4, "BRIX_M_ST", LOOKUP("STEPPOSITIONINFORMATION", "INDICESTPI", " AND WTT = FALSE"), -1},
    {5, "BRIX_M_ST", LOOKUP("STEPPOSITIONINFORMATION", "INDICESTPI", " AND WTT = TRUE"), -1},
    {15, "BRIX_M_BO", LOOKUP("BITSTRING32BIT", "INDICEBITS", " AND WTT = FALSE"), -1},
    {16, "BRIX_M_BO", LOOKUP("BITSTRING32BIT", "INDICEBITS", " AND WTT = TRUE"), -1},
    {7, "BRIX_M_IT", LOOKUP("INTEGRATEDTOTALS", "INDICEIT", " AND WTT = FALSE"), 0},
    {8, "BRIX_M_IT", LOOKUP("INTEGRATEDTOTALS", "INDICEIT", " AND WTT = TRUE"), 0},
    {9, "BRIX_M_IT", LOOKUP("INTEGRATEDTOTALS", "INDICEIT", " AND WTT = TRUE"), 1},
    {2, "BRIX_M_ME", LOOKUP("MEASUREDNORMALIZEDVALUE", "INDICEMNV", " AND WTT = FALSE"), 0},
    {3, "BRIX_M_ME", LOOKUP("MEASUREDNORMALIZEDVALUE", "INDICEMNV", " AND WTT = TRUE"), 0},
    {6, "BRIX_M_ME", LOOKUP("MEASUREDNORMALIZEDVALUE", "INDICEMNV", " AND WTT = TRUE"), 1},
    {10, "BRIX_C_SC", LOOKUP("SINGLECOMMAND", "INDICESC", ""), -1},
    {12, "BRIX_C_BO", LOOKUP("BITSTRING32BIT_OUTPUT", "INDICEBITOUT", ""), -1},
    {17, "BRIX_C_DC", LOOKUP("DOUBLECOMMAND", "INDICEDC", ""), -1},
    {18, "BRIX_C_RC", LOOKUP("REGULATINGSTEPCOMMAND", "INDICERSC", ""), -1},
    {11, "BRIX_C_SE", LOOKUP("SETPOINTCOMMAND", "INDICESPC", ""), -1},
};
#undef LOOKUP

const Group &groupOf(std::uint8_t code)
{
    // The layout's read knows the same codes.
    return *std::find_if(std::begin(kGroups), std::end(kGroups),
                         [&](const Group &g) { return g.code == code; });
}

void restoreSection(BoardRestoreContext &ctx, const image::BrixBlobFields::PointSection &s)
{
    const Group &g = groupOf(s.code);
    const Form form = formOf(s.code);
    for (const image::BrixBlobFields::Point &p : s.points) {
        const auto id = SerialBoardParts::PointId(ctx, g.lookup, p.number, g.table);
        if (!id)
            continue;
        BoardSql::Columns cols = {{"ID_LINEA", ctx.lineId(p.line)},
                                  {"ID_PT", *id},
                                  {"SLAVE_ADDR", ctx.slaveAddress(p.line, p.slave)},
                                  {"COMM_ADDR", p.commonAddress},
                                  {"POINT_ADDR", static_cast<long long>(p.address)}};
        switch (form) {
        case Form::Negated:
            cols.push_back({"NEGATO", p.negated != 0});
            break;
        case Form::Double:
            cols.push_back({"NEGATO", p.negated != 0});
            cols.push_back({"TMO_FILT", p.filter / 1000});
            cols.push_back({"POINT_ADDR_2", static_cast<long long>(p.address2)});
            break;
        case Form::Counter:
            cols.push_back({"FREEZE_TIME", p.freezeTime});
            break;
        case Form::Measure:
        case Form::SetPoint:
            // Signed, as the compile halved the signed full-scale values.
            cols.push_back({"HI_FS", p.mid + p.halfSpan});
            cols.push_back({"LOW_FS", p.mid - p.halfSpan});
            if (form == Form::Measure) {
                cols.push_back({"DATA_RED", p.dataRed});
                SerialBoardParts::RestoreMeasureTreatment(ctx, p.number, cols);
            }
            break;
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
    image::BrixBlobFields f;
    if (const auto lines = SerialBoardParts::ReadLines(b, lineKind)) {
        for (std::size_t i = 0; i < lines->size(); ++i)
            f.lines.push_back(lineFields(b, (*lines)[i], static_cast<std::uint16_t>(i + 1)));
    }
    const PointsBySlave points = readSlavePoints(b);
    // Slaves are numbered in line and address order, whatever order the union comes in.
    for (const SerialBoardParts::Slave &s :
         SerialBoardParts::ReadSlaves(
             b, "SELECT ID_LINEA, SLAVE_ADDR FROM QUERY_SLAVE_BRIX ORDER BY 1, 2")) {
        image::BrixBlobFields::Slave &slave = SerialBoardParts::AddSlave(f.slaves, s);
        if (s.type == 4 || s.type == 8)
            slaveBody(b, points, slave, s.lineId, s.address);
    }
    pointSections(b, f);
    return image::BrixBlobLayout::Write(f);
}

void BrixBlob::Restore(BoardRestoreContext &ctx, std::span<const std::uint8_t> body,
                       std::size_t baseOffset, long long cardId)
{
    const image::BrixBlobFields f = image::BrixBlobLayout::Read(body, baseOffset);

    for (const image::BrixBlobFields::Line *line :
         SerialBoardParts::InSlaveOrder(f.lines, f.slaves)) {
        const image::BrixBlobFields::Line &l = *line;
        const int types[] = {0, 4, 5, 8, 9};
        const long long id = SerialBoardParts::NewLine(ctx, l.number, types[l.kind]);
        // The line record does not carry the data bits: 8, as the line form presets them.
        switch (l.kind) {
        case 1:
        case 3: {
            const int last = l.backupPort <= 3 ? l.backupPort : l.port;
            SerialBoardParts::Bind(ctx, id, cardId, l.port, last, l.baud, l.parity, l.stop, 1,
                                   l.serType);
            platform::db::insertRow(ctx.db, "PARMS_BRIX",
                                    {{"ID_PROT", id}, {"POLL_CYC", l.pollCycle}, {"LOC_ADDR", 0}});
            break;
        }
        case 2:
            SerialBoardParts::Bind(ctx, id, cardId, l.port, l.port, l.baud, l.parity, l.stop, 1,
                                   l.serType);
            break;
        default:
            SerialBoardParts::Bind(ctx, id, cardId, l.port, l.port, l.baud, l.parity, l.stop, 1,
                                   l.serType);
            platform::db::insertRow(ctx.db, "PARMS_BRIX",
                                    {{"ID_PROT", id}, {"LOC_ADDR", l.localAddress}});
            break;
        }
    }

    // A slave's address as its points' own records carry it: the blob gives a slave only its
    // number, and a master line's body only an address of 1 to 63 (254 for any other).
    std::map<std::pair<int, int>, int> recordAddresses;
    const auto fromRecord = [&](int line, int slave, std::uint32_t number) {
        const auto r = ctx.linePointRecords.find(number);
        if (r != ctx.linePointRecords.end())
            recordAddresses.try_emplace({line, slave}, r->second.slaveAddress);
    };
    for (const image::BrixBlobFields::PointSection &section : f.sections)
        for (const image::BrixBlobFields::Point &p : section.points)
            fromRecord(p.line, p.slave, p.number);
    for (const image::BrixBlobFields::Slave &s : f.slaves)
        if (s.alarmPoint != 0)
            fromRecord(s.line, s.number, s.alarmPoint);

    for (const image::BrixBlobFields::Slave &s : f.slaves) {
        const auto kind = ctx.lineKinds.find(s.line);
        const int type = kind == ctx.lineKinds.end() ? 0 : kind->second;
        const auto record = recordAddresses.find({s.line, s.number});
        // Without a record the slave takes the body's address on a master line, and else the
        // one the serial point editors give every point of a BRAX line (255) or of a BRIX
        // slave line (1). A BRIX master's slave above 63 then stays 254, as the body has it.
        const bool inBody = (type == 4 || type == 8) && s.address >= 1 && s.address <= 63;
        const int address = record != recordAddresses.end() ? record->second
                            : inBody || type == 4          ? s.address
                            : type == 5 || type == 8       ? 255
                            : type == 9                    ? 1
                                                           : 0;
        ctx.slaveAddresses[{s.line, s.number}] = address;
        SerialBoardParts::RestoreAlarm(ctx, s.line, address, s.alarmPoint, s.alarmWtt != 0);
    }

    for (const image::BrixBlobFields::PointSection &s : f.sections)
        restoreSection(ctx, s);
}

} // namespace dbpush
