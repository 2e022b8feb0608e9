#include "dbpush/boards/ModbusPBBlob.h"

#include "dbpush/boards/BoardBuild.h"
#include "dbpush/boards/BoardRestoreContext.h"
#include "dbpush/boards/BoardSql.h"
#include "dbpush/boards/MarluxBlob.h"
#include "dbpush/boards/SectionParts.h"
#include "dbpush/boards/SerialBoardParts.h"
#include "dbpush/compiler/PlantProblems.h"
#include "image/ModbusDcsBlobLayout.h"

#include "platform/db/Recordset.h"

#include <algorithm>
#include <string>

namespace dbpush {
namespace {

// A slave of a Modbus DCS line carries the body: its ranges, or zeros when it has no
// SLAVES_MODBUS row.
void slaveBody(SerialBuild &s, image::ModbusDcsSlaveFields &f, int line, int address)
{
    f.body = true;
    const auto items = SerialBoardParts::ReadSlaveRanges(s, line, address, false);
    if (!items)
        return;
    f.address = static_cast<std::uint8_t>(address);
    for (const auto &i : *items)
        f.ranges.push_back({i.kind, i.low, i.high});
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
constexpr Section kSections[] = {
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

// The layout's read refuses the codes the table lacks.
constexpr bool sameCodes()
{
    for (std::size_t i = 0; i < std::size(kSections); ++i)
        if (kSections[i].code != image::ModbusDcsBlobLayout::kSectionCodes[i])
            return false;
    return std::size(kSections) == image::ModbusDcsBlobLayout::kSectionCodes.size();
}
static_assert(sameCodes());

bool stepPosition(int typeCode)
{
    return typeCode == 4 || typeCode == 10;
}

void fillSlaves(SerialBuild &s, image::ModbusDcsBlobFields &f)
{
    // The slaves the line forms made count too, points or none: a slave left out of the image
    // would be gone after a rebuild. Numbered in line and address order, whatever order the
    // database gives the union in.
    for (const SerialBoardParts::Slave &s0 : SerialBoardParts::ReadSlaves(
             s.b, "SELECT ID_LINEA, SLAVE_ADDR FROM QUERY_SLAVE_BRIX UNION SELECT ID_PROT, "
                  "SLV_ADDR FROM SLAVES_MODBUS ORDER BY 1, 2")) {
        image::ModbusDcsSlaveFields &slave = SerialBoardParts::AddSlave(f.slaves, s0);
        if (s0.type == 10)
            slaveBody(s, slave, s0.lineId, s0.address);
    }
}

void fillPoints(SerialBuild &s, image::ModbusDcsBlobFields &f)
{
    BoardBuild &b = s.b;
    for (const Section &sec : kSections) {
        image::ModbusDcsBlobFields::PointSection &section = f.sections.emplace_back();
        section.code = sec.code;
        WriteOwnedRows(b, sec.sql, sec.table, [&](platform::db::Recordset &rs, int line) {
            const int slave = BoardSql::Int(rs, "SLAVE_ADDR");
            const int address = BoardSql::Int(rs, "POINT_ADDR");
            // BRIX_C_SC has no BYTE column: single commands carry 0 there.
            const bool digital = sec.rec == Rec::Digital;
            image::ModbusDcsPointFields &p = section.points.emplace_back();
            p.line = static_cast<std::uint16_t>(b.lineNumber(line));
            p.slave = static_cast<std::uint16_t>(b.frontendNumber(line, slave));
            p.address = static_cast<std::uint16_t>(address);
            p.byte = digital ? static_cast<std::uint16_t>(BoardSql::Int(rs, "BYTE")) : 0;
            p.number = b.point(BoardSql::Int(rs, sec.index));
            p.negated = digital && BoardSql::Int(rs, "NEGATO") != 0 ? 1 : 0;
            if (!stepPosition(sec.typeCode))
                SerialBoardParts::CheckAddress(s, line, slave, sec.typeCode,
                                               static_cast<std::uint32_t>(address),
                                               BoardSql::Int(rs, "ID_PT"));
        });
    }
}

void restoreSlave(BoardRestoreContext &ctx, const image::ModbusDcsSlaveFields &f,
                  bool doubleCard)
{
    ctx.slaveAddresses[{f.line, f.number}] = f.address;
    SerialBoardParts::RestoreAlarm(ctx, f.line, f.address, f.alarmPoint, f.alarmWtt != 0);
    if (!f.body)
        return;
    BoardSql::Columns cols = {
        {"ID_PROT", ctx.lineId(f.line)}, {"NUM_SLV", f.number - 1}, {"SLV_ADDR", f.address}};
    // The line form asks a slave on the double card for a backup address, which the body does
    // not hold; it proposes the slave's own, and so does the rebuild.
    if (doubleCard)
        cols.push_back({"SLV_ADDR_BCK", f.address});
    for (const image::ModbusDcsSlaveFields::Range &r : f.ranges)
        // No double-command range on these boards.
        if (r.kind != 103)
            SerialBoardParts::PutRangeColumns(cols, r.kind, r.low, r.high);
    platform::db::insertRow(ctx.db, "SLAVES_MODBUS", cols);
}

void restoreSection(BoardRestoreContext &ctx,
                    const image::ModbusDcsBlobFields::PointSection &section)
{
    const Section *s = std::find_if(std::begin(kSections), std::end(kSections),
                                    [&](const Section &c) { return c.code == section.code; });
    for (const image::ModbusDcsPointFields &p : section.points) {
        const auto id = SerialBoardParts::PointId(ctx, s->lookup, p.number, s->table);
        if (!id)
            continue;
        BoardSql::Columns cols = {{"ID_LINEA", ctx.lineId(p.line)},
                                  {"ID_PT", *id},
                                  {"SLAVE_ADDR", ctx.slaveAddress(p.line, p.slave)},
                                  {"COMM_ADDR", 0},
                                  {"POINT_ADDR", p.address}};
        if (s->rec == Rec::Digital) {
            cols.push_back({"BYTE", p.byte});
            cols.push_back({"NEGATO", p.negated != 0});
        }
        if (s->trend >= 0)
            cols.push_back({"TREND", s->trend != 0});
        if (std::string_view(s->table) == "BRIX_M_ME")
            SerialBoardParts::RestoreMeasureTreatment(ctx, p.number, cols);
        platform::db::insertRow(ctx.db, s->table, cols);
    }
}

} // namespace

std::vector<std::uint8_t> ModbusPBBlob::Build(BoardBuild &b, bool p)
{
    SerialBuild s{b, {}};
    image::ModbusDcsBlobFields f;
    f.doubleCard = p;
    f.diag = SerialBoardParts::ReadDiagPoints(b);
    // No serial line rows at all: no lines.
    if (auto lines = MarluxBlob::ModbusLines(b, 10, false))
        f.lines = std::move(*lines);
    fillSlaves(s, f);
    fillPoints(s, f);
    return image::ModbusDcsBlobLayout::Write(f);
}

void ModbusPBBlob::Restore(BoardRestoreContext &ctx, std::span<const std::uint8_t> body,
                           std::size_t baseOffset, long long cardId, bool doubleCard)
{
    const image::ModbusDcsBlobFields f =
        image::ModbusDcsBlobLayout::Read(body, baseOffset, ctx.imageVariant);
    SerialBoardParts::RestoreDiagPoints(ctx, f.diag, cardId);
    // A line record of another kind is no line of this card.
    for (const image::MarluxBlobFields::Line *l : SerialBoardParts::InSlaveOrder(f.lines, f.slaves))
        if (l->kind == image::ModbusDcsBlobLayout::kLineKind)
            MarluxBlob::RestoreModbusLine(ctx, *l, cardId, l->number, 10, false);
    for (const image::ModbusDcsSlaveFields &slave : f.slaves)
        restoreSlave(ctx, slave, doubleCard);
    for (const image::ModbusDcsBlobFields::PointSection &section : f.sections)
        restoreSection(ctx, section);
}

} // namespace dbpush
