#include "dbpush/boards/IecLineSection.h"

#include "dbpush/boards/BoardBuild.h"
#include "dbpush/boards/BoardRestoreContext.h"
#include "dbpush/boards/BoardSources.h"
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

constexpr std::size_t kParams = 256;

// One-byte columns of [PARMS_101-Elkan] in the serial block; flags carry 1 for any true value.
struct ByteColumn
{
    std::size_t offset;
    const char *column;
    bool flag;
};

const ByteColumn kSerialBytes[] = {
    {6, "LINK_ADDR_LEN", false},  {7, "DIR_BIT", true},
    {8, "COM_ADDR_LEN", false},   {9, "ORIG_ADDR_USED", true},
    {10, "CAUSE_LEN", false},     {11, "OBJ_ADDR_LEN", false},
    {12, "N_RETRY", false},       {13, "POLL_CYCLE", false},
    {14, "MODEM_TYPE", false},    {15, "PREAM", false},
    {16, "TX_TOUT", false},       {17, "RTS_TX", false},
    {18, "TX_RTS", false},        {19, "RECALL_RETRY", false},
    {20, "DELAY_CALL", false},    {21, "TMAX_CONN", false},
    {22, "HANGUP_TMO", false},    {89, "HANGUP_MODE", false},
    {90, "SECURITY_PROC", false}, {107, "DIAG_CALL_CYCLE", false},
    {110, "DCD_PRESENT", true},   {154, "RECALL_DELAY", false},
    {155, "TMAX_CALL", false},
};
// IEC 103 lines carry the link-layer bytes up to TX_RTS only.
constexpr std::size_t kBytes103 = 13;

// Zero-fills out up to offset of the block that starts at base.
void padTo(ByteWriter &out, std::size_t base, std::size_t offset)
{
    out.zeros(base + offset - out.pos());
}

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

void header(ByteWriter &out, int number, int kind, int link)
{
    out.u16be(IecLineSection::kRecordSize);
    out.u16be(static_cast<std::uint16_t>(number));
    out.u16be(static_cast<std::uint16_t>(kind));
    out.u16be(static_cast<std::uint16_t>(link));
    out.u16be(kParams);
}

void writeSerialParams(BoardBuild &b, ByteWriter &out, const CDAO_ConfLineElkanBRIX &line,
                       const Recordset *p, bool doubleCard)
{
    const std::size_t base = out.pos();
    out.u16be(static_cast<std::uint16_t>(line.m_BAUD));
    out.u8(static_cast<std::uint8_t>(line.m_STOP));
    out.u8(static_cast<std::uint8_t>(line.m_PARITY));
    out.u8(static_cast<std::uint8_t>(line.m_LINE_Elkan));
    const int ser = line.m_SER_TYPE;
    out.u8(ser == 0 ? 1 : ser == 1 ? 3 : ser == 2 ? 5 : 0);
    if (p) {
        for (const ByteColumn &c : kSerialBytes) {
            if (c.offset == 89) {
                padTo(out, base, 23);
                out.fixedText(BoardSql::Text(*p, "INIT_STR"), 49);
                out.fixedText(BoardSql::Text(*p, "DIAL_STR"), 17);
            }
            if (c.offset == 107) {
                padTo(out, base, 99);
                // The dial-up password stays in the blob exactly as the card expects it.
                if (p->field("SECURITY_PROC").toInt() != 0)
                    out.fixedText(BoardSql::Text(*p, "PASSWORD"), 8);
            }
            if (c.offset == 110) {
                padTo(out, base, 109);
                Recordset sp(b.db, "SELECT * FROM SINGLEPOINTINFORMATION WHERE INDICESPI = ?",
                             {p->field("TS_LINE_STATUS_PSTN")});
                out.u8(!sp.eof() && BoardSql::Bool(sp, "WTT") ? 1 : 0);
                out.u8(columnByte(*p, c));
                out.u8(0);
                out.u16be(sp.eof() ? 0 : b.point(BoardSql::Int(sp, "INDICESPI")));
                padTo(out, base, 152);
                out.u16be(static_cast<std::uint16_t>(BoardSql::Int(*p, "GI_ACT_TERM_TMO")));
                continue;
            }
            padTo(out, base, c.offset);
            out.u8(columnByte(*p, c));
        }
        if (line.m_LINE_Elkan == 0)
            b.switchTimeout = BoardSql::Int(*p, "SWITCH_TMO");
    }
    padTo(out, base, 156);
    out.u8(doubleCard && line.m_LINE_Elkan == 0 ? 1 : 0);
    padTo(out, base, kParams);
}

void noteLine(BoardBuild &b, int lineId, int number, int type)
{
    b.lineNumbers[lineId] = number;
    b.lineTypes[lineId] = type;
}

// Appends the card's serial 101 lines; n is the next line number.
void serialLines(BoardBuild &b, ByteWriter &out, bool doubleCard, int &n)
{
    for (const CDAO_ConfLineElkanBRIX &line : BoardSources::ElkanLines(b)) {
        if (line.m_TYPE != 3 && line.m_TYPE != 14)
            continue;
        noteLine(b, line.m_ID, n, line.m_TYPE);
        const auto p = params101(b, line.m_ID);
        int kind = 3;
        if (line.m_TYPE == 3) {
            kind = p && BoardSql::Int(*p, "FIX_CARR") != 0 ? 0 : 1;
            if (line.m_SER_TYPE == 1 || line.m_SER_TYPE == 2)
                kind = 0;
        }
        header(out, n, kind, p && BoardSql::Int(*p, "LINK_PROT") != 0 ? 7 : 5);
        writeSerialParams(b, out, line, p ? &*p : nullptr, doubleCard);
        ++n;
    }
}

void address(ByteWriter &out, const Recordset *rs, const char *column)
{
    out.u32be(rs ? Ipv4Text::Parse(BoardSql::Text(*rs, column)) : 0);
}

void write104Params(BoardBuild &b, ByteWriter &out, int lineId, bool doubleCard)
{
    const std::size_t base = out.pos();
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
    padTo(out, base, 4);
    out.u8(2);
    padTo(out, base, 8);
    out.u8(2);
    out.u8(!p.eof() && BoardSql::Bool(p, "ORIG_ADD_USED") ? 1 : 0);
    out.u8(2);
    out.u8(3);
    padTo(out, base, 116);
    address(out, own, "IP_addr");
    address(out, pair, "IP_addr");
    address(out, own, "NET_MASK");
    address(out, doubleCard ? own : nullptr, "NET_MASK");
    address(out, own, "DEF_GTW");
    address(out, doubleCard ? own : nullptr, "DEF_GTW");
    for (const char *c : {"T0", "T1", "T2", "T3", "K", "W", "GI_ACT_TERM_TMO"})
        out.u16be(p.eof() ? 0 : static_cast<std::uint16_t>(BoardSql::Int(p, c)));
    if (!p.eof())
        b.switchTimeout = BoardSql::Int(p, "SWITCH_TMO");
    padTo(out, base, 156);
    out.u8(doubleCard ? 1 : 0);
    padTo(out, base, kParams);
}

// Reads the parameter block of a record; offsets below are within it.
struct Params
{
    std::vector<std::uint8_t> bytes;
    std::uint8_t at(std::size_t i) const { return bytes[i]; }
    std::uint16_t u16(std::size_t i) const
    {
        platform::ByteReader r(std::span<const std::uint8_t>(bytes).subspan(i, 2));
        return r.u16be("line parameter");
    }
    std::uint32_t u32(std::size_t i) const
    {
        platform::ByteReader r(std::span<const std::uint8_t>(bytes).subspan(i, 4));
        return r.u32be("line parameter");
    }
    std::string text(std::size_t i, std::size_t width) const
    {
        platform::ByteReader r(std::span<const std::uint8_t>(bytes).subspan(i, width));
        return r.fixedText(width, "line parameter text");
    }
};

long long newLine(BoardRestoreContext &ctx, int line, int type)
{
    const long long id = platform::db::insertRow(ctx.db, "PROTOCOLS", {{"TYPE", type}});
    ctx.lineIds[line] = static_cast<int>(id);
    return id;
}

void restoreLine101(BoardRestoreContext &ctx, const Params &p, int cardId, int line, int link,
                    int kind)
{
    const int type = ctx.lineKinds[line];
    const long long id = newLine(ctx, line, type);
    BoardSql::Columns bind = {{"ID_PROT", id},    {"ID_SK", cardId},   {"LINE_Elkan", p.at(4)},
                              {"BAUD", p.u16(0)}, {"PARITY", p.at(3)}, {"STOP", p.at(2)},
                              {"DATA", 1}};
    const int code = p.at(5);
    if (type == 17 ? (code == 1 || code == 3) : (code == 1 || code == 3 || code == 5))
        bind.push_back({"SER_TYPE", type == 17 ? (code == 1 ? 1 : 0) : (code - 1) / 2});
    platform::db::insertRow(ctx.db, "PARMS_BIND_Elkan", bind);

    BoardSql::Columns cols = {{"ID_PROT", id},
                              {"LINE_TYPE", 3},
                              {"LINK_PROT", link == 7 ? 1 : 0},
                              {"LINK_ADDR", 0},
                              {"ACK_E5_USE", 0},
                              {"COM_ADDR_ASDU", 0},
                              {"FIX_CARR", kind == 1 ? 0 : 1},
                              {"SWITCH_TMO", ctx.switchTimeout},
                              {"INIT_STR", p.text(23, 49)},
                              {"DIAL_STR", p.text(72, 17)},
                              {"PASSWORD", p.text(99, 8)},
                              {"GI_ACT_TERM_TMO", p.u16(152)}};
    for (const ByteColumn &c : kSerialBytes)
        cols.push_back({c.column, p.at(c.offset)});
    const long long status = ctx.singlePoints.idOf(p.u16(112), p.at(109) != 0);
    cols.push_back({"TS_LINE_STATUS_PSTN", status ? Value(p.u16(112)) : Value(0)});
    platform::db::insertRow(ctx.db, "PARMS_101-Elkan", cols);
    if (status)
        ctx.db.execute("UPDATE SINGLEPOINTINFORMATION SET TIPOPUNTO = 14 WHERE ID = ?", {status});
}

void frennAddresses(BoardRestoreContext &ctx, long long card, const Params &p, std::size_t ip,
                    std::size_t mask, std::size_t gateway)
{
    const std::vector<Value> v = {Ipv4Text::Format(p.u32(ip)), Ipv4Text::Format(p.u32(mask)),
                                  Ipv4Text::Format(p.u32(gateway)), card};
    if (ctx.db.execute("UPDATE [ParametriScheda_GruppoFrennETH] SET IP_addr = ?, NET_MASK = ?, "
                       "DEF_GTW = ? WHERE ID_SCHEDA = ?",
                       v) == 0)
        platform::db::insertRow(
            ctx.db, "ParametriScheda_GruppoFrennETH",
            {{"IP_addr", v[0]}, {"NET_MASK", v[1]}, {"DEF_GTW", v[2]}, {"ID_SCHEDA", card}});
}

void restoreLine104(BoardRestoreContext &ctx, const Params &p, int cardId, int line)
{
    const long long id = newLine(ctx, line, 15);
    platform::db::insertRow(ctx.db, "PARMS_BIND_Frenn_ETH",
                     {{"ID_PROT", id}, {"ID_SK", cardId}, {"LINE_Frenn", 0}});
    BoardSql::Columns cols = {{"ID_PROT", id},
                              {"COM_ADDR_LEN", p.at(8)},
                              {"CAUSE_LEN", p.at(10)},
                              {"ORIG_ADD_USED", p.at(9) != 0},
                              {"OBJ_ADDR_LEN", p.at(11)},
                              {"SWITCH_TMO", ctx.switchTimeout}};
    std::size_t off = 140;
    for (const char *c : {"T0", "T1", "T2", "T3", "K", "W", "GI_ACT_TERM_TMO"}) {
        cols.push_back({c, p.u16(off)});
        off += 2;
    }
    platform::db::insertRow(ctx.db, "PARMS_104_MST", cols);
    frennAddresses(ctx, cardId, p, 116, 124, 132);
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
            frennAddresses(ctx, partner->toInt(), p, 120, 128, 136);
    }
}

} // namespace

std::uint16_t IecLineSection::WriteLines101(BoardBuild &b, ByteWriter &out, bool doubleCard)
{
    int n = 1;
    serialLines(b, out, doubleCard, n);
    return static_cast<std::uint16_t>(n - 1);
}

std::uint16_t IecLineSection::WriteLinesFrenn(BoardBuild &b, ByteWriter &out, bool doubleCard)
{
    int n = 1;
    serialLines(b, out, false, n);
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
        noteLine(b, id, n, 15);
        header(out, n, 7, 8);
        write104Params(b, out, id, doubleCard);
        ++n;
    }
    return static_cast<std::uint16_t>(n - 1);
}

std::uint16_t IecLineSection::WriteLines103(BoardBuild &b, ByteWriter &out, bool doubleCard)
{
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
        header(out, n, mode, 11);
        const std::size_t base = out.pos();
        out.u16be(static_cast<std::uint16_t>(BoardSql::Int(line, "BAUD")));
        out.u8(static_cast<std::uint8_t>(BoardSql::Int(line, "STOP")));
        out.u8(static_cast<std::uint8_t>(BoardSql::Int(line, "PARITY")));
        out.u8(static_cast<std::uint8_t>(port));
        out.u8(ser == 0 ? 3 : ser == 1 ? 1 : 0);
        if (!p.eof()) {
            for (std::size_t i = 0; i < kBytes103; ++i)
                out.u8(columnByte(p, kSerialBytes[i]));
            padTo(out, base, 152);
            out.u16be(static_cast<std::uint16_t>(BoardSql::Int(p, "GI_ACT_TERM_TMO")));
            if (port == 0)
                b.switchTimeout = BoardSql::Int(p, "SWITCH_TMO");
        }
        padTo(out, base, 156);
        out.u8(doubleCard && port == 0 ? 1 : 0);
        padTo(out, base, kParams);
        ++n;
    }
    return static_cast<std::uint16_t>(n - 1);
}

void IecLineSection::RestoreLines(BoardRestoreContext &ctx, platform::ByteReader &in, int cardId,
                                  std::uint16_t count, bool iec103)
{
    in.checkCount(count, kRecordSize, "line records");
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::size_t at = in.offset();
        const std::uint16_t length = in.u16be("line record length");
        if (length < kRecordSize)
            throw platform::FormatError(at, "line record length",
                                        "is " + std::to_string(length) + ", below 266");
        platform::ByteReader rec = in.sub(length - 2u, "line record");
        const int line = rec.u16be("line number");
        const int kind = rec.u16be("line kind");
        const int link = rec.u16be("link code");
        rec.u16be("line parameter length");
        const Params p{rec.bytes(kParams, "line parameters")};
        if (iec103) {
            ctx.lineKinds[line] = 17;
            restoreLine101(ctx, p, cardId, line, link, kind);
        } else if ((kind == 0 || kind == 1 || kind == 3) && (link == 5 || link == 7)) {
            ctx.lineKinds[line] = kind == 3 ? 14 : 3;
            restoreLine101(ctx, p, cardId, line, link, kind);
        } else if (kind == 7 && link == 8) {
            ctx.lineKinds[line] = 15;
            restoreLine104(ctx, p, cardId, line);
        }
    }
}

} // namespace dbpush
