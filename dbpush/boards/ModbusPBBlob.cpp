#include "dbpush/boards/ModbusPBBlob.h"

#include "dbpush/boards/BoardBuild.h"
#include "dbpush/boards/BoardRestoreContext.h"
#include "dbpush/boards/BoardSql.h"
#include "dbpush/boards/MarluxBlob.h"
#include "dbpush/boards/SectionParts.h"
#include "dbpush/boards/SerialBoardParts.h"
#include "dbpush/compiler/PlantProblems.h"
#include "dbpush/imagefile/ModbusDcsBlobLayout.h"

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

constexpr std::size_t kRecord = ModbusDcsBlobLayout::kPointRecord;

std::uint16_t slaveBody(SerialBuild &s, ByteWriter &out, int line, int address)
{
    const auto items = SerialBoardParts::ReadSlaveRanges(s, line, address, false);
    if (!items) {
        out.zeros(ModbusDcsBlobLayout::kSlaveBody);
        return ModbusDcsBlobLayout::kSlaveBody;
    }
    ModbusDcsSlaveFields f;
    f.address = static_cast<std::uint8_t>(address);
    for (const auto &i : *items)
        f.ranges.push_back({i.kind, i.low, i.high});
    ModbusDcsBlobLayout::WriteSlaveBody(out, f);
    return ModbusDcsBlobLayout::kSlaveBody;
}

enum class Rec { Digital, Plain, Command };

struct Section
{
    std::uint8_t code;
    std::uint8_t typeCode;
    const char *sql;
    const char *index;
    Rec rec;
    // Restore: the serial-point table, the lookup of the point row, its TREND (-1: none).
    const char *table;
    const char *lookup;
    int trend;
};

#define LOOKUP(table, column, cond) "SELECT ID FROM " table " WHERE " column " = ?" cond
// The sections in blob order. Trend measurements are time-tagged and are looked up as such.
const Section kSections[] = {
    {0, 1, "SELECT * FROM QUERY_BRIX_M_SP WHERE WTT = false", "INDICESPI", Rec::Digital,
     "BRIX_M_SP", LOOKUP("SINGLEPOINTINFORMATION", "INDICESPI", " AND WTT = FALSE"), -1},
    {1, 7, "SELECT * FROM QUERY_BRIX_M_SP WHERE WTT = true", "INDICESPI", Rec::Digital,
     "BRIX_M_SP", LOOKUP("SINGLEPOINTINFORMATION", "INDICESPI", " AND WTT = TRUE"), -1},
    {15, 5, "SELECT * FROM QUERY_BRIX_M_BO WHERE WTT = false", "INDICEBITS", Rec::Plain,
     "BRIX_M_BO", LOOKUP("BITSTRING32BIT", "INDICEBITS", " AND WTT = FALSE"), -1},
    {16, 11, "SELECT * FROM QUERY_BRIX_M_BO WHERE WTT = true", "INDICEBITS", Rec::Plain,
     "BRIX_M_BO", LOOKUP("BITSTRING32BIT", "INDICEBITS", " AND WTT = TRUE"), -1},
    {13, 2, "SELECT * FROM QUERY_BRIX_M_DP WHERE WTT = false", "INDICEDPI", Rec::Digital,
     "BRIX_M_DP", LOOKUP("DOUBLEPOINTINFORMATION", "INDICEDPI", " AND WTT = FALSE"), -1},
    {14, 8, "SELECT * FROM QUERY_BRIX_M_DP WHERE WTT = true", "INDICEDPI", Rec::Digital,
     "BRIX_M_DP", LOOKUP("DOUBLEPOINTINFORMATION", "INDICEDPI", " AND WTT = TRUE"), -1},
    {2, 3, "SELECT * FROM QUERY_BRIX_M_ME WHERE WTT = false AND TREND = false", "INDICEMNV",
     Rec::Plain, "BRIX_M_ME", LOOKUP("MEASUREDNORMALIZEDVALUE", "INDICEMNV", " AND WTT = FALSE"),
     0},
    {3, 9, "SELECT * FROM QUERY_BRIX_M_ME WHERE WTT = true AND TREND = false", "INDICEMNV",
     Rec::Plain, "BRIX_M_ME", LOOKUP("MEASUREDNORMALIZEDVALUE", "INDICEMNV", " AND WTT = TRUE"),
     0},
    {4, 4, "SELECT * FROM QUERY_BRIX_M_ST WHERE WTT = false", "INDICESTPI", Rec::Plain,
     "BRIX_M_ST", LOOKUP("STEPPOSITIONINFORMATION", "INDICESTPI", " AND WTT = FALSE"), -1},
    {5, 10, "SELECT * FROM QUERY_BRIX_M_ST WHERE WTT = true", "INDICESTPI", Rec::Plain,
     "BRIX_M_ST", LOOKUP("STEPPOSITIONINFORMATION", "INDICESTPI", " AND WTT = TRUE"), -1},
    {6, 9, "SELECT * FROM QUERY_BRIX_M_ME WHERE WTT = true AND TREND = true", "INDICEMNV",
     Rec::Plain, "BRIX_M_ME", LOOKUP("MEASUREDNORMALIZEDVALUE", "INDICEMNV", " AND WTT = TRUE"),
     1},
    {7, 6, "SELECT * FROM QUERY_BRIX_M_IT WHERE WTT = false AND TREND = false", "INDICEIT",
     Rec::Plain, "BRIX_M_IT", LOOKUP("INTEGRATEDTOTALS", "INDICEIT", " AND WTT = FALSE"), 0},
    {8, 12, "SELECT * FROM QUERY_BRIX_M_IT WHERE WTT = true AND TREND = false", "INDICEIT",
     Rec::Plain, "BRIX_M_IT", LOOKUP("INTEGRATEDTOTALS", "INDICEIT", " AND WTT = TRUE"), 0},
    {10, 13, "SELECT * FROM QUERY_BRIX_C_SC", "INDICESC", Rec::Command, "BRIX_C_SC",
     LOOKUP("SINGLECOMMAND", "INDICESC", ""), -1},
    {11, 16, "SELECT * FROM QUERY_BRIX_C_SE", "INDICESPC", Rec::Plain, "BRIX_C_SE",
     LOOKUP("SETPOINTCOMMAND", "INDICESPC", ""), -1},
    {12, 17, "SELECT * FROM QUERY_BRIX_C_BO", "INDICEBITOUT", Rec::Plain, "BRIX_C_BO",
     LOOKUP("BITSTRING32BIT_OUTPUT", "INDICEBITOUT", ""), -1},
};
#undef LOOKUP

bool stepPosition(int typeCode)
{
    return typeCode == 4 || typeCode == 10;
}

void writePoints(SerialBuild &s, ByteWriter &out)
{
    BoardBuild &b = s.b;
    out.u8(0).u8(static_cast<std::uint8_t>(std::size(kSections)));
    for (const Section &sec : kSections) {
        ByteWriter records;
        const std::uint16_t count =
            WriteOwnedRows(b, sec.sql, sec.table, [&](platform::db::Recordset &rs, int line) {
                const int slave = BoardSql::Int(rs, "SLAVE_ADDR");
                const int address = BoardSql::Int(rs, "POINT_ADDR");
                // BRIX_C_SC has no BYTE column: single commands carry 0 there.
                const bool digital = sec.rec == Rec::Digital;
                ModbusDcsPointFields p;
                p.line = static_cast<std::uint16_t>(b.lineNumber(line));
                p.slave = static_cast<std::uint16_t>(b.frontendNumber(line, slave));
                p.address = static_cast<std::uint16_t>(address);
                p.byte = digital ? static_cast<std::uint16_t>(BoardSql::Int(rs, "BYTE")) : 0;
                p.number = b.point(BoardSql::Int(rs, sec.index));
                p.negated = digital && BoardSql::Int(rs, "NEGATO") != 0 ? 1 : 0;
                ModbusDcsBlobLayout::WritePoint(records, p);
                if (!stepPosition(sec.typeCode))
                    SerialBoardParts::CheckAddress(s, line, slave, sec.typeCode,
                                                   static_cast<std::uint32_t>(address),
                                                   BoardSql::Int(rs, "ID_PT"));
            });
        SerialBoardParts::WriteSection(out, sec.code, records, count);
    }
}

void restorePoints(BoardRestoreContext &ctx, ByteReader &in)
{
    const std::uint16_t sections = in.u16be("point section count");
    for (std::uint16_t i = 0; i < sections; ++i) {
        const Section *s = &ReadSectionCode(in, kSections, "point section code");
        const std::uint16_t count = SerialBoardParts::SectionHead(in, kRecord);
        for (std::uint16_t n = 0; n < count; ++n) {
            ByteReader rec = in.sub(kRecord, "point record");
            const ModbusDcsPointFields p = ModbusDcsBlobLayout::ReadPoint(rec);
            const int line = p.line;
            const int slave = p.slave;
            const int address = p.address;
            const int byte = p.byte;
            const int number = p.number;
            const bool negated = p.negated != 0;
            const auto id = SerialBoardParts::PointId(ctx, s->lookup, number, s->table);
            if (!id)
                continue;
            BoardSql::Columns cols = {{"ID_LINEA", ctx.lineId(line)},
                                      {"ID_PT", *id},
                                      {"SLAVE_ADDR", ctx.slaveAddress(line, slave)},
                                      {"COMM_ADDR", 0},
                                      {"POINT_ADDR", address}};
            if (s->rec == Rec::Digital) {
                cols.push_back({"BYTE", byte});
                cols.push_back({"NEGATO", negated});
            }
            if (s->trend >= 0)
                cols.push_back({"TREND", s->trend != 0});
            if (std::string(s->table) == "BRIX_M_ME")
                SerialBoardParts::RestoreMeasureTreatment(ctx, number, cols);
            platform::db::insertRow(ctx.db, s->table, cols);
        }
    }
}

} // namespace

std::vector<std::uint8_t> ModbusPBBlob::Build(BoardBuild &b, bool p)
{
    SerialBuild s{b, {}};
    ByteWriter out;
    out.fixedText(p ? "MODP" : "MODB", 4);
    SerialBoardParts::WriteDiagBlock(b, out);
    if (!SerialBoardParts::WriteLines(
            b, out, [](int type) { return type == 10 ? 8 : 0; },
            [&](ByteWriter &body, const SerialLine &l) {
                MarluxBlob::WriteModbusLine(b, body, l, false);
            }))
        out.u16be(0);
    SerialBoardParts::WriteSlaves(
        b, out, "SELECT ID_LINEA, SLAVE_ADDR FROM QUERY_SLAVE_BRIX",
        [&](ByteWriter &body, int line, int type, int address) -> std::uint16_t {
            return type == 10 ? slaveBody(s, body, line, address) : 0;
        });
    writePoints(s, out);
    return out.take();
}

void ModbusPBBlob::Restore(BoardRestoreContext &ctx, std::span<const std::uint8_t> body,
                           std::size_t baseOffset, long long cardId)
{
    ByteReader in(body, baseOffset);
    SerialBoardParts::RestoreDiagBlock(ctx, in, cardId);

    const std::uint16_t lines = in.u16be("line count");
    in.checkCount(lines, SerialBoardParts::kLineRecord, "line records");
    for (std::uint16_t i = 0; i < lines; ++i) {
        ByteReader rec = in.sub(SerialBoardParts::kLineRecord, "line record");
        const int number = rec.u16be("line number");
        const int kind = rec.u16be("line kind");
        rec.u16be("line body length");
        if (kind == 8)
            MarluxBlob::RestoreModbusLine(ctx, rec, cardId, number, 10, false);
    }

    const std::uint16_t slaves = in.u16be("slave count");
    in.checkCount(slaves, SerialBoardParts::kSlaveRecord, "slave records");
    for (std::uint16_t i = 0; i < slaves; ++i) {
        ByteReader rec = in.sub(SerialBoardParts::kSlaveRecord, "slave record");
        const ModbusDcsSlaveFields f = ModbusDcsBlobLayout::ReadSlave(rec);
        const int line = f.line;
        const int number = f.number;
        const int address = f.address;
        ctx.slaveAddresses[{line, number}] = address;
        SerialBoardParts::RestoreAlarm(ctx, line, address, f.alarmPoint, f.alarmWtt != 0);
        if (!f.body)
            continue;
        BoardSql::Columns cols = {
            {"ID_PROT", ctx.lineId(line)}, {"NUM_SLV", number - 1}, {"SLV_ADDR", address}};
        for (const ModbusDcsSlaveFields::Range &r : f.ranges)
            // No double-command range on these boards.
            if (r.kind != 103)
                SerialBoardParts::PutRangeColumns(cols, r.kind, r.low, r.high);
        platform::db::insertRow(ctx.db, "SLAVES_MODBUS", cols);
    }

    restorePoints(ctx, in);
}

} // namespace dbpush
