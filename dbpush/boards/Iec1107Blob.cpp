#include "dbpush/boards/Iec1107Blob.h"

#include "dbpush/boards/BoardBuild.h"
#include "dbpush/boards/BoardRestoreContext.h"
#include "dbpush/boards/BoardSources.h"
#include "dbpush/boards/BoardSql.h"
#include "dbpush/boards/ModbusLineRecord.h"
#include "dbpush/compiler/PlantProblems.h"
#include "image/Iec1107BlobLayout.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace dbpush {
namespace {

using platform::db::Recordset;
using Fields = image::Iec1107BlobFields;

// A meter's address as the counters name it: the numeric value of SLV_ADDR_107.
int numericAddress(const std::string &text)
{
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

void readLineParameters(BoardBuild &b, int lineId, Fields::Line &l)
{
    Recordset p(b.db, "SELECT * FROM [PARMS_MODBUS] WHERE ID_PROT = ?", {lineId});
    const std::string row = "line " + std::to_string(lineId);
    if (p.eof()) {
        b.problems.report("PARMS_MODBUS", row, "the line has no parameter row");
        return;
    }
    l.endCh = BoardSql::SignedByte(p, "END_CH");
    l.tmoCh = BoardSql::SignedByte(p, "TMO_CH");
    l.portante =
        l.interfaceCode == 3 || l.interfaceCode == 5 ? 1 : BoardSql::SignedByte(p, "PORTANTE");
    l.rtsTx = static_cast<std::uint16_t>(BoardSql::Int(p, "RTS_TX"));
    l.txRts = static_cast<std::uint16_t>(BoardSql::Int(p, "TX_RTS"));
    l.tmoRx = BoardSql::SignedByte(p, "TMO_RX");
    l.retry = BoardSql::SignedByte(p, "RETRY");
    l.tmoRetry = BoardSql::SignedByte(p, "TMO_RETRY");
    // The card counts the polling cycle in sixtieths; a cycle whose count does not fit its
    // word is refused rather than sent cut.
    const long long poll = p.field("POLL").toInt();
    const long long scaled = poll * 60;
    if (scaled < 0 || scaled > 0xFFFF)
        b.problems.report("PARMS_MODBUS", row,
                          "POLL " + std::to_string(poll) + " gives the polling count " +
                              std::to_string(scaled) +
                              ", which does not fit its 16-bit field (POLL 0 to 1092)");
    else
        l.poll = static_cast<std::uint16_t>(scaled);
    l.restTimer = static_cast<std::int32_t>(BoardSql::Int(p, "REST_TIMER"));
    l.interframeTimer = static_cast<std::int32_t>(BoardSql::Int(p, "INTERFRAME_TIMER"));
}

void readLines(BoardBuild &b, Fields &f)
{
    for (const CDAO_ConfLineElkanBRIX &line : BoardSources::ElkanLines(b)) {
        if (line.m_TYPE != 18)
            continue;
        Fields::Line &l = f.lines.emplace_back();
        l.number = static_cast<std::uint16_t>(f.lines.size());
        b.lineNumbers[line.m_ID] = l.number;
        b.lineTypes[line.m_ID] = 18;
        l.port = BoardSql::SignedByte(line.m_LINE_Elkan);
        l.baud = static_cast<std::uint16_t>(line.m_BAUD);
        l.data = BoardSql::SignedByte(line.m_DATA);
        l.stop = BoardSql::SignedByte(line.m_STOP);
        l.parity = BoardSql::SignedByte(line.m_PARITY);
        l.interfaceCode = ModbusLineRecord::InterfaceCode(line.m_SER_TYPE);
        readLineParameters(b, line.m_ID, l);
    }
}

struct Meters
{
    // (line id, numeric address) -> meter number within the line.
    std::map<std::pair<int, int>, int> numbers;
    // (line id, SLAVE_ADDR) -> first counter position and count.
    std::map<std::pair<int, int>, std::pair<int, int>> counters;
};

// The counters in section order, with the line id and SLAVE_ADDR each was read under.
struct CounterRow
{
    int line, meter;
};

std::vector<CounterRow> readCounters(BoardBuild &b, Meters &m, Fields::PointSection &section)
{
    std::vector<CounterRow> rows;
    Recordset rs(b.db,
                 "SELECT * FROM QUERY_BRIX_M_IT WHERE WTT = true ORDER BY ID_LINEA, SLAVE_ADDR");
    for (; !rs.eof(); rs.moveNext()) {
        const int line = BoardSql::Int(rs, "ID_LINEA");
        if (!b.ownsLine(line))
            continue;
        const int meter = BoardSql::Int(rs, "SLAVE_ADDR");
        const int r = static_cast<int>(rows.size());
        auto it = m.counters.find({line, meter});
        if (it == m.counters.end())
            m.counters[{line, meter}] = {r, 1};
        else
            it->second.second = r - it->second.first + 1;
        rows.push_back({line, meter});
        Fields::Counter &c = section.counters.emplace_back();
        c.line = static_cast<std::uint16_t>(b.lineNumber(line));
        c.point = b.point(BoardSql::Int(rs, "INDICEIT"));
        c.id = BoardSql::Text(rs, "COUNTER_ID");
        c.period = static_cast<std::uint8_t>(BoardSql::Int(rs, "PERIOD"));
    }
    return rows;
}

void readMeters(BoardBuild &b, Fields &f, Meters &m)
{
    std::map<int, int> perLine;
    Recordset slaves(b.db, "SELECT * FROM SLAVES_MODBUS ORDER BY ID");
    for (; !slaves.eof(); slaves.moveNext()) {
        const int line = BoardSql::Int(slaves, "ID_PROT");
        if (!b.ownsLine(line))
            continue;
        const int k = ++perLine[line];
        const std::string address = BoardSql::Text(slaves, "SLV_ADDR_107");
        const int numeric = numericAddress(address);
        m.numbers[{line, numeric}] = k;

        Fields::Meter &meter = f.meters.emplace_back();
        meter.line = static_cast<std::uint16_t>(b.lineNumber(line));
        meter.number = static_cast<std::uint16_t>(k);
        meter.address = address;
        Recordset alarm(b.db,
                        "SELECT IndiceSPI, WTT FROM [Qry_ALL_IND_BRIX] WHERE ID_LINEA = ? AND "
                        "SLAVE_ADDR = ?",
                        {line, address});
        if (!alarm.eof()) {
            meter.alarmPoint = b.point(BoardSql::Int(alarm, "IndiceSPI"));
            meter.alarmWtt = BoardSql::Bool(alarm, "WTT") ? 0xFF : 0;
        }
        Recordset reg(b.db,
                      "SELECT B.MASK_ALARM_REG AS MASK_ALARM_REG, B.COUNTER_ID AS COUNTER_ID, "
                      "A.INDICEMNV AS INDICEMNV, A.WTT AS WTT FROM MEASUREDNORMALIZEDVALUE AS A, "
                      "BRIX_M_ME AS B WHERE A.ID = B.ID_PT AND B.ID_LINEA = ? AND B.SLAVE_ADDR = "
                      "? AND B.POINT_ADDR = 0",
                      {line, address});
        if (!reg.eof()) {
            meter.maskAlarmReg = BoardSql::Byte(reg, "MASK_ALARM_REG");
            meter.counterId = BoardSql::Text(reg, "COUNTER_ID");
            meter.registerPoint = b.point(BoardSql::Int(reg, "INDICEMNV"));
            meter.registerWtt = BoardSql::Bool(reg, "WTT") ? 0xFF : 0;
        }
        const auto c = m.counters.find({line, numeric});
        const std::pair<int, int> fc = c == m.counters.end() ? std::pair{0, 0} : c->second;
        if (fc.second > 0xFF)
            b.problems.report("SLAVES_MODBUS", "meter " + address,
                              "the meter has " + std::to_string(fc.second) +
                                  " counters, its record counts at most 255");
        meter.counterCount = static_cast<std::uint8_t>(fc.second);
        meter.firstCounter = static_cast<std::uint16_t>(fc.first);
    }
}

void restoreLine(BoardRestoreContext &ctx, const Fields::Line &l, int cardId)
{
    const int serType = ModbusLineRecord::SerTypeOf(l.interfaceCode);
    const long long id = platform::db::insertRow(ctx.db, "PROTOCOLS", {{"TYPE", 18}});
    ctx.lineIds[l.number] = static_cast<int>(id);
    // DATA comes back from the record, where the builder put it.
    BoardSql::Columns bind = {{"ID_PROT", id},  {"ID_SK", cardId},    {"LINE_Elkan", l.port},
                              {"BAUD", l.baud}, {"PARITY", l.parity}, {"STOP", l.stop},
                              {"DATA", l.data}};
    if (serType >= 0)
        bind.push_back({"SER_TYPE", serType});
    platform::db::insertRow(ctx.db, "PARMS_BIND_Elkan", bind);
    platform::db::insertRow(ctx.db, "PARMS_MODBUS",
                            {{"ID_PROT", id},
                             {"END_CH", l.endCh},
                             {"TMO_CH", l.tmoCh},
                             {"PORTANTE", l.portante},
                             {"RTS_TX", l.rtsTx},
                             {"TX_RTS", l.txRts},
                             {"TMO_RX", l.tmoRx},
                             {"RETRY", l.retry},
                             {"TMO_RETRY", l.tmoRetry},
                             {"POLL", l.poll / 60},
                             {"INTERFRAME_TIMER", l.interframeTimer},
                             {"REST_TIMER", l.restTimer},
                             {"STATUS_WORD", -1},
                             {"SP_EV_BUFFER", -1},
                             {"DP_EV_BUFFER", -1},
                             {"RCE_BUFFER", -1}});
}

void restoreMeterMeasure(BoardRestoreContext &ctx, const Fields::Meter &m, int lineId)
{
    const std::optional<LookedUpRow> p = ctx.lookups.rowOf(
        "SELECT * FROM MEASUREDNORMALIZEDVALUE WHERE INDICEMNV = ?", m.registerPoint);
    if (!p) {
        ctx.notRestored("alarm-register measurement " + std::to_string(m.registerPoint) +
                        " of meter " + m.address + " does not exist; it was left out");
        return;
    }
    BoardSql::Columns cols = {
        {"ID_LINEA", lineId}, {"SLAVE_ADDR", m.address},          {"ID_PT", p->field("ID")},
        {"POINT_ADDR", 0},    {"MASK_ALARM_REG", m.maskAlarmReg}, {"COUNTER_ID", m.counterId}};
    const char *centres[3] = {"A", "B", "C"};
    for (const char *c : centres) {
        const int state = p->integer(std::string("STATOCENTRO") + c);
        if (state != 0)
            cols.push_back({std::string("CENTRO") + c, true});
        if (state == 4)
            cols.push_back({std::string("EVENTOCENTRO") + c, true});
    }
    if (p->integer("STATOLOGLOCALE") != 0)
        cols.push_back({"TRATTLOGLOCALE", true});
    if (p->integer("STATOSTAMPALOCALE") != 0)
        cols.push_back({"TRATTSTAMPALOCALE", true});
    platform::db::insertRow(ctx.db, "BRIX_M_ME", cols);
}

void restoreMeters(BoardRestoreContext &ctx, const std::vector<Fields::Meter> &meters)
{
    std::map<int, int> numbers;
    for (const Fields::Meter &m : meters) {
        const int lineId = ctx.lineId(m.line);
        platform::db::insertRow(ctx.db, "SLAVES_MODBUS",
                                {{"ID_PROT", lineId},
                                 {"NUM_SLV", numbers[lineId]++},
                                 {"SLV_ADDR", nullptr},
                                 {"SLV_ADDR_107", m.address}});
        ctx.iec1107SlaveAddresses[{m.line, m.number}] = m.address;

        // The card's point numbers are 16-bit; the record's word has room to spare.
        const std::uint16_t alarm = static_cast<std::uint16_t>(m.alarmPoint & 0xFFFF);
        if (alarm != 0) {
            const long long id = ctx.singlePoints.idOf(alarm, m.alarmWtt != 0);
            if (id)
                platform::db::insertRow(ctx.db, "TABELLA_ALLIND_BRIX",
                                        {{"ID_LINEA", lineId},
                                         {"SLAVE_ADDR", m.address},
                                         {"slv_addr_107", m.address},
                                         {"ID_PT", id}});
            else
                ctx.notRestored("address-alarm point " + std::to_string(alarm) + " of meter " +
                                m.address + " does not exist; the alarm was not linked");
        }
        if (m.registerPoint != 0)
            restoreMeterMeasure(ctx, m, lineId);
    }
}

void restoreCounters(BoardRestoreContext &ctx, const std::vector<Fields::Counter> &counters)
{
    for (const Fields::Counter &c : counters) {
        const auto point = ctx.lookups.idOf(
            "SELECT ID FROM INTEGRATEDTOTALS WHERE INDICEIT = ? AND WTT = TRUE", c.point);
        if (!point) {
            ctx.notRestored("counter point " + std::to_string(c.point) +
                            " does not exist; its BRIX_M_IT row is left out");
            continue;
        }
        const auto a = ctx.iec1107SlaveAddresses.find({c.line, c.meter});
        platform::db::insertRow(
            ctx.db, "BRIX_M_IT",
            {{"ID_LINEA", ctx.lineId(c.line)},
             {"ID_PT", *point},
             {"SLAVE_ADDR", a == ctx.iec1107SlaveAddresses.end() ? std::string() : a->second},
             {"COUNTER_ID", c.id},
             {"PERIOD", c.period},
             {"COMM_ADDR", 0}});
    }
}

} // namespace

std::vector<std::uint8_t> Iec1107Blob::Build(BoardBuild &b)
{
    Fields f;
    Recordset fault(b.db,
                    "SELECT SINGLEPOINTINFORMATION.INDICESPI AS INDX FROM SINGLEPOINTINFORMATION, "
                    "DIGITALEDIAGNOSTICA, EQUIPAGGIAMENTO WHERE DIGITALEDIAGNOSTICA.TIPOGUASTO = "
                    "1004 AND DIGITALEDIAGNOSTICA.ID_SCHEDA = EQUIPAGGIAMENTO.ID_SCHEDA AND "
                    "EQUIPAGGIAMENTO.INDICESUBTELAIO = ? AND EQUIPAGGIAMENTO.POSTOCARTA = ? AND "
                    "DIGITALEDIAGNOSTICA.INDICESPI = SINGLEPOINTINFORMATION.ID",
                    {b.card.subrack, b.card.slot});
    if (!fault.eof())
        f.faultPoint = b.point(BoardSql::Int(fault, "INDX"));
    readLines(b, f);
    if (f.lines.empty())
        return image::Iec1107BlobLayout::Write(f);
    Meters meters;
    Fields::PointSection &section = f.sections.emplace_back();
    const std::vector<CounterRow> rows = readCounters(b, meters, section);
    readMeters(b, f, meters);
    if (rows.size() > 0xFFFF)
        b.problems.report("BRIX_M_IT", "all meters of the card",
                          "more counters than a section can count");
    // A counter names its meter by number, known once the meters are read.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto meter = meters.numbers.find({rows[i].line, rows[i].meter});
        section.counters[i].meter =
            static_cast<std::uint16_t>(meter == meters.numbers.end() ? 0 : meter->second);
    }
    return image::Iec1107BlobLayout::Write(f);
}

void Iec1107Blob::Restore(BoardRestoreContext &ctx, std::span<const std::uint8_t> body,
                          std::size_t baseOffset, int cardId)
{
    const Fields f = image::Iec1107BlobLayout::Read(body, baseOffset);
    if (f.faultPoint != 0) {
        const long long id = ctx.singlePoints.idOf(f.faultPoint, true);
        if (id)
            platform::db::insertRow(
                ctx.db, "DIGITALEDIAGNOSTICA",
                {{"INDICESPI", id}, {"ID_SCHEDA", cardId}, {"TIPOGUASTO", 1004}});
        else
            ctx.notRestored("fault point " + std::to_string(f.faultPoint) + " of card " +
                            std::to_string(cardId) + " does not exist; it was not linked");
    }
    for (const Fields::Line &l : f.lines) {
        ctx.lineKinds[l.number] = 18;
        restoreLine(ctx, l, cardId);
    }
    restoreMeters(ctx, f.meters);
    for (const Fields::PointSection &s : f.sections) {
        if (s.code == image::Iec1107BlobLayout::kCounterSection)
            restoreCounters(ctx, s.counters);
        else
            ctx.messages.push_back("IEC 1107 point section code " + std::to_string(s.code) +
                                   " is not known; its byte was skipped");
    }
}

} // namespace dbpush
