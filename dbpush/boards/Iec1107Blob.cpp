#include "dbpush/boards/Iec1107Blob.h"

#include "dbpush/imagefile/BoardBlob.h"
#include "dbpush/boards/BoardBuild.h"
#include "dbpush/boards/BoardRestoreContext.h"
#include "dbpush/boards/BoardSources.h"
#include "dbpush/boards/BoardSql.h"
#include "dbpush/boards/ModbusLineRecord.h"
#include "dbpush/compiler/PlantProblems.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace dbpush {
namespace {

using platform::ByteReader;
using platform::ByteWriter;
using platform::db::Recordset;

constexpr std::uint16_t kBlock = 10;
constexpr std::uint16_t kLine = 36;
constexpr std::uint16_t kMeter = 48;
constexpr std::uint16_t kCounter = 28;
constexpr std::uint8_t kCounterSection = 19;

// A meter's address as the counters name it: the numeric value of SLV_ADDR_107.
int numericAddress(const std::string &text)
{
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

std::string cut(const std::string &text, std::size_t width)
{
    return text.size() > width ? text.substr(0, width) : text;
}

std::uint8_t byteOf(const Recordset &p, const char *column)
{
    return static_cast<std::uint8_t>(p.field(column).toInt() & 0xFF);
}

std::uint16_t writeLines(BoardBuild &b, ByteWriter &out)
{
    int n = 1;
    for (const CDAO_ConfLineElkanBRIX &line : BoardSources::ElkanLines(b)) {
        if (line.m_TYPE != 18)
            continue;
        b.lineNumbers[line.m_ID] = n;
        b.lineTypes[line.m_ID] = 18;
        const std::size_t base = out.pos();
        const std::uint8_t iface = ModbusLineRecord::InterfaceCode(line.m_SER_TYPE);
        out.u16be(kLine);
        out.u16be(static_cast<std::uint16_t>(n));
        out.u16be(9);
        out.u8(static_cast<std::uint8_t>(line.m_LINE_Elkan));
        out.u8(0);
        out.u16be(static_cast<std::uint16_t>(line.m_BAUD));
        out.u8(static_cast<std::uint8_t>(line.m_DATA));
        out.u8(static_cast<std::uint8_t>(line.m_STOP));
        out.u8(static_cast<std::uint8_t>(line.m_PARITY));
        out.u8(iface);
        Recordset p(b.db, "SELECT * FROM [PARMS_MODBUS] WHERE ID_PROT = ?", {line.m_ID});
        const std::string row = "line " + std::to_string(line.m_ID);
        if (p.eof()) {
            b.problems.report("PARMS_MODBUS", row, "the line has no parameter row");
        } else {
            out.u8(byteOf(p, "END_CH"));
            out.u8(byteOf(p, "TMO_CH"));
            out.u8(iface == 3 || iface == 5 ? 1 : byteOf(p, "PORTANTE"));
            out.u8(0);
            out.u16be(static_cast<std::uint16_t>(BoardSql::Int(p, "RTS_TX")));
            out.u16be(static_cast<std::uint16_t>(BoardSql::Int(p, "TX_RTS")));
            out.u8(byteOf(p, "TMO_RX"));
            out.u8(byteOf(p, "RETRY"));
            out.u8(byteOf(p, "TMO_RETRY"));
            out.u8(0);
            // The card counts the polling cycle in sixtieths; a cycle whose count does not fit
            // its word is refused rather than sent cut.
            const long long poll = p.field("POLL").toInt();
            const long long scaled = poll * 60;
            if (scaled < 0 || scaled > 0xFFFF) {
                b.problems.report("PARMS_MODBUS", row,
                                  "POLL " + std::to_string(poll) + " gives the polling count " +
                                      std::to_string(scaled) +
                                      ", which does not fit its 16-bit field (POLL 0 to 1092)");
                out.u16be(0);
            } else {
                out.u16be(static_cast<std::uint16_t>(scaled));
            }
            out.i32be(static_cast<std::int32_t>(BoardSql::Int(p, "REST_TIMER")));
            out.i32be(static_cast<std::int32_t>(BoardSql::Int(p, "INTERFRAME_TIMER")));
        }
        out.zeros(base + kLine - out.pos());
        ++n;
    }
    return static_cast<std::uint16_t>(n - 1);
}

struct Counter
{
    int line, meter;
    std::uint16_t point;
    std::string id;
    int period;
};

struct Meters
{
    // (line id, numeric address) -> meter number within the line.
    std::map<std::pair<int, int>, int> numbers;
    // (line id, SLAVE_ADDR) -> first counter position and count.
    std::map<std::pair<int, int>, std::pair<int, int>> counters;
};

std::vector<Counter> readCounters(BoardBuild &b, Meters &m)
{
    std::vector<Counter> out;
    Recordset rs(b.db,
                 "SELECT * FROM QUERY_BRIX_M_IT WHERE WTT = true ORDER BY ID_LINEA, SLAVE_ADDR");
    for (; !rs.eof(); rs.moveNext()) {
        const int line = BoardSql::Int(rs, "ID_LINEA");
        if (!b.ownsLine(line))
            continue;
        const int meter = BoardSql::Int(rs, "SLAVE_ADDR");
        const int r = static_cast<int>(out.size());
        auto it = m.counters.find({line, meter});
        if (it == m.counters.end())
            m.counters[{line, meter}] = {r, 1};
        else
            it->second.second = r - it->second.first + 1;
        out.push_back({line, meter, b.point(BoardSql::Int(rs, "INDICEIT")),
                       cut(BoardSql::Text(rs, "COUNTER_ID"), 16), BoardSql::Int(rs, "PERIOD")});
    }
    return out;
}

std::uint16_t writeMeters(BoardBuild &b, ByteWriter &out, Meters &m)
{
    std::map<int, int> perLine;
    int count = 0;
    Recordset slaves(b.db, "SELECT * FROM SLAVES_MODBUS ORDER BY ID");
    for (; !slaves.eof(); slaves.moveNext()) {
        const int line = BoardSql::Int(slaves, "ID_PROT");
        if (!b.ownsLine(line))
            continue;
        ++count;
        const int k = ++perLine[line];
        const std::string address = BoardSql::Text(slaves, "SLV_ADDR_107");
        const int numeric = numericAddress(address);
        m.numbers[{line, numeric}] = k;

        out.u16be(kMeter);
        out.u16be(static_cast<std::uint16_t>(b.lineNumber(line)));
        out.u16be(static_cast<std::uint16_t>(k));
        Recordset alarm(b.db,
                        "SELECT IndiceSPI, WTT FROM [Qry_ALL_IND_BRIX] WHERE ID_LINEA = ? AND "
                        "SLAVE_ADDR = ?",
                        {line, address});
        if (alarm.eof()) {
            out.zeros(5);
        } else {
            out.u32be(b.point(BoardSql::Int(alarm, "IndiceSPI")));
            out.u8(BoardSql::Bool(alarm, "WTT") ? 0xFF : 0);
        }
        out.u8(0);
        out.fixedText(cut(address, 12), 12);
        Recordset reg(b.db,
                      "SELECT B.MASK_ALARM_REG AS MASK_ALARM_REG, B.COUNTER_ID AS COUNTER_ID, "
                      "A.INDICEMNV AS INDICEMNV, A.WTT AS WTT FROM MEASUREDNORMALIZEDVALUE AS A, "
                      "BRIX_M_ME AS B WHERE A.ID = B.ID_PT AND B.ID_LINEA = ? AND B.SLAVE_ADDR = "
                      "? AND B.POINT_ADDR = 0",
                      {line, address});
        if (reg.eof()) {
            out.zeros(21);
        } else {
            out.u8(byteOf(reg, "MASK_ALARM_REG"));
            out.fixedText(cut(BoardSql::Text(reg, "COUNTER_ID"), 16), 17);
            out.u16be(b.point(BoardSql::Int(reg, "INDICEMNV")));
            out.u8(BoardSql::Bool(reg, "WTT") ? 0xFF : 0);
        }
        const auto c = m.counters.find({line, numeric});
        const std::pair<int, int> fc = c == m.counters.end() ? std::pair{0, 0} : c->second;
        if (fc.second > 0xFF)
            b.problems.report("SLAVES_MODBUS", "meter " + address,
                              "the meter has " + std::to_string(fc.second) +
                                  " counters, its record counts at most 255");
        out.u8(static_cast<std::uint8_t>(fc.second));
        out.u16be(static_cast<std::uint16_t>(fc.first));
    }
    return static_cast<std::uint16_t>(count);
}

void writeCounters(BoardBuild &b, ByteWriter &out, const std::vector<Counter> &counters,
                   const Meters &m)
{
    if (counters.size() > 0xFFFF)
        b.problems.report("BRIX_M_IT", "all meters of the card",
                          "more counters than a section can count");
    out.u8(kCounterSection);
    out.u16be(static_cast<std::uint16_t>(counters.size()));
    out.u32be(static_cast<std::uint32_t>(counters.size() * kCounter));
    for (const Counter &c : counters) {
        const auto meter = m.numbers.find({c.line, c.meter});
        out.u16be(static_cast<std::uint16_t>(b.lineNumber(c.line)));
        out.u16be(static_cast<std::uint16_t>(meter == m.numbers.end() ? 0 : meter->second));
        out.zeros(4);
        out.u16be(c.point);
        out.fixedText(c.id, 16);
        out.u8(static_cast<std::uint8_t>(c.period));
        out.u8(0);
    }
}

// Text of a field up to its first NUL.
std::string text(ByteReader &in, std::size_t width, std::string_view field)
{
    const auto raw = in.bytes(width, field);
    std::string s;
    for (std::uint8_t c : raw) {
        if (c == 0)
            break;
        s += static_cast<char>(c);
    }
    return s;
}

void restoreLine(BoardRestoreContext &ctx, ByteReader &rec, int cardId, int number)
{
    const int port = rec.i8("LINE_Elkan");
    rec.u8("spare");
    const int baud = rec.u16be("BAUD");
    const int data = rec.i8("DATA");
    const int stop = rec.i8("STOP");
    const int parity = rec.i8("PARITY");
    const int serType = ModbusLineRecord::SerTypeOf(rec.u8("interface code"));
    const int endCh = rec.i8("END_CH");
    const int tmoCh = rec.i8("TMO_CH");
    const int portante = rec.i8("PORTANTE");
    rec.u8("spare");
    const int rtsTx = rec.u16be("RTS_TX");
    const int txRts = rec.u16be("TX_RTS");
    const int tmoRx = rec.i8("TMO_RX");
    const int retry = rec.i8("RETRY");
    const int tmoRetry = rec.i8("TMO_RETRY");
    rec.u8("spare");
    const int poll = rec.u16be("POLL") / 60;
    const int rest = rec.i32be("REST_TIMER");
    const int interframe = rec.i32be("INTERFRAME_TIMER");

    const long long id = platform::db::insertRow(ctx.db, "PROTOCOLS", {{"TYPE", 18}});
    ctx.lineIds[number] = static_cast<int>(id);
    // DATA comes back from the record, where the builder put it.
    BoardSql::Columns bind = {{"ID_PROT", id}, {"ID_SK", cardId}, {"LINE_Elkan", port},
                              {"BAUD", baud},  {"PARITY", parity}, {"STOP", stop},
                              {"DATA", data}};
    if (serType >= 0)
        bind.push_back({"SER_TYPE", serType});
    platform::db::insertRow(ctx.db, "PARMS_BIND_Elkan", bind);
    platform::db::insertRow(ctx.db, "PARMS_MODBUS",
                     {{"ID_PROT", id},
                      {"END_CH", endCh},
                      {"TMO_CH", tmoCh},
                      {"PORTANTE", portante},
                      {"RTS_TX", rtsTx},
                      {"TX_RTS", txRts},
                      {"TMO_RX", tmoRx},
                      {"RETRY", retry},
                      {"TMO_RETRY", tmoRetry},
                      {"POLL", poll},
                      {"INTERFRAME_TIMER", interframe},
                      {"REST_TIMER", rest},
                      {"STATUS_WORD", -1},
                      {"SP_EV_BUFFER", -1},
                      {"DP_EV_BUFFER", -1},
                      {"RCE_BUFFER", -1}});
}

void restoreMeters(BoardRestoreContext &ctx, ByteReader &in, std::uint16_t count)
{
    in.checkCount(count, kMeter, "meter records");
    std::map<int, int> numbers;
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::size_t at = in.offset();
        const std::uint16_t length = in.u16be("meter record length");
        if (length < kMeter)
            throw platform::FormatError(at, "meter record length",
                                        "is " + std::to_string(length) + ", below 48");
        ByteReader rec = in.sub(length - 2, "meter record");
        const int line = rec.u16be("meter line");
        const int meter = rec.u16be("meter number");
        const std::uint16_t alarm = static_cast<std::uint16_t>(rec.u32be("alarm point") & 0xFFFF);
        const bool alarmWtt = rec.u8("alarm WTT") != 0;
        rec.u8("spare");
        const std::string address = text(rec, 12, "SLV_ADDR_107");
        const int mask = rec.u8("MASK_ALARM_REG");
        const std::string counterId = text(rec, 17, "COUNTER_ID");
        const int measure = rec.u16be("alarm register point");

        const int lineId = ctx.lineId(line);
        platform::db::insertRow(ctx.db, "SLAVES_MODBUS",
                         {{"ID_PROT", lineId},
                          {"NUM_SLV", numbers[lineId]++},
                          {"SLV_ADDR", nullptr},
                          {"SLV_ADDR_107", address}});
        ctx.iec1107SlaveAddresses[{line, meter}] = address;

        if (alarm != 0) {
            const long long id = ctx.singlePoints.idOf(alarm, alarmWtt);
            if (id)
                platform::db::insertRow(ctx.db, "TABELLA_ALLIND_BRIX",
                                 {{"ID_LINEA", lineId},
                                  {"SLAVE_ADDR", address},
                                  {"slv_addr_107", address},
                                  {"ID_PT", id}});
            else
                ctx.messages.push_back("address-alarm point " + std::to_string(alarm) +
                                       " of meter " + address +
                                       " does not exist; the alarm was not linked");
        }
        if (measure != 0) {
            const std::optional<LookedUpRow> p = ctx.lookups.rowOf(
                "SELECT * FROM MEASUREDNORMALIZEDVALUE WHERE INDICEMNV = ?", measure);
            if (!p) {
                ctx.messages.push_back("alarm-register measurement " + std::to_string(measure) +
                                       " of meter " + address + " does not exist; it was left out");
                continue;
            }
            BoardSql::Columns cols = {{"ID_LINEA", lineId},    {"SLAVE_ADDR", address},
                                      {"ID_PT", p->field("ID")}, {"POINT_ADDR", 0},
                                      {"MASK_ALARM_REG", mask}, {"COUNTER_ID", counterId}};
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
    }
}

void restoreCounters(BoardRestoreContext &ctx, ByteReader &in)
{
    const std::uint16_t count = in.u16be("counter count");
    in.u32be("counter section length");
    in.checkCount(count, kCounter, "counter records");
    for (std::uint16_t i = 0; i < count; ++i) {
        ByteReader rec = in.sub(kCounter, "counter record");
        const int line = rec.u16be("counter line");
        const int meter = rec.u16be("counter meter");
        rec.skip(4, "counter spare");
        const int number = rec.u16be("counter point");
        const std::string id = text(rec, 16, "COUNTER_ID");
        const int period = rec.u8("PERIOD");
        const auto point =
            ctx.lookups.idOf("SELECT ID FROM INTEGRATEDTOTALS WHERE INDICEIT = ? AND WTT = TRUE",
                           number);
        if (!point) {
            ctx.messages.push_back("counter point " + std::to_string(number) +
                                   " does not exist; its BRIX_M_IT row is left out");
            continue;
        }
        const auto a = ctx.iec1107SlaveAddresses.find({line, meter});
        platform::db::insertRow(ctx.db, "BRIX_M_IT",
                         {{"ID_LINEA", ctx.lineId(line)},
                          {"ID_PT", *point},
                          {"SLAVE_ADDR", a == ctx.iec1107SlaveAddresses.end() ? std::string()
                                                                               : a->second},
                          {"COUNTER_ID", id},
                          {"PERIOD", period},
                          {"COMM_ADDR", 0}});
    }
}

} // namespace

std::vector<std::uint8_t> Iec1107Blob::Build(BoardBuild &b)
{
    ByteWriter out;
    BoardBlob::WriteHeader(out);
    out.fixedText("1107", 4);
    const std::size_t block = out.pos();
    out.u16be(kBlock);
    Recordset fault(b.db,
                    "SELECT SINGLEPOINTINFORMATION.INDICESPI AS INDX FROM SINGLEPOINTINFORMATION, "
                    "DIGITALEDIAGNOSTICA, EQUIPAGGIAMENTO WHERE DIGITALEDIAGNOSTICA.TIPOGUASTO = "
                    "1004 AND DIGITALEDIAGNOSTICA.ID_SCHEDA = EQUIPAGGIAMENTO.ID_SCHEDA AND "
                    "EQUIPAGGIAMENTO.INDICESUBTELAIO = ? AND EQUIPAGGIAMENTO.POSTOCARTA = ? AND "
                    "DIGITALEDIAGNOSTICA.INDICESPI = SINGLEPOINTINFORMATION.ID",
                    {b.card.subrack, b.card.slot});
    out.u16be(fault.eof() ? 0 : b.point(BoardSql::Int(fault, "INDX")));
    out.zeros(6);
    const std::uint16_t lines = writeLines(b, out);
    out.patchU16be(block + 4, lines);
    if (lines == 0)
        return out.take();
    Meters meters;
    const std::vector<Counter> counters = readCounters(b, meters);
    out.patchU16be(block + 6, writeMeters(b, out, meters));
    out.patchU16be(block + 8, 1);
    writeCounters(b, out, counters, meters);
    return out.take();
}

void Iec1107Blob::Restore(BoardRestoreContext &ctx, std::span<const std::uint8_t> body,
                          std::size_t baseOffset, int cardId)
{
    ByteReader in(body, baseOffset);
    const std::size_t start = in.offset();
    const std::uint16_t length = in.u16be("board block length");
    if (length != kBlock)
        throw platform::FormatError(start, "board block length",
                                    "is " + std::to_string(length) + ", not 10");
    const std::uint16_t fault = in.u16be("fault point");
    const std::uint16_t lines = in.u16be("line count");
    const std::uint16_t meters = in.u16be("meter count");
    const std::uint16_t sections = in.u16be("point section count");
    if (fault != 0) {
        const long long id = ctx.singlePoints.idOf(fault, true);
        if (id)
            platform::db::insertRow(ctx.db, "DIGITALEDIAGNOSTICA",
                             {{"INDICESPI", id}, {"ID_SCHEDA", cardId}, {"TIPOGUASTO", 1004}});
        else
            ctx.messages.push_back("fault point " + std::to_string(fault) + " of card " +
                                   std::to_string(cardId) + " does not exist; it was not linked");
    }
    in.checkCount(lines, 8, "line records");
    for (std::uint16_t i = 0; i < lines; ++i) {
        const std::size_t at = in.offset();
        const std::uint16_t size = in.u16be("line record length");
        if (size < 8)
            throw platform::FormatError(at, "line record length",
                                        "is " + std::to_string(size) + ", below 8");
        const int number = in.u16be("line number");
        const int kind = in.u16be("line kind");
        ByteReader rec = in.sub(size - 6, "line record");
        if (kind != 9)
            continue;
        ctx.lineKinds[number] = 18;
        restoreLine(ctx, rec, cardId, number);
    }
    restoreMeters(ctx, in, meters);
    in.checkCount(sections, 1, "point sections");
    for (std::uint16_t i = 0; i < sections; ++i) {
        const std::uint8_t code = in.u8("point section code");
        if (code == kCounterSection)
            restoreCounters(ctx, in);
        else
            ctx.messages.push_back("IEC 1107 point section code " + std::to_string(code) +
                                   " is not known; its byte was skipped");
    }
}

} // namespace dbpush
