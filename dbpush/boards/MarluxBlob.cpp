#include "dbpush/boards/MarluxBlob.h"

#include "dbpush/boards/BoardBuild.h"
#include "dbpush/boards/BoardRestoreContext.h"
#include "dbpush/boards/BoardSql.h"
#include "dbpush/boards/SectionParts.h"
#include "dbpush/boards/SerialBoardParts.h"
#include "dbpush/compiler/PlantProblems.h"
#include "image/MarluxBlobLayout.h"

#include "platform/db/Recordset.h"

#include <algorithm>
#include <array>
#include <string>

namespace dbpush {
namespace {

using platform::db::Recordset;

void marluxSlaveBody(SerialBuild &s, image::MarluxBlobFields::Slave &f, int line, int address)
{
    f.marluxBody = true;
    auto items = SerialBoardParts::ReadSlaveRanges(s, line, address, true);
    if (!items)
        return;
    Recordset rs(s.b.db, "SELECT * FROM [SLAVES_MODBUS] WHERE ID_PROT = ? AND SLV_ADDR = ?",
                 {line, address});
    if (items->size() > image::MarluxBlobLayout::kRangeSlots) {
        // The read-function bytes follow the eighth item.
        s.b.problems.report("SLAVES_MODBUS",
                            "line " + std::to_string(s.b.lineNumber(line)) + " slave " +
                                std::to_string(address),
                            "more address ranges than the 8 a Marlux slave holds");
        items->resize(image::MarluxBlobLayout::kRangeSlots);
    }
    f.address = static_cast<std::uint8_t>(address);
    f.addressBackup = static_cast<std::uint8_t>(BoardSql::Int(rs, "SLV_ADDR_BCK"));
    for (const auto &i : *items)
        f.ranges.push_back({i.kind, i.low, i.high});
    f.funReadDig = static_cast<std::uint8_t>(BoardSql::Int(rs, "FUN_READ_DIG"));
    f.funReadAna = static_cast<std::uint8_t>(BoardSql::Int(rs, "FUN_READ_ANA"));
    f.readExcReg = static_cast<std::uint8_t>(BoardSql::Int(rs, "READ_EXC_REG"));
}

// Two bits of one register on one slave are one double point, and must agree on the time tag.
void checkConsecutiveDoublePoints(BoardBuild &b)
{
    Recordset rs(b.db, "SELECT * FROM QUERY_MARLUX_M_DP ORDER BY LINE_Elkan, SLAVE_ADDR, "
                       "POINT_ADDR, PT_BIT");
    int port = 0, slave = 0, address = 0, index = 0;
    bool wtt = false;
    for (; !rs.eof(); rs.moveNext()) {
        const int p = BoardSql::Int(rs, "LINE_Elkan");
        const int s = BoardSql::Int(rs, "SLAVE_ADDR");
        const int a = BoardSql::Int(rs, "POINT_ADDR");
        const int i = BoardSql::Int(rs, "IndiceDPI");
        const bool w = BoardSql::Bool(rs, "WTT");
        if (p == port && s == slave && a == address && (BoardSql::Int(rs, "PT_BIT") & 1) != 0 &&
            w != wtt)
            b.problems.message("TS " + std::to_string(index) + " and " + std::to_string(i) +
                               " must be of same type, for consecutive Double TS from Modbus "
                               "MARLUX.");
        port = p;
        slave = s;
        address = a;
        index = i;
        wtt = w;
    }
}

struct Section
{
    std::uint8_t code;
    std::uint8_t typeCode;
    const char *table;      // MARLUX_ table
    const char *points;     // point table
    const char *index;      // its index column
    int wtt;                // -1: every row
    bool ptBit, measure;
};

const Section kSections[] = {
    {0, 1, "MARLUX_M_SP", "SINGLEPOINTINFORMATION", "INDICESPI", 0, true, false},
    {1, 7, "MARLUX_M_SP", "SINGLEPOINTINFORMATION", "INDICESPI", 1, true, false},
    {13, 2, "MARLUX_M_DP", "DOUBLEPOINTINFORMATION", "INDICEDPI", 0, true, false},
    {14, 8, "MARLUX_M_DP", "DOUBLEPOINTINFORMATION", "INDICEDPI", 1, true, false},
    {2, 3, "MARLUX_M_ME", "MEASUREDNORMALIZEDVALUE", "INDICEMNV", 0, false, true},
    {3, 9, "MARLUX_M_ME", "MEASUREDNORMALIZEDVALUE", "INDICEMNV", 1, false, true},
    {7, 6, "MARLUX_M_IT", "INTEGRATEDTOTALS", "INDICEIT", 0, false, false},
    {8, 12, "MARLUX_M_IT", "INTEGRATEDTOTALS", "INDICEIT", 1, false, false},
    {10, 13, "MARLUX_C_SC", "SINGLECOMMAND", "INDICESC", -1, true, false},
    {17, 14, "MARLUX_C_DC", "DOUBLECOMMAND", "INDICEDC", -1, true, false},
    {11, 16, "MARLUX_C_SE", "SETPOINTCOMMAND", "INDICESPC", -1, false, false},
};

// The Marlux point queries do not name the line, so the rows are read from the tables, in the
// order of the point rows.
std::string sectionSql(const Section &s)
{
    std::string sql = std::string("SELECT X.*, P.") + s.index + " AS INDX FROM " + s.table +
                      " AS X JOIN " + s.points + " AS P ON P.ID = X.ID_PT";
    if (s.wtt >= 0)
        sql += s.wtt ? " WHERE P.WTT = TRUE" : " WHERE P.WTT = FALSE";
    return sql + " ORDER BY P.rowid, X.rowid";
}

void pointSections(SerialBuild &s, image::MarluxBlobFields &f)
{
    BoardBuild &b = s.b;
    for (const Section &sec : kSections) {
        image::MarluxBlobFields::PointSection &section = f.sections.emplace_back();
        section.code = sec.code;
        WriteOwnedRows(b, sectionSql(sec), sec.table, [&](platform::db::Recordset &rs, int line) {
            const int slave = BoardSql::Int(rs, "SLAVE_ADDR");
            const int address = BoardSql::Int(rs, "POINT_ADDR");
            const int index = BoardSql::Int(rs, "INDX");
            image::MarluxBlobFields::Point &p = section.points.emplace_back();
            p.line = static_cast<std::uint16_t>(b.lineNumber(line));
            p.slave = static_cast<std::uint16_t>(b.frontendNumber(line, slave));
            p.address = static_cast<std::uint16_t>(address);
            p.bit = sec.ptBit ? static_cast<std::uint8_t>(BoardSql::Int(rs, "PT_BIT")) : 0;
            p.number = b.point(index);
            if (sec.measure)
                p.dataRed = static_cast<std::uint16_t>(BoardSql::Int(rs, "DATARED"));
            SerialBoardParts::CheckAddress(s, line, slave, sec.typeCode,
                                           static_cast<std::uint32_t>(address), index);
        });
    }
}

void restoreSection(BoardRestoreContext &ctx, const image::MarluxBlobFields::PointSection &section)
{
    // The layout's read knows the same codes.
    const Section *s = std::find_if(std::begin(kSections), std::end(kSections),
                                    [&](const Section &c) { return c.code == section.code; });
    std::string lookup = std::string("SELECT ID FROM ") + s->points + " WHERE " + s->index + " = ?";
    if (s->wtt >= 0)
        lookup += s->wtt ? " AND WTT = TRUE" : " AND WTT = FALSE";
    for (const image::MarluxBlobFields::Point &p : section.points) {
        const auto id = SerialBoardParts::PointId(ctx, lookup.c_str(), p.number, s->table);
        if (!id)
            continue;
        BoardSql::Columns cols = {{"ID_LINEA", ctx.lineId(p.line)},
                                  {"ID_PT", *id},
                                  {"SLAVE_ADDR", ctx.slaveAddress(p.line, p.slave)},
                                  {"POINT_ADDR", p.address}};
        if (s->ptBit)
            cols.push_back({"PT_BIT", p.bit});
        if (s->measure)
            cols.push_back({"DATARED", p.dataRed});
        platform::db::insertRow(ctx.db, s->table, cols);
    }
}

void restoreMarluxSlave(BoardRestoreContext &ctx, const image::MarluxBlobFields::Slave &s)
{
    ctx.slaveAddresses[{s.line, s.number}] = s.address;
    SerialBoardParts::RestoreAlarm(ctx, s.line, s.address, s.alarmPoint, s.alarmWtt != 0);
    if (!s.marluxBody)
        return;
    BoardSql::Columns cols = {{"ID_PROT", ctx.lineId(s.line)},
                              {"NUM_SLV", s.number - 1},
                              {"SLV_ADDR", s.address},
                              {"SLV_ADDR_BCK", s.addressBackup}};
    for (const image::MarluxBlobFields::Range &r : s.ranges)
        SerialBoardParts::PutRangeColumns(cols, r.kind, r.low, r.high);
    cols.push_back({"FUN_READ_DIG", s.funReadDig});
    cols.push_back({"FUN_READ_ANA", s.funReadAna});
    cols.push_back({"READ_EXC_REG", s.readExcReg});
    platform::db::insertRow(ctx.db, "SLAVES_MODBUS", cols);
}

image::MarluxBlobFields::Line modbusLineFields(BoardBuild &b, const SerialLine &l, bool dataRed)
{
    Recordset rs(b.db, "SELECT * FROM [PARMS_MODBUS] WHERE ID_PROT = ?", {l.id});
    if (rs.eof())
        b.problems.report("PARMS_MODBUS", "line " + std::to_string(l.id),
                          "the Modbus line has no parameter row");
    const auto col = [&](const char *c) { return rs.eof() ? 0 : BoardSql::Int(rs, c); };
    const auto i8 = [&](const char *c) { return static_cast<std::int8_t>(col(c)); };
    const auto u16 = [&](const char *c) { return static_cast<std::uint16_t>(col(c)); };
    image::MarluxBlobFields::Line f;
    f.port = static_cast<std::int8_t>(l.port);
    f.baud = static_cast<std::uint16_t>(l.baud);
    f.stop = static_cast<std::int8_t>(l.stop);
    f.parity = static_cast<std::int8_t>(l.parity);
    f.serType = static_cast<std::int8_t>(l.serType);
    f.endCh = i8("END_CH");
    f.tmoCh = i8("TMO_CH");
    f.portante = i8("PORTANTE");
    f.preamble = i8("PREAMBLE");
    f.rtsTx = i8("RTS_TX");
    f.txRts = i8("TX_RTS");
    f.tmoRx = i8("TMO_RX");
    f.retry = i8("RETRY");
    f.tmoRetry = i8("TMO_RETRY");
    f.tipoSlave = static_cast<std::uint8_t>(col("TIPO_SLAVE"));
    // The buffer words keep -1 (0xFFFF) for "not set".
    f.poll = u16("POLL");
    f.statusWord = u16("STATUS_WORD");
    f.spEvBuffer = u16("SP_EV_BUFFER");
    f.dpEvBuffer = u16("DP_EV_BUFFER");
    f.rceBuffer = u16("RCE_BUFFER");
    f.tmoSend = u16("TMO_SEND");
    f.pollMis = static_cast<std::uint8_t>(col("POLL_MIS"));
    f.dataRed = dataRed ? static_cast<std::uint8_t>(col("DATA_RED")) : 0;
    f.backup = static_cast<std::uint8_t>(l.backup);
    return f;
}

} // namespace

std::optional<std::vector<image::MarluxBlobFields::Line>>
MarluxBlob::ModbusLines(BoardBuild &b, int type, bool dataRed)
{
    const auto serial = SerialBoardParts::ReadLines(
        b, [type](int t) { return t == type ? image::MarluxBlobLayout::kLineKind : 0; });
    if (!serial)
        return std::nullopt;
    std::vector<image::MarluxBlobFields::Line> lines;
    for (const SerialLine &l : *serial) {
        image::MarluxBlobFields::Line &line = lines.emplace_back(modbusLineFields(b, l, dataRed));
        line.number = static_cast<std::uint16_t>(b.lineNumber(l.id));
        line.kind = image::MarluxBlobLayout::kLineKind;
    }
    return lines;
}

void MarluxBlob::RestoreModbusLine(BoardRestoreContext &ctx, const image::MarluxBlobFields::Line &l,
                                   long long cardId, int lineNumber, int type, bool dataRed)
{
    const long long id = SerialBoardParts::NewLine(ctx, lineNumber, type);
    const auto buffer = [](std::uint16_t v) { return v == 0xFFFF ? -1 : static_cast<int>(v); };
    BoardSql::Columns cols = {{"ID_PROT", id},
                              {"END_CH", l.endCh},
                              {"TMO_CH", l.tmoCh},
                              {"PORTANTE", l.portante},
                              {"PREAMBLE", l.preamble},
                              {"RTS_TX", l.rtsTx},
                              {"TX_RTS", l.txRts},
                              {"TMO_RX", l.tmoRx},
                              {"RETRY", l.retry},
                              {"TMO_RETRY", l.tmoRetry},
                              {"TIPO_SLAVE", l.tipoSlave},
                              {"POLL", l.poll},
                              {"STATUS_WORD", buffer(l.statusWord)},
                              {"SP_EV_BUFFER", buffer(l.spEvBuffer)},
                              {"DP_EV_BUFFER", buffer(l.dpEvBuffer)},
                              {"RCE_BUFFER", buffer(l.rceBuffer)},
                              {"TMO_SEND", l.tmoSend},
                              {"POLL_MIS", l.pollMis}};
    if (dataRed)
        cols.push_back({"DATA_RED", l.dataRed});
    SerialBoardParts::Bind(ctx, id, cardId, l.port, l.backup != 0 ? l.port + 1 : l.port, l.baud,
                           l.parity, l.stop, 1, l.serType);
    platform::db::insertRow(ctx.db, "PARMS_MODBUS", cols);
}

std::optional<std::vector<std::uint8_t>> MarluxBlob::Build(BoardBuild &b)
{
    SerialBuild s{b, {}};
    image::MarluxBlobFields f;
    checkConsecutiveDoublePoints(b);
    f.diag = SerialBoardParts::ReadDiagPoints(b);
    // Without any serial line row in the plant the card still gets its blob, with no line:
    // the image then names the card's type.
    if (auto lines = ModbusLines(b, 13, true))
        f.lines = std::move(*lines);
    // The Marlux points name their slaves in the Marlux tables.
    for (const SerialBoardParts::Slave &s0 : SerialBoardParts::ReadSlaves(
             b, "SELECT ID_LINEA, SLAVE_ADDR FROM QUERY_SLAVE_BRIX UNION SELECT ID_LINEA, "
                "SLAVE_ADDR FROM MARLUX_M_SP UNION SELECT ID_LINEA, SLAVE_ADDR FROM MARLUX_M_DP "
                "UNION SELECT ID_LINEA, SLAVE_ADDR FROM MARLUX_M_ME UNION SELECT ID_LINEA, "
                "SLAVE_ADDR FROM MARLUX_M_IT UNION SELECT ID_LINEA, SLAVE_ADDR FROM MARLUX_C_SC "
                "UNION SELECT ID_LINEA, SLAVE_ADDR FROM MARLUX_C_DC UNION SELECT ID_LINEA, "
                "SLAVE_ADDR FROM MARLUX_C_SE ORDER BY 1, 2")) {
        image::MarluxBlobFields::Slave &slave = SerialBoardParts::AddSlave(f.slaves, s0);
        if (s0.type == 13)
            marluxSlaveBody(s, slave, s0.lineId, s0.address);
    }
    pointSections(s, f);
    return image::MarluxBlobLayout::Write(f);
}

void MarluxBlob::Restore(BoardRestoreContext &ctx, std::span<const std::uint8_t> body,
                         std::size_t baseOffset, long long cardId)
{
    const image::MarluxBlobFields f = image::MarluxBlobLayout::Read(body, baseOffset);
    SerialBoardParts::RestoreDiagPoints(ctx, f.diag, cardId);
    // Every line record is restored as a Marlux line, whatever its kind word says.
    for (const image::MarluxBlobFields::Line *l : SerialBoardParts::InSlaveOrder(f.lines, f.slaves))
        RestoreModbusLine(ctx, *l, cardId, l->number, 13, true);
    for (const image::MarluxBlobFields::Slave &s : f.slaves)
        restoreMarluxSlave(ctx, s);
    for (const image::MarluxBlobFields::PointSection &s : f.sections)
        restoreSection(ctx, s);
}

} // namespace dbpush
