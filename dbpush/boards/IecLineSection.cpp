#include "dbpush/boards/IecLineSection.h"

#include "dbpush/boards/BoardBuild.h"
#include "dbpush/boards/BoardRestoreContext.h"
#include "dbpush/boards/BoardSources.h"
#include "dbpush/boards/BoardSql.h"
#include "dbpush/boards/Ipv4Text.h"
#include "dbpush/compiler/PlantProblems.h"
#include "image/IecLineRecordLayout.h"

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

using Line = image::IecLineRecordFields;

// One-byte columns of [PARMS_101-Elkan] in the serial block; flags carry 1 for any true value.
struct ByteColumn
{
    std::uint8_t Line::*field;
    const char *column;
    bool flag;
};

const ByteColumn kSerialBytes[] = {
    {&Line::linkAddrLen, "LINK_ADDR_LEN", false}, {&Line::dirBit, "DIR_BIT", true},
    {&Line::comAddrLen, "COM_ADDR_LEN", false},   {&Line::origAddrUsed, "ORIG_ADDR_USED", true},
    {&Line::causeLen, "CAUSE_LEN", false},        {&Line::objAddrLen, "OBJ_ADDR_LEN", false},
    {&Line::nRetry, "N_RETRY", false},            {&Line::pollCycle, "POLL_CYCLE", false},
    {&Line::modemType, "MODEM_TYPE", false},      {&Line::pream, "PREAM", false},
    {&Line::txTout, "TX_TOUT", false},            {&Line::rtsTx, "RTS_TX", false},
    {&Line::txRts, "TX_RTS", false},              {&Line::recallRetry, "RECALL_RETRY", false},
    {&Line::delayCall, "DELAY_CALL", false},      {&Line::tmaxConn, "TMAX_CONN", false},
    {&Line::hangupTmo, "HANGUP_TMO", false},      {&Line::hangupMode, "HANGUP_MODE", false},
    {&Line::securityProc, "SECURITY_PROC", false}, {&Line::diagCallCycle, "DIAG_CALL_CYCLE", false},
    {&Line::dcdPresent, "DCD_PRESENT", true},     {&Line::recallDelay, "RECALL_DELAY", false},
    {&Line::tmaxCall, "TMAX_CALL", false},
};
// IEC 103 lines carry the link-layer bytes up to TX_RTS only.
constexpr std::size_t kBytes103 = 13;

std::uint8_t columnByte(const Recordset &rs, const ByteColumn &c)
{
    const long long v = rs.field(c.column).toInt();
    return c.flag ? (v != 0 ? 1 : 0) : static_cast<std::uint8_t>(v & 0xFF);
}

std::string lineRow(int id)
{
    return "line " + std::to_string(id);
}

std::optional<Recordset> params101(BoardBuild &b, int lineId)
{
    Recordset rs(b.db, "SELECT * FROM [PARMS_101-Elkan] WHERE ID_PROT = ?", {lineId});
    if (rs.eof()) {
        b.problems.report("PARMS_101-Elkan", lineRow(lineId), "the line has no parameter row");
        return std::nullopt;
    }
    return rs;
}

Line head(int number, int kind, int link)
{
    Line l;
    l.number = static_cast<std::uint16_t>(number);
    l.kind = static_cast<std::uint16_t>(kind);
    l.link = static_cast<std::uint16_t>(link);
    return l;
}

void serialParams(BoardBuild &b, Line &l, const CDAO_ConfLineElkanBRIX &line, const Recordset *p,
                  bool doubleCard)
{
    l.baud = static_cast<std::uint16_t>(line.m_BAUD);
    l.stop = static_cast<std::uint8_t>(line.m_STOP);
    l.parity = static_cast<std::uint8_t>(line.m_PARITY);
    l.port = static_cast<std::uint8_t>(line.m_LINE_Elkan);
    const int ser = line.m_SER_TYPE;
    l.interfaceCode = ser == 0 ? 1 : ser == 1 ? 3 : ser == 2 ? 5 : 0;
    if (p) {
        for (const ByteColumn &c : kSerialBytes)
            l.*c.field = columnByte(*p, c);
        l.initStr = BoardSql::Text(*p, "INIT_STR");
        l.dialStr = BoardSql::Text(*p, "DIAL_STR");
        // The dial-up password stays in the blob exactly as the card expects it.
        if (p->field("SECURITY_PROC").toInt() != 0)
            l.password = BoardSql::Text(*p, "PASSWORD");
        Recordset sp(b.db, "SELECT * FROM SINGLEPOINTINFORMATION WHERE INDICESPI = ?",
                     {p->field("TS_LINE_STATUS_PSTN")});
        l.statusWtt = !sp.eof() && BoardSql::Bool(sp, "WTT") ? 1 : 0;
        l.statusPoint = sp.eof() ? 0 : b.point(BoardSql::Int(sp, "INDICESPI"));
        l.giActTermTmo = static_cast<std::uint16_t>(BoardSql::Int(*p, "GI_ACT_TERM_TMO"));
        if (line.m_LINE_Elkan == 0)
            b.switchTimeout = BoardSql::Int(*p, "SWITCH_TMO");
    }
    l.doubleCard = doubleCard && line.m_LINE_Elkan == 0 ? 1 : 0;
}

void noteLine(BoardBuild &b, int lineId, int number, int type)
{
    b.lineNumbers[lineId] = number;
    b.lineTypes[lineId] = type;
}

// The card's serial 101 lines.
void serialLines(BoardBuild &b, std::vector<Line> &lines, bool doubleCard)
{
    for (const CDAO_ConfLineElkanBRIX &line : BoardSources::ElkanLines(b)) {
        if (line.m_TYPE != 3 && line.m_TYPE != 14)
            continue;
        const int n = static_cast<int>(lines.size()) + 1;
        noteLine(b, line.m_ID, n, line.m_TYPE);
        const auto p = params101(b, line.m_ID);
        int kind = 3;
        if (line.m_TYPE == 3) {
            kind = p && BoardSql::Int(*p, "FIX_CARR") != 0 ? 0 : 1;
            if (line.m_SER_TYPE == 1 || line.m_SER_TYPE == 2)
                kind = 0;
        }
        Line l = head(n, kind, p && BoardSql::Int(*p, "LINK_PROT") != 0 ? 7 : 5);
        serialParams(b, l, line, p ? &*p : nullptr, doubleCard);
        lines.push_back(std::move(l));
    }
}

std::uint32_t address(const Recordset *rs, const char *column)
{
    return rs ? Ipv4Text::Parse(BoardSql::Text(*rs, column)) : 0;
}

constexpr const char *kTimers[] = {"T0", "T1", "T2", "T3", "K", "W"};

void params104(BoardBuild &b, Line &l, int lineId, bool doubleCard)
{
    Recordset p(b.db, "SELECT * FROM [PARMS_104_MST] WHERE ID_PROT = ?", {lineId});
    if (p.eof())
        b.problems.report("PARMS_104_MST", lineRow(lineId), "the line has no parameter row");
    Recordset card(b.db, "SELECT * FROM [ParametriScheda_GruppoFrennETH] WHERE ID_SCHEDA = ?",
                   {b.card.idScheda});
    Recordset partner(b.db,
                      "SELECT * FROM [ParametriScheda_GruppoFrennETH] WHERE ID_SCHEDA = "
                      "(SELECT ID_SCHEDA FROM Equipaggiamento WHERE PostoCarta = ? AND "
                      "IndiceSubtelaio = ?)",
                      {b.card.slot + 1, b.card.subrack});
    const Recordset *own = card.eof() ? nullptr : &card;
    const Recordset *pair = doubleCard && !partner.eof() ? &partner : nullptr;
    l.port = 2;
    l.comAddrLen = 2;
    l.origAddrUsed = !p.eof() && BoardSql::Bool(p, "ORIG_ADD_USED") ? 1 : 0;
    l.causeLen = 2;
    l.objAddrLen = 3;
    l.cardIp = address(own, "IP_addr");
    l.partnerIp = address(pair, "IP_addr");
    l.netMask = address(own, "NET_MASK");
    l.netMaskCopy = address(doubleCard ? own : nullptr, "NET_MASK");
    l.gateway = address(own, "DEF_GTW");
    l.gatewayCopy = address(doubleCard ? own : nullptr, "DEF_GTW");
    const auto word = [&](const char *c) {
        return p.eof() ? std::uint16_t(0) : static_cast<std::uint16_t>(BoardSql::Int(p, c));
    };
    for (std::size_t i = 0; i < l.timers.size(); ++i)
        l.timers[i] = word(kTimers[i]);
    l.giActTermTmo = word("GI_ACT_TERM_TMO");
    if (!p.eof())
        b.switchTimeout = BoardSql::Int(p, "SWITCH_TMO");
    l.doubleCard = doubleCard ? 1 : 0;
}

long long newLine(BoardRestoreContext &ctx, int line, int type)
{
    const long long id = platform::db::insertRow(ctx.db, "PROTOCOLS", {{"TYPE", type}});
    ctx.lineIds[line] = static_cast<int>(id);
    return id;
}

void restoreLine101(BoardRestoreContext &ctx, const Line &p, int cardId)
{
    const int line = p.number;
    const int type = ctx.lineKinds[line];
    const long long id = newLine(ctx, line, type);
    BoardSql::Columns bind = {{"ID_PROT", id},      {"ID_SK", cardId},    {"LINE_Elkan", p.port},
                              {"BAUD", p.baud},     {"PARITY", p.parity}, {"STOP", p.stop},
                              {"DATA", 1}};
    const int code = p.interfaceCode;
    if (type == 17 ? (code == 1 || code == 3) : (code == 1 || code == 3 || code == 5))
        bind.push_back({"SER_TYPE", type == 17 ? (code == 1 ? 1 : 0) : (code - 1) / 2});
    platform::db::insertRow(ctx.db, "PARMS_BIND_Elkan", bind);

    BoardSql::Columns cols = {{"ID_PROT", id},
                              {"LINE_TYPE", 3},
                              {"LINK_PROT", p.link == 7 ? 1 : 0},
                              {"LINK_ADDR", 0},
                              {"ACK_E5_USE", 0},
                              {"COM_ADDR_ASDU", 0},
                              {"FIX_CARR", p.kind == 1 ? 0 : 1},
                              {"SWITCH_TMO", ctx.switchTimeout},
                              {"INIT_STR", p.initStr},
                              {"DIAL_STR", p.dialStr},
                              {"PASSWORD", p.password},
                              {"GI_ACT_TERM_TMO", p.giActTermTmo}};
    for (const ByteColumn &c : kSerialBytes)
        cols.push_back({c.column, p.*c.field});
    const long long status = ctx.singlePoints.idOf(p.statusPoint, p.statusWtt != 0);
    cols.push_back({"TS_LINE_STATUS_PSTN", status ? Value(p.statusPoint) : Value(0)});
    platform::db::insertRow(ctx.db, "PARMS_101-Elkan", cols);
    if (status)
        ctx.db.execute("UPDATE SINGLEPOINTINFORMATION SET TIPOPUNTO = 14 WHERE ID = ?", {status});
}

void frennAddresses(BoardRestoreContext &ctx, long long card, std::uint32_t ip,
                    std::uint32_t mask, std::uint32_t gateway)
{
    const std::vector<Value> v = {Ipv4Text::Format(ip), Ipv4Text::Format(mask),
                                  Ipv4Text::Format(gateway), card};
    if (ctx.db.execute("UPDATE [ParametriScheda_GruppoFrennETH] SET IP_addr = ?, NET_MASK = ?, "
                       "DEF_GTW = ? WHERE ID_SCHEDA = ?",
                       v) == 0)
        platform::db::insertRow(
            ctx.db, "ParametriScheda_GruppoFrennETH",
            {{"IP_addr", v[0]}, {"NET_MASK", v[1]}, {"DEF_GTW", v[2]}, {"ID_SCHEDA", card}});
}

void restoreLine104(BoardRestoreContext &ctx, const Line &p, int cardId)
{
    const long long id = newLine(ctx, p.number, 15);
    platform::db::insertRow(ctx.db, "PARMS_BIND_Frenn_ETH",
                     {{"ID_PROT", id}, {"ID_SK", cardId}, {"LINE_Frenn", 0}});
    BoardSql::Columns cols = {{"ID_PROT", id},
                              {"COM_ADDR_LEN", p.comAddrLen},
                              {"CAUSE_LEN", p.causeLen},
                              {"ORIG_ADD_USED", p.origAddrUsed != 0},
                              {"OBJ_ADDR_LEN", p.objAddrLen},
                              {"SWITCH_TMO", ctx.switchTimeout}};
    for (std::size_t i = 0; i < p.timers.size(); ++i)
        cols.push_back({kTimers[i], p.timers[i]});
    cols.push_back({"GI_ACT_TERM_TMO", p.giActTermTmo});
    platform::db::insertRow(ctx.db, "PARMS_104_MST", cols);
    frennAddresses(ctx, cardId, p.cardIp, p.netMask, p.gateway);
    platform::db::Recordset card(ctx.db, "SELECT * FROM EQUIPAGGIAMENTO WHERE ID_SCHEDA = ?",
                                 {cardId});
    if (!card.eof() && BoardSql::Int(card, "idTipoScheda") == 29) {
        const auto partner = BoardSql::First(
            ctx.db,
            "SELECT ID_SCHEDA FROM EQUIPAGGIAMENTO WHERE POSTOCARTA = ? AND IndiceSubtelaio = ? "
            "AND IndiceCella = ?",
            "ID_SCHEDA",
            {BoardSql::Int(card, "PostoCarta") + 1, BoardSql::Int(card, "IndiceSubtelaio"),
             BoardSql::Int(card, "IndiceCella")});
        if (partner)
            frennAddresses(ctx, partner->toInt(), p.partnerIp, p.netMaskCopy, p.gatewayCopy);
    }
}

} // namespace

std::vector<image::IecLineRecordFields> IecLineSection::Lines101(BoardBuild &b, bool doubleCard)
{
    std::vector<Line> lines;
    serialLines(b, lines, doubleCard);
    return lines;
}

std::vector<image::IecLineRecordFields> IecLineSection::LinesFrenn(BoardBuild &b, bool doubleCard)
{
    std::vector<Line> lines;
    serialLines(b, lines, false);
    Recordset eth(b.db,
                  "SELECT PROTOCOLS.ID, PROTOCOLS.TYPE, PARMS_BIND_Frenn_ETH.ID_SK, "
                  "Equipaggiamento.IndiceSubtelaio, Equipaggiamento.PostoCarta FROM PROTOCOLS "
                  "INNER JOIN (Equipaggiamento INNER JOIN PARMS_BIND_Frenn_ETH ON "
                  "Equipaggiamento.Id_scheda = PARMS_BIND_Frenn_ETH.ID_SK) ON PROTOCOLS.ID = "
                  "PARMS_BIND_Frenn_ETH.ID_PROT GROUP BY PROTOCOLS.ID, PROTOCOLS.TYPE, "
                  "PARMS_BIND_Frenn_ETH.ID_SK, Equipaggiamento.IndiceSubtelaio, "
                  "Equipaggiamento.PostoCarta");
    for (; !eth.eof(); eth.moveNext()) {
        if (BoardSql::Int(eth, "IndiceSubtelaio") != b.card.subrack ||
            BoardSql::Int(eth, "PostoCarta") != b.card.slot || BoardSql::Int(eth, "TYPE") != 15)
            continue;
        const int id = BoardSql::Int(eth, "ID");
        const int n = static_cast<int>(lines.size()) + 1;
        noteLine(b, id, n, 15);
        Line l = head(n, 7, 8);
        params104(b, l, id, doubleCard);
        lines.push_back(std::move(l));
    }
    return lines;
}

std::vector<image::IecLineRecordFields> IecLineSection::Lines103(BoardBuild &b, bool doubleCard)
{
    std::vector<Line> lines;
    Recordset line(
        b.db,
        "SELECT PROTOCOLS.ID, PROTOCOLS.TYPE, Min(PARMS_BIND_Elkan.LINE_Elkan) AS LINE_Elkan, "
        "PARMS_BIND_Elkan.BAUD, PARMS_BIND_Elkan.PARITY, PARMS_BIND_Elkan.STOP, "
        "Equipaggiamento.IndiceSubtelaio, Equipaggiamento.PostoCarta, PARMS_BIND_Elkan.SER_TYPE "
        "FROM PROTOCOLS, PARMS_BIND_Elkan, EQUIPAGGIAMENTO WHERE PROTOCOLS.ID = "
        "PARMS_BIND_Elkan.ID_PROT AND PARMS_BIND_Elkan.ID_SK = EQUIPAGGIAMENTO.ID_SCHEDA AND "
        "PROTOCOLS.TYPE = 17 GROUP BY PROTOCOLS.ID, PROTOCOLS.TYPE, PARMS_BIND_Elkan.ID_SK, "
        "PARMS_BIND_Elkan.BAUD, PARMS_BIND_Elkan.PARITY, PARMS_BIND_Elkan.STOP, "
        "PARMS_BIND_Elkan.DATA, Equipaggiamento.IndiceSubtelaio, Equipaggiamento.PostoCarta, "
        "PARMS_BIND_Elkan.SER_TYPE ORDER BY Min(PARMS_BIND_Elkan.LINE_Elkan)");
    int n = 1;
    for (; !line.eof(); line.moveNext()) {
        if (BoardSql::Int(line, "IndiceSubtelaio") != b.card.subrack ||
            BoardSql::Int(line, "PostoCarta") != b.card.slot)
            continue;
        const int id = BoardSql::Int(line, "ID");
        noteLine(b, id, n, 17);
        Recordset p(b.db, "SELECT * FROM [PARMS_101-Elkan] WHERE ID_PROT = ?", {id});
        if (p.eof())
            b.problems.report("PARMS_101-Elkan", lineRow(id), "the line has no parameter row");
        const int ser = BoardSql::Int(line, "SER_TYPE");
        const int port = BoardSql::Int(line, "LINE_Elkan");
        const int mode = !p.eof() && BoardSql::Int(p, "FIX_CARR") == 0 && ser != 0 ? 1 : 0;
        Line l = head(n, mode, 11);
        l.baud = static_cast<std::uint16_t>(BoardSql::Int(line, "BAUD"));
        l.stop = static_cast<std::uint8_t>(BoardSql::Int(line, "STOP"));
        l.parity = static_cast<std::uint8_t>(BoardSql::Int(line, "PARITY"));
        l.port = static_cast<std::uint8_t>(port);
        l.interfaceCode = ser == 0 ? 3 : ser == 1 ? 1 : 0;
        if (!p.eof()) {
            for (std::size_t i = 0; i < kBytes103; ++i)
                l.*kSerialBytes[i].field = columnByte(p, kSerialBytes[i]);
            l.giActTermTmo = static_cast<std::uint16_t>(BoardSql::Int(p, "GI_ACT_TERM_TMO"));
            if (port == 0)
                b.switchTimeout = BoardSql::Int(p, "SWITCH_TMO");
        }
        l.doubleCard = doubleCard && port == 0 ? 1 : 0;
        lines.push_back(std::move(l));
        ++n;
    }
    return lines;
}

void IecLineSection::RestoreLines(BoardRestoreContext &ctx,
                                  std::span<const image::IecLineRecordFields> lines, int cardId,
                                  bool iec103)
{
    for (const Line &l : lines) {
        const int kind = l.kind, link = l.link;
        if (iec103) {
            ctx.lineKinds[l.number] = 17;
            restoreLine101(ctx, l, cardId);
        } else if ((kind == 0 || kind == 1 || kind == 3) && (link == 5 || link == 7)) {
            ctx.lineKinds[l.number] = kind == 3 ? 14 : 3;
            restoreLine101(ctx, l, cardId);
        } else if (kind == 7 && link == 8) {
            ctx.lineKinds[l.number] = 15;
            restoreLine104(ctx, l, cardId);
        }
    }
}

} // namespace dbpush
