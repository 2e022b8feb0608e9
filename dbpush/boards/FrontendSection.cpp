#include "dbpush/boards/FrontendSection.h"

#include "dbpush/boards/BoardBuild.h"
#include "dbpush/boards/BoardRestoreContext.h"
#include "dbpush/boards/BoardSql.h"
#include "dbpush/boards/Ipv4Text.h"
#include "dbpush/compiler/PlantProblems.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace dbpush {
namespace {

using platform::ByteWriter;
using platform::db::Recordset;
using platform::db::Value;

constexpr std::size_t kPart = 70;
constexpr std::size_t kPartArea = 128;

const char *const kCommands[] = {"ID_TC_START_SCAN", "ID_TC_STOP_SCAN", "ID_TC_GEN_INT",
                                 "ID_TC_CLOCK_SYNC", "ID_TC_TEST"};
const char *const kPoints[] = {"ID_TS_SCAN_STATE", "ID_TS_TEST"};

void padTo(ByteWriter &out, std::size_t base, std::size_t offset)
{
    out.zeros(base + offset - out.pos());
}

std::uint8_t flags(const Recordset &rs, bool eoi)
{
    std::uint8_t f = 0;
    if (eoi && rs.hasField("EOI")) {
        const int e = BoardSql::Int(rs, "EOI");
        f |= e == 1 ? 0x01 : e == 2 ? 0x02 : 0;
    }
    if (BoardSql::Int(rs, "SELECT_RESP") == 1)
        f |= 0x04;
    const int ex = BoardSql::Int(rs, "EXECUTE_RESP");
    if (ex >= 1 && ex <= 3)
        f |= static_cast<std::uint8_t>(ex << 3);
    if (BoardSql::Int(rs, "TIME_SYNC_RESP") == 1)
        f |= 0x20;
    if (!BoardSql::Bool(rs, "CLOCK_SYNC"))
        f |= 0x40;
    return f;
}

std::uint8_t kindOf(const Recordset &rs)
{
    return BoardSql::Bool(rs, "ROUTER") ? 4 : BoardSql::Bool(rs, "HAS_SUBRTUS") ? 3 : 2;
}

// Point number (and WTT) of the single point or command whose index the column names.
std::uint16_t commandNumber(BoardBuild &b, int index)
{
    return BoardSql::First(b.db, "SELECT INDICESC FROM SINGLECOMMAND WHERE INDICESC = ?",
                           "INDICESC", {index})
               ? b.point(index)
               : 0;
}

std::pair<std::uint16_t, bool> pointNumber(BoardBuild &b, int index)
{
    Recordset sp(b.db, "SELECT * FROM SINGLEPOINTINFORMATION WHERE INDICESPI = ?", {index});
    if (sp.eof())
        return {0, false};
    return {b.point(index), BoardSql::Bool(sp, "WTT")};
}

// Offsets 28-45 of a leased-line or IEC 104 part, from its remote row.
void supervision(BoardBuild &b, ByteWriter &out, std::size_t base, const Recordset &rs)
{
    padTo(out, base, 28);
    for (const char *c : kCommands)
        out.u16be(commandNumber(b, BoardSql::Int(rs, c)));
    const auto scan = pointNumber(b, BoardSql::Int(rs, kPoints[0]));
    const auto test = pointNumber(b, BoardSql::Int(rs, kPoints[1]));
    out.u16be(scan.first);
    out.u16be(test.first);
    out.u8(scan.second ? 1 : 0);
    out.u8(test.second ? 1 : 0);
    out.u8(0);
    out.u8(static_cast<std::uint8_t>(BoardSql::Int(rs, "CYCLE_TC_TEST")));
}

struct PartResult
{
    std::uint8_t kind = 2, redundant = 0;
};

PartResult part104(BoardBuild &b, ByteWriter &out, int line, int slave)
{
    const std::size_t base = out.pos();
    PartResult r;
    Recordset rs(b.db, "SELECT * FROM FRONTEND_104_MST WHERE LINE_ID = ? AND SLAVE_INDX = ?",
                 {line, slave});
    if (!rs.eof()) {
        const bool redundant = BoardSql::Bool(rs, "IsRedundant");
        out.u32be(Ipv4Text::Parse(BoardSql::Text(rs, "REM_IP_ADDR")));
        out.u32be(redundant ? Ipv4Text::Parse(BoardSql::Text(rs, "REM_IP_ADDR_REDUNDANT")) : 0);
        out.u32be(redundant ? static_cast<std::uint32_t>(BoardSql::Int(rs, "TMO_RECONN")) * 1000u
                            : 0u);
        out.u16be(static_cast<std::uint16_t>(BoardSql::Int(rs, "COMM_ADDR")));
        out.u16be(redundant ? static_cast<std::uint16_t>(BoardSql::Int(rs, "COMM_ADDR_REDUNDANT"))
                            : 0);
        supervision(b, out, base, rs);
        padTo(out, base, 47);
        out.u8(static_cast<std::uint8_t>(BoardSql::Int(rs, "SLAVE_INDX")));
        padTo(out, base, 69);
        out.u8(flags(rs, true));
        r.kind = kindOf(rs);
        r.redundant = redundant ? 1 : 0;
    }
    padTo(out, base, kPart);
    return r;
}

PartResult part101(BoardBuild &b, ByteWriter &out, int line, int link)
{
    const std::size_t base = out.pos();
    PartResult r;
    Recordset pstn(b.db, "SELECT * FROM FRONTEND_101_PSTN WHERE LINE_ID = ? AND LINK_ADDR = ?",
                   {line, link});
    Recordset mst(b.db, "SELECT * FROM FRONTEND_101_MST WHERE LINE_ID = ? AND LINK_ADDR = ?",
                  {line, link});
    const Recordset *head = !mst.eof() ? &mst : !pstn.eof() ? &pstn : nullptr;
    out.u32be(static_cast<std::uint32_t>(link));
    padTo(out, base, 12);
    out.u16be(head ? static_cast<std::uint16_t>(BoardSql::Int(*head, "COMM_ADDR")) : 0);
    std::uint8_t f = 0;
    const bool dialUp = !pstn.eof() && mst.eof();
    if (dialUp) {
        const auto alarm = pointNumber(b, BoardSql::Int(pstn, "ID_TS_CALL_ALARM"));
        out.u32be(commandNumber(b, BoardSql::Int(pstn, "ID_TC_CALL")));
        out.u32be(alarm.first);
        padTo(out, base, 44);
        out.u8(alarm.second ? 1 : 0);
        f = BoardSql::Int(pstn, "EOI") != 0 ? 0x80 : 0;
    }
    if (!mst.eof()) {
        supervision(b, out, base, mst);
        f |= flags(mst, true);
        r.kind = kindOf(mst);
    }
    padTo(out, base, 47);
    out.u8(head ? static_cast<std::uint8_t>(BoardSql::Int(*head, "RTU_INDX")) : 0);
    if (dialUp)
        out.fixedText(BoardSql::Text(pstn, "TELEPHON_NUMBER"), 21);
    padTo(out, base, 69);
    out.u8(f);
    padTo(out, base, kPart);
    return r;
}

// The address-alarm point of a remote: the last source that names it wins.
struct Alarm
{
    std::uint16_t point = 0;
    bool wtt = false;
};

Alarm alarmOf(BoardBuild &b, Recordset &source, int line, int slave, Alarm a)
{
    for (source.moveFirst(); !source.eof(); source.moveNext())
        if (BoardSql::Int(source, "ID_LINEA") == line &&
            BoardSql::Int(source, "SLAVE_ADDR") == slave)
            return {b.point(BoardSql::Int(source, "IndiceSPI")), BoardSql::Bool(source, "WTT")};
    return a;
}

std::uint8_t restoreFlagsEoi(std::uint8_t f)
{
    return (f & 0x01) ? 1 : (f & 0x02) ? 2 : 0;
}

struct Part
{
    std::vector<std::uint8_t> bytes;
    std::uint8_t at(std::size_t i) const { return bytes[i]; }
    std::uint16_t u16(std::size_t i) const
    {
        platform::ByteReader r(std::span<const std::uint8_t>(bytes).subspan(i, 2));
        return r.u16be("front-end field");
    }
    std::uint32_t u32(std::size_t i) const
    {
        platform::ByteReader r(std::span<const std::uint8_t>(bytes).subspan(i, 4));
        return r.u32be("front-end field");
    }
    std::string text(std::size_t i, std::size_t width) const
    {
        platform::ByteReader r(std::span<const std::uint8_t>(bytes).subspan(i, width));
        return r.fixedText(width, "front-end text");
    }
};

// The supervision columns restored from offsets 28-45, with the points' kinds marked.
void restoreSupervision(BoardRestoreContext &ctx, const Part &p, BoardSql::Columns &cols)
{
    std::size_t off = 28;
    for (const char *c : kCommands) {
        const int n = p.u16(off);
        off += 2;
        const long long id = ctx.singleCommands.idOf(n);
        cols.push_back({c, id ? n : 0});
        if (id)
            ctx.db.execute("UPDATE SINGLECOMMAND SET TIPOPUNTO = 11 WHERE ID = ?", {id});
    }
    for (const char *c : kPoints) {
        const int n = p.u16(off);
        off += 2;
        const long long id = ctx.singlePoints.idOf(n);
        cols.push_back({c, id ? n : 0});
        if (id)
            ctx.db.execute("UPDATE SINGLEPOINTINFORMATION SET TIPOPUNTO = 7 WHERE ID = ?", {id});
    }
    cols.push_back({"CYCLE_TC_TEST", p.at(45)});
}

void responseColumns(BoardRestoreContext &ctx, const char *table, const Part &p,
                     BoardSql::Columns &cols)
{
    const std::uint8_t f = p.at(69);
    if (ctx.db.hasColumn(table, "EOI"))
        cols.push_back({"EOI", restoreFlagsEoi(f)});
    cols.push_back({"SELECT_RESP", (f & 0x04) ? 1 : 0});
    cols.push_back({"EXECUTE_RESP", (f >> 3) & 0x03});
    cols.push_back({"TIME_SYNC_RESP", (f & 0x20) ? 1 : 0});
    cols.push_back({"TIME_STAMP_CP56", true});
    cols.push_back({"CLOCK_SYNC", (f & 0x40) == 0});
}

void kindColumns(std::uint8_t kind, BoardSql::Columns &cols)
{
    if (kind == 4)
        cols.push_back({"ROUTER", true});
    if (kind == 3)
        cols.push_back({"HAS_SUBRTUS", true});
}

} // namespace

std::uint16_t FrontendSection::Write(BoardBuild &b, ByteWriter &out)
{
    b.frontendIndexes.clear();
    Recordset brix(b.db, "SELECT * FROM [Qry_ALL_IND_BRIX]");
    Recordset frenn(b.db, "SELECT * FROM QRY_ALL_IND_Frenn");
    Recordset remotes(
        b.db,
        "SELECT LINE_ID AS ID_LINEA, LINK_ADDR AS SLAVE_ADDR, FRONTEND_101_MST.ID AS REM_IDX "
        "FROM PARMS_BIND_Elkan, FRONTEND_101_MST WHERE PARMS_BIND_Elkan.ID_PROT = "
        "FRONTEND_101_MST.LINE_ID UNION SELECT LINE_ID AS ID_LINEA, LINK_ADDR AS SLAVE_ADDR, "
        "FRONTEND_101_PSTN.RTU_INDX AS REM_IDX FROM PARMS_BIND_Elkan, FRONTEND_101_PSTN WHERE "
        "PARMS_BIND_Elkan.ID_PROT = FRONTEND_101_PSTN.LINE_ID UNION SELECT LINE_ID, LINK_ADDR "
        "AS SLAVE_ADDR, FRONTEND_101_MST.ID FROM PARMS_BIND_Frenn_ETH, FRONTEND_101_MST WHERE "
        "PARMS_BIND_Frenn_ETH.ID_PROT = FRONTEND_101_MST.LINE_ID UNION SELECT LINE_ID, "
        "SLAVE_INDX, FRONTEND_104_MST.ID FROM PARMS_BIND_Frenn_ETH, FRONTEND_104_MST WHERE "
        "PARMS_BIND_Frenn_ETH.ID_PROT = FRONTEND_104_MST.LINE_ID");
    int number = 1, index = 0;
    std::uint16_t count = 0;
    for (; !remotes.eof(); remotes.moveNext()) {
        const int line = BoardSql::Int(remotes, "ID_LINEA");
        if (!b.ownsLine(line))
            continue;
        const int slave = BoardSql::Int(remotes, "SLAVE_ADDR");
        if (number > 0xFFFF) {
            b.problems.report("front-ends", "line " + std::to_string(line),
                              "more remotes than a card can number");
            break;
        }
        b.frontendIndexes[{line, BoardSql::Int(remotes, "REM_IDX")}] = index++;
        b.frontendNumbers[{line, slave}] = number;
        Alarm a = alarmOf(b, brix, line, slave, {});
        a = alarmOf(b, frenn, line, slave, a);

        platform::ByteWriter part;
        PartResult r{0, 0};
        const int type = b.lineTypes[line];
        if (type == 3 || type == 14)
            r = part101(b, part, line, slave);
        else if (type == 15)
            r = part104(b, part, line, slave);

        out.u16be(kRecordSize);
        out.u16be(static_cast<std::uint16_t>(b.lineNumber(line)));
        out.u16be(static_cast<std::uint16_t>(number));
        out.u32be(a.point);
        out.u8(a.wtt ? 1 : 0);
        out.u8(r.redundant);
        out.u8(r.kind);
        out.u8(0);
        out.u16be(static_cast<std::uint16_t>(part.pos()));
        out.bytes(part.data());
        out.zeros(kPartArea - part.pos());
        ++number;
        ++count;
    }
    return count;
}

void FrontendSection::Restore(BoardRestoreContext &ctx, platform::ByteReader &in,
                              std::uint16_t count)
{
    in.checkCount(count, kRecordSize, "front-end records");
    for (int position = 0; position < count; ++position) {
        const std::size_t at = in.offset();
        const std::uint16_t length = in.u16be("front-end record length");
        if (length < kRecordSize)
            throw platform::FormatError(at, "front-end record length",
                                        "is " + std::to_string(length) + ", below 144");
        platform::ByteReader rec = in.sub(length - 2u, "front-end record");
        const int line = rec.u16be("front-end line");
        const int frontend = rec.u16be("front-end number");
        const std::uint32_t alarm = rec.u32be("front-end alarm point") & 0xFFFF;
        const bool alarmWtt = rec.u8("front-end alarm WTT") != 0;
        rec.u8("front-end redundancy");
        const std::uint8_t kind = rec.u8("front-end kind");
        rec.u8("front-end spare");
        rec.u16be("front-end part length");
        const Part p{rec.bytes(kPartArea, "front-end part")};
        const int lineId = ctx.lineId(line);
        const int lineKind = ctx.lineKinds.count(line) ? ctx.lineKinds.at(line) : 0;
        if (lineKind != 3 && lineKind != 14 && lineKind != 15) {
            ctx.messages.push_back("front-end " + std::to_string(frontend) + " names line " +
                                   std::to_string(line) + ", which is no master line of the blob");
            continue;
        }
        const int slave = lineKind == 15 ? p.at(47) : static_cast<int>(p.u32(0));
        ctx.slaveAddresses[{line, frontend}] = slave;
        if (alarm != 0) {
            const long long id = ctx.singlePoints.idOf(alarm, alarmWtt);
            if (id)
                platform::db::insertRow(ctx.db, "TABELLA_ALLIND_BRIX",
                                 {{"ID_LINEA", lineId}, {"SLAVE_ADDR", slave}, {"ID_PT", id}});
            else
                ctx.messages.push_back("address-alarm point " + std::to_string(alarm) +
                                       " of front-end " + std::to_string(frontend) +
                                       " does not exist");
        }
        BoardSql::Columns cols = {{"LINE_ID", lineId}, {"COMM_ADDR", p.u16(12)}};
        const char *table = "FRONTEND_101_MST";
        if (lineKind == 15) {
            table = "FRONTEND_104_MST";
            const bool redundant = p.at(4) != 0;
            cols.push_back({"SLAVE_INDX", p.at(47)});
            cols.push_back({"REM_IP_ADDR", Ipv4Text::Format(p.u32(0))});
            cols.push_back({"TMO_RECONN", static_cast<long long>(p.u32(8) / 1000)});
            cols.push_back({"IsRedundant", redundant});
            if (redundant) {
                cols.push_back({"COMM_ADDR_REDUNDANT", p.u16(14)});
                cols.push_back({"REM_IP_ADDR_REDUNDANT", Ipv4Text::Format(p.u32(4))});
            }
            kindColumns(kind, cols);
            responseColumns(ctx, table, p, cols);
            restoreSupervision(ctx, p, cols);
        } else if (lineKind == 14) {
            cols.push_back({"RTU_INDX", p.at(47)});
            cols.push_back({"TELEPHON_NUMBER", p.text(48, 21)});
            cols.push_back({"LINK_ADDR", static_cast<long long>(p.u32(0))});
            cols.push_back({"EOI", (p.at(69) & 0x80) ? 1 : 0});
            const int call = p.u32(16) & 0xFFFF;
            const int callAlarm = p.u32(20) & 0xFFFF;
            const long long cmd = ctx.singleCommands.idOf(call);
            const long long sp = ctx.singlePoints.idOf(callAlarm);
            cols.push_back({"ID_TC_CALL", cmd ? call : 0});
            cols.push_back({"ID_TS_CALL_ALARM", sp ? callAlarm : 0});
            if (cmd)
                ctx.db.execute("UPDATE SINGLECOMMAND SET TIPOPUNTO = 11 WHERE ID = ?", {cmd});
            if (sp)
                ctx.db.execute("UPDATE SINGLEPOINTINFORMATION SET TIPOPUNTO = 7 WHERE ID = ?",
                               {sp});
            platform::db::insertRow(ctx.db, "FRONTEND_101_PSTN", cols);
            continue;
        } else {
            cols.push_back({"RTU_INDX", p.at(47)});
            cols.push_back({"LINK_ADDR", static_cast<long long>(p.u32(0))});
            kindColumns(kind, cols);
            responseColumns(ctx, table, p, cols);
            restoreSupervision(ctx, p, cols);
        }
        ctx.frontendIds[position] = platform::db::insertRow(ctx.db, table, cols);
        ctx.frontendKinds[position] = kind;
        ctx.frontendLineIds[position] = lineId;
    }
}

} // namespace dbpush
