#include "dbpush/boards/FrontendSection.h"

#include "dbpush/boards/BoardBuild.h"
#include "dbpush/boards/BoardRestoreContext.h"
#include "dbpush/boards/BoardSql.h"
#include "dbpush/boards/Ipv4Text.h"
#include "dbpush/compiler/PlantProblems.h"
#include "image/IecRemoteRecordLayout.h"

#include "platform/bytes/ByteOrder.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace dbpush {
namespace {

using platform::db::Recordset;
using platform::db::Value;

const char *const kCommands[] = {"ID_TC_START_SCAN", "ID_TC_STOP_SCAN", "ID_TC_GEN_INT",
                                 "ID_TC_CLOCK_SYNC", "ID_TC_TEST"};
const char *const kPoints[] = {"ID_TS_SCAN_STATE", "ID_TS_TEST"};

using Remote = image::IecRemoteRecordFields;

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
void supervision(BoardBuild &b, Remote &r, const Recordset &rs)
{
    for (std::size_t i = 0; i < r.commands.size(); ++i)
        r.commands[i] = commandNumber(b, BoardSql::Int(rs, kCommands[i]));
    const auto scan = pointNumber(b, BoardSql::Int(rs, kPoints[0]));
    const auto test = pointNumber(b, BoardSql::Int(rs, kPoints[1]));
    r.scanPoint = scan.first;
    r.testPoint = test.first;
    r.scanWtt = scan.second ? 1 : 0;
    r.testWtt = test.second ? 1 : 0;
    r.cycle = static_cast<std::uint8_t>(BoardSql::Int(rs, "CYCLE_TC_TEST"));
}

void part104(BoardBuild &b, Remote &r, int line, int slave)
{
    r.kind = 2;
    Recordset rs(b.db, "SELECT * FROM FRONTEND_104_MST WHERE LINE_ID = ? AND SLAVE_INDX = ?",
                 {line, slave});
    if (rs.eof())
        return;
    const bool redundant = BoardSql::Bool(rs, "IsRedundant");
    r.address = Ipv4Text::Parse(BoardSql::Text(rs, "REM_IP_ADDR"));
    if (redundant) {
        r.redundantAddress = Ipv4Text::Parse(BoardSql::Text(rs, "REM_IP_ADDR_REDUNDANT"));
        r.reconnect = static_cast<std::uint32_t>(BoardSql::Int(rs, "TMO_RECONN")) * 1000u;
    }
    r.commAddr = static_cast<std::uint16_t>(BoardSql::Int(rs, "COMM_ADDR"));
    if (redundant)
        r.redundantCommAddr = static_cast<std::uint16_t>(BoardSql::Int(rs, "COMM_ADDR_REDUNDANT"));
    supervision(b, r, rs);
    r.index = static_cast<std::uint8_t>(BoardSql::Int(rs, "SLAVE_INDX"));
    r.flags = flags(rs, true);
    r.kind = kindOf(rs);
    r.redundant = redundant ? 1 : 0;
}

void part101(BoardBuild &b, Remote &r, int line, int link)
{
    r.kind = 2;
    Recordset pstn(b.db, "SELECT * FROM FRONTEND_101_PSTN WHERE LINE_ID = ? AND LINK_ADDR = ?",
                   {line, link});
    Recordset mst(b.db, "SELECT * FROM FRONTEND_101_MST WHERE LINE_ID = ? AND LINK_ADDR = ?",
                  {line, link});
    const Recordset *head = !mst.eof() ? &mst : !pstn.eof() ? &pstn : nullptr;
    r.address = static_cast<std::uint32_t>(link);
    r.commAddr = head ? static_cast<std::uint16_t>(BoardSql::Int(*head, "COMM_ADDR")) : 0;
    std::uint8_t f = 0;
    const bool dialUp = !pstn.eof() && mst.eof();
    if (dialUp) {
        const auto alarm = pointNumber(b, BoardSql::Int(pstn, "ID_TS_CALL_ALARM"));
        r.callCommand = commandNumber(b, BoardSql::Int(pstn, "ID_TC_CALL"));
        r.callAlarm = alarm.first;
        r.callAlarmWtt = alarm.second ? 1 : 0;
        f = BoardSql::Int(pstn, "EOI") != 0 ? 0x80 : 0;
    }
    if (!mst.eof()) {
        supervision(b, r, mst);
        f |= flags(mst, true);
        r.kind = kindOf(mst);
    }
    r.index = head ? static_cast<std::uint8_t>(BoardSql::Int(*head, "RTU_INDX")) : 0;
    if (dialUp)
        r.telephone = BoardSql::Text(pstn, "TELEPHON_NUMBER");
    r.flags = f;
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

// The supervision columns restored from offsets 28-45, with the points' kinds marked.
void restoreSupervision(BoardRestoreContext &ctx, const Remote &p, BoardSql::Columns &cols)
{
    for (std::size_t i = 0; i < p.commands.size(); ++i) {
        const char *c = kCommands[i];
        const int n = p.commands[i];
        const long long id = ctx.singleCommands.idOf(n);
        cols.push_back({c, id ? n : 0});
        if (id)
            ctx.db.execute("UPDATE SINGLECOMMAND SET TIPOPUNTO = 11 WHERE ID = ?", {id});
    }
    for (const char *c : kPoints) {
        const int n = c == kPoints[0] ? p.scanPoint : p.testPoint;
        const long long id = ctx.singlePoints.idOf(n);
        cols.push_back({c, id ? n : 0});
        if (id)
            ctx.db.execute("UPDATE SINGLEPOINTINFORMATION SET TIPOPUNTO = 7 WHERE ID = ?", {id});
    }
    cols.push_back({"CYCLE_TC_TEST", p.cycle});
}

void responseColumns(BoardRestoreContext &ctx, const char *table, const Remote &p,
                     BoardSql::Columns &cols)
{
    const std::uint8_t f = p.flags;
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

std::vector<image::IecRemoteRecordFields> FrontendSection::Records(BoardBuild &b)
{
    std::vector<Remote> records;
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

        Remote r;
        r.line = static_cast<std::uint16_t>(b.lineNumber(line));
        r.number = static_cast<std::uint16_t>(number);
        r.alarmPoint = a.point;
        r.alarmWtt = a.wtt ? 1 : 0;
        const int type = b.lineTypes[line];
        if (type == 3 || type == 14 || type == 15) {
            r.partLength = image::IecRemoteRecordLayout::kPart;
            if (type == 15)
                part104(b, r, line, slave);
            else
                part101(b, r, line, slave);
        }
        records.push_back(std::move(r));
        ++number;
    }
    return records;
}

void FrontendSection::Restore(BoardRestoreContext &ctx,
                              std::span<const image::IecRemoteRecordFields> records)
{
    for (int position = 0; position < static_cast<int>(records.size()); ++position) {
        const Remote &p = records[std::size_t(position)];
        const int line = p.line;
        const int frontend = p.number;
        const std::uint32_t alarm = p.alarmPoint & 0xFFFF;
        const bool alarmWtt = p.alarmWtt != 0;
        const std::uint8_t kind = p.kind;
        const int lineId = ctx.lineId(line);
        const int lineKind = ctx.lineKinds.count(line) ? ctx.lineKinds.at(line) : 0;
        if (lineKind != 3 && lineKind != 14 && lineKind != 15) {
            ctx.notRestored("front-end " + std::to_string(frontend) + " names line " +
                            std::to_string(line) + ", which is no master line of the blob");
            continue;
        }
        const int slave = lineKind == 15 ? p.index : static_cast<int>(p.address);
        ctx.slaveAddresses[{line, frontend}] = slave;
        if (alarm != 0) {
            const long long id = ctx.singlePoints.idOf(alarm, alarmWtt);
            if (id)
                platform::db::insertRow(ctx.db, "TABELLA_ALLIND_BRIX",
                                 {{"ID_LINEA", lineId}, {"SLAVE_ADDR", slave}, {"ID_PT", id}});
            else
                ctx.notRestored("address-alarm point " + std::to_string(alarm) + " of front-end " +
                                std::to_string(frontend) + " does not exist");
        }
        BoardSql::Columns cols = {{"LINE_ID", lineId}, {"COMM_ADDR", p.commAddr}};
        const char *table = "FRONTEND_101_MST";
        if (lineKind == 15) {
            table = "FRONTEND_104_MST";
            // The first byte of the redundant address, as the card reads it.
            const bool redundant = platform::u32beBytes(p.redundantAddress)[0] != 0;
            cols.push_back({"SLAVE_INDX", p.index});
            cols.push_back({"REM_IP_ADDR", Ipv4Text::Format(p.address)});
            cols.push_back({"TMO_RECONN", static_cast<long long>(p.reconnect / 1000)});
            cols.push_back({"IsRedundant", redundant});
            if (redundant) {
                cols.push_back({"COMM_ADDR_REDUNDANT", p.redundantCommAddr});
                cols.push_back({"REM_IP_ADDR_REDUNDANT", Ipv4Text::Format(p.redundantAddress)});
            }
            kindColumns(kind, cols);
            responseColumns(ctx, table, p, cols);
            restoreSupervision(ctx, p, cols);
        } else if (lineKind == 14) {
            cols.push_back({"RTU_INDX", p.index});
            cols.push_back({"TELEPHON_NUMBER", p.telephone});
            cols.push_back({"LINK_ADDR", static_cast<long long>(p.address)});
            cols.push_back({"EOI", (p.flags & 0x80) ? 1 : 0});
            const int call = p.callCommand & 0xFFFF;
            const int callAlarm = p.callAlarm & 0xFFFF;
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
            cols.push_back({"RTU_INDX", p.index});
            cols.push_back({"LINK_ADDR", static_cast<long long>(p.address)});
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
