#include "dbpush/boards/MarluxBlob.h"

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

#include <string>

namespace dbpush {
namespace {

using platform::ByteReader;
using platform::ByteWriter;
using platform::db::Recordset;

constexpr std::size_t kSlaveBody = 56;
constexpr std::size_t kMaxItems = 8;

// 1-byte PARMS_MODBUS columns at body offsets 8-17.
const char *const kLineBytes[] = {"END_CH", "TMO_CH",  "PORTANTE", "PREAMBLE",  "RTS_TX",
                                  "TX_RTS", "TMO_RX", "RETRY",    "TMO_RETRY", "TIPO_SLAVE"};
// 16-bit columns at offsets 18-29; the buffer words keep -1 (0xFFFF) for "not set".
const char *const kLineWords[] = {"POLL",         "STATUS_WORD", "SP_EV_BUFFER",
                                  "DP_EV_BUFFER", "RCE_BUFFER",  "TMO_SEND"};

std::uint16_t slaveBody(SerialBuild &s, ByteWriter &out, int line, int address)
{
    auto items = SerialBoardParts::ReadSlaveRanges(s, line, address, true);
    if (!items) {
        out.zeros(kSlaveBody);
        return kSlaveBody;
    }
    Recordset rs(s.b.db, "SELECT * FROM [SLAVES_MODBUS] WHERE ID_PROT = ? AND SLV_ADDR = ?",
                 {line, address});
    if (items->size() > kMaxItems) {
        // The read-function bytes follow the eighth item.
        s.b.problems.report("SLAVES_MODBUS",
                            "line " + std::to_string(s.b.lineNumber(line)) + " slave " +
                                std::to_string(address),
                            "more address ranges than the 8 a Marlux slave holds");
        items->resize(kMaxItems);
    }
    out.u8(static_cast<std::uint8_t>(address));
    out.u8(static_cast<std::uint8_t>(BoardSql::Int(rs, "SLV_ADDR_BCK")));
    out.u8(static_cast<std::uint8_t>(items->size())).u8(0);
    for (const auto &i : *items)
        out.u16be(i.kind).u16be(i.low).u16be(i.high);
    out.zeros(52 - out.pos());
    for (const char *c : {"FUN_READ_DIG", "FUN_READ_ANA", "READ_EXC_REG"})
        out.u8(static_cast<std::uint8_t>(BoardSql::Int(rs, c)));
    out.u8(0);
    return kSlaveBody;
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

void writePoints(SerialBuild &s, ByteWriter &out)
{
    BoardBuild &b = s.b;
    out.u8(0).u8(static_cast<std::uint8_t>(std::size(kSections)));
    for (const Section &sec : kSections) {
        ByteWriter records;
        const std::uint16_t count =
            WriteOwnedRows(b, sectionSql(sec), sec.table, [&](platform::db::Recordset &rs, int line) {
                const int slave = BoardSql::Int(rs, "SLAVE_ADDR");
                const int address = BoardSql::Int(rs, "POINT_ADDR");
                const int index = BoardSql::Int(rs, "INDX");
                records.u16be(static_cast<std::uint16_t>(b.lineNumber(line)));
                records.u16be(static_cast<std::uint16_t>(b.frontendNumber(line, slave)));
                records.u16be(static_cast<std::uint16_t>(address));
                records.u8(sec.ptBit ? static_cast<std::uint8_t>(BoardSql::Int(rs, "PT_BIT")) : 0);
                records.u8(0);
                records.u16be(b.point(index));
                if (sec.measure)
                    records.u16be(static_cast<std::uint16_t>(BoardSql::Int(rs, "DATARED")));
                SerialBoardParts::CheckAddress(s, line, slave, sec.typeCode,
                                               static_cast<std::uint32_t>(address), index);
            });
        SerialBoardParts::WriteSection(out, sec.code, records, count);
    }
}

void restorePoints(BoardRestoreContext &ctx, ByteReader &in)
{
    const std::uint16_t sections = in.u16be("point section count");
    for (std::uint16_t i = 0; i < sections; ++i) {
        const Section *s = &ReadSectionCode(in, kSections, "point section code");
        std::string lookup = std::string("SELECT ID FROM ") + s->points + " WHERE " + s->index +
                             " = ?";
        if (s->wtt >= 0)
            lookup += s->wtt ? " AND WTT = TRUE" : " AND WTT = FALSE";
        const std::size_t stride = s->measure ? 12 : 10;
        const std::uint16_t count = SerialBoardParts::SectionHead(in, stride);
        for (std::uint16_t n = 0; n < count; ++n) {
            ByteReader rec = in.sub(stride, "point record");
            const int line = rec.u16be("point line");
            const int slave = rec.u16be("point slave");
            const int address = rec.u16be("point address");
            const int bit = rec.u8("PT_BIT");
            rec.u8("spare");
            const int number = rec.u16be("point number");
            const auto id = SerialBoardParts::PointId(ctx, lookup.c_str(), number, s->table);
            if (!id)
                continue;
            BoardSql::Columns cols = {{"ID_LINEA", ctx.lineId(line)},
                                      {"ID_PT", *id},
                                      {"SLAVE_ADDR", ctx.slaveAddress(line, slave)},
                                      {"POINT_ADDR", address}};
            if (s->ptBit)
                cols.push_back({"PT_BIT", bit});
            if (s->measure)
                cols.push_back({"DATARED", rec.u16be("DATARED")});
            platform::db::insertRow(ctx.db, s->table, cols);
        }
    }
}

} // namespace

void MarluxBlob::WriteModbusLine(BoardBuild &b, ByteWriter &out, const SerialLine &l,
                                 bool dataRed)
{
    Recordset rs(b.db, "SELECT * FROM [PARMS_MODBUS] WHERE ID_PROT = ?", {l.id});
    if (rs.eof())
        b.problems.report("PARMS_MODBUS", "line " + std::to_string(l.id),
                          "the Modbus line has no parameter row");
    const auto col = [&](const char *c) { return rs.eof() ? 0 : BoardSql::Int(rs, c); };
    out.u8(static_cast<std::uint8_t>(l.port)).u8(0);
    out.u16be(static_cast<std::uint16_t>(l.baud));
    out.u8(1);
    out.u8(static_cast<std::uint8_t>(l.stop));
    out.u8(static_cast<std::uint8_t>(l.parity));
    out.u8(static_cast<std::uint8_t>(l.serType));
    for (const char *c : kLineBytes)
        out.u8(static_cast<std::uint8_t>(col(c)));
    for (const char *c : kLineWords)
        out.u16be(static_cast<std::uint16_t>(col(c)));
    out.u8(static_cast<std::uint8_t>(col("POLL_MIS")));
    out.u8(dataRed ? static_cast<std::uint8_t>(col("DATA_RED")) : 0);
    out.u8(static_cast<std::uint8_t>(l.backup));
}

void MarluxBlob::RestoreModbusLine(BoardRestoreContext &ctx, ByteReader &body, long long cardId,
                                   int lineNumber, int type, bool dataRed)
{
    const long long id = SerialBoardParts::NewLine(ctx, lineNumber, type);
    const int port = body.i8("LINE_Elkan");
    body.u8("spare");
    const int baud = body.u16be("BAUD");
    body.u8("DATA");
    const int stop = body.i8("STOP");
    const int parity = body.i8("PARITY");
    const int serType = body.i8("SER_TYPE");
    BoardSql::Columns cols = {{"ID_PROT", id}};
    for (const char *c : kLineBytes) {
        const int v = std::string(c) == "TIPO_SLAVE" ? body.u8(c) : body.i8(c);
        cols.push_back({c, v});
    }
    for (const char *c : kLineWords) {
        const std::uint16_t v = body.u16be(c);
        const bool buffer = std::string(c) != "POLL" && std::string(c) != "TMO_SEND";
        cols.push_back({c, buffer && v == 0xFFFF ? -1 : static_cast<int>(v)});
    }
    cols.push_back({"POLL_MIS", body.u8("POLL_MIS")});
    const int red = body.u8("DATA_RED");
    if (dataRed)
        cols.push_back({"DATA_RED", red});
    const int backup = body.u8("BACKUP");
    SerialBoardParts::Bind(ctx, id, cardId, port, backup != 0 ? port + 1 : port, baud, parity,
                           stop, 1, serType);
    platform::db::insertRow(ctx.db, "PARMS_MODBUS", cols);
}

std::optional<std::vector<std::uint8_t>> MarluxBlob::Build(BoardBuild &b)
{
    SerialBuild s{b, {}};
    ByteWriter out;
    out.fixedText("ATSD", 4);
    checkConsecutiveDoublePoints(b);
    SerialBoardParts::WriteDiagBlock(b, out);
    if (!SerialBoardParts::WriteLines(
            b, out, [](int type) { return type == 13 ? 8 : 0; },
            [&](ByteWriter &body, const SerialLine &l) { WriteModbusLine(b, body, l, true); }))
        return std::nullopt;
    // The Marlux points name their slaves in the Marlux tables.
    SerialBoardParts::WriteSlaves(
        b, out,
        "SELECT ID_LINEA, SLAVE_ADDR FROM QUERY_SLAVE_BRIX UNION SELECT ID_LINEA, SLAVE_ADDR FROM "
        "MARLUX_M_SP UNION SELECT ID_LINEA, SLAVE_ADDR FROM MARLUX_M_DP UNION SELECT ID_LINEA, "
        "SLAVE_ADDR FROM MARLUX_M_ME UNION SELECT ID_LINEA, SLAVE_ADDR FROM MARLUX_M_IT UNION "
        "SELECT ID_LINEA, SLAVE_ADDR FROM MARLUX_C_SC UNION SELECT ID_LINEA, SLAVE_ADDR FROM "
        "MARLUX_C_DC UNION SELECT ID_LINEA, SLAVE_ADDR FROM MARLUX_C_SE ORDER BY 1, 2",
        [&](ByteWriter &body, int line, int type, int address) -> std::uint16_t {
            return type == 13 ? slaveBody(s, body, line, address) : 0;
        });
    writePoints(s, out);
    return out.take();
}

void MarluxBlob::Restore(BoardRestoreContext &ctx, std::span<const std::uint8_t> body,
                         std::size_t baseOffset, long long cardId)
{
    ByteReader in(body, baseOffset);
    SerialBoardParts::RestoreDiagBlock(ctx, in, cardId);

    const std::uint16_t lines = in.u16be("line count");
    in.checkCount(lines, SerialBoardParts::kLineRecord, "line records");
    for (std::uint16_t i = 0; i < lines; ++i) {
        ByteReader rec = in.sub(SerialBoardParts::kLineRecord, "line record");
        const int number = rec.u16be("line number");
        rec.u16be("line kind");
        rec.u16be("line body length");
        RestoreModbusLine(ctx, rec, cardId, number, 13, true);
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
        const std::uint16_t length = rec.u16be("slave body length");
        const int address = rec.u8("SLV_ADDR");
        ctx.slaveAddresses[{line, number}] = address;
        SerialBoardParts::RestoreAlarm(ctx, line, address, alarm, wtt);
        if (length == 0)
            continue;
        BoardSql::Columns cols = {{"ID_PROT", ctx.lineId(line)},
                                  {"NUM_SLV", number - 1},
                                  {"SLV_ADDR", address},
                                  {"SLV_ADDR_BCK", rec.u8("SLV_ADDR_BCK")}};
        const int items = rec.u8("range count");
        rec.u8("spare");
        if (items > static_cast<int>(kMaxItems))
            throw platform::FormatError(rec.offset() - 2, "range count",
                                        std::to_string(items) + " items do not fit");
        for (int n = 0; n < items; ++n) {
            const std::uint16_t kind = rec.u16be("range kind");
            const std::uint16_t low = rec.u16be("range low");
            const std::uint16_t high = rec.u16be("range high");
            const auto c = SerialBoardParts::RangeColumns(kind);
            if (!c)
                continue;
            // A later item of one kind overrides an earlier one.
            for (auto &col : cols)
                if (col.first == c->first || col.first == c->second)
                    col.first.clear();
            cols.push_back({c->first, std::to_string(low)});
            cols.push_back({c->second, std::to_string(high)});
        }
        std::erase_if(cols, [](const auto &c) { return c.first.empty(); });
        rec.skip(12 + 52 - rec.pos(), "range slots");
        for (const char *c : {"FUN_READ_DIG", "FUN_READ_ANA", "READ_EXC_REG"})
            cols.push_back({c, rec.u8(c)});
        platform::db::insertRow(ctx.db, "SLAVES_MODBUS", cols);
    }

    restorePoints(ctx, in);
}

} // namespace dbpush
