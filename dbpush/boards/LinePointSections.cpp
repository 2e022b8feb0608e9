#include "dbpush/boards/LinePointSections.h"

#include "dbpush/boards/BoardBuild.h"
#include "dbpush/boards/BoardRestoreContext.h"
#include "dbpush/boards/BoardSql.h"
#include "dbpush/boards/SectionParts.h"
#include "dbpush/compiler/PlantProblems.h"
#include "image/IecPointSectionLayout.h"

#include "platform/core/Error.h"
#include "platform/db/Recordset.h"

#include <string>

namespace dbpush {
namespace {

enum class Rec { Point, Negated, Double, Counter, Measure, SetPoint, Unit };

using Record = image::IecPointRecordFields;
using Kind = image::IecPointRecordKind;

// The record kind whose fields a section's Rec fills; the layout's kind of the section's code
// must be the same (checked below).
constexpr Kind kindOf(Rec r)
{
    switch (r) {
    case Rec::Double:
        return Kind::Double;
    case Rec::Counter:
        return Kind::Counter;
    case Rec::Measure:
    case Rec::SetPoint:
        return Kind::Measure;
    case Rec::Unit:
        return Kind::Unit;
    default:
        return Kind::Point;
    }
}

struct Section
{
    std::uint8_t code;
    const char *sql;
    Rec rec;
    // Index column of the point row, which the point number is taken from.
    const char *index;
    // Restore: the serial-point table and the lookup of the point row by its number.
    const char *table;
    const char *lookup;
    bool trend;
};

#define MEASURE                                                                                    \
    "SELECT * FROM MEASUREDNORMALIZEDVALUE, BRIX_M_ME WHERE MEASUREDNORMALIZEDVALUE.ID = "         \
    "BRIX_M_ME.ID_PT AND "
#define SETPOINT                                                                                   \
    "SELECT * FROM SETPOINTCOMMAND, BRIX_C_SE WHERE SETPOINTCOMMAND.ID = BRIX_C_SE.ID_PT AND "
#define MNV "SELECT ID FROM MEASUREDNORMALIZEDVALUE WHERE INDICEMNV = ? AND "

// The sections in blob order. Trend points are time-tagged, and are looked up as such. The
// normalized measure sections look their point up by number and time tag alone, and the
// normalized set-point section by number alone: the XML library's image puts a scaled measure
// and every set point of a line there, and the number names one point either way.
constexpr Section kSections[] = {
    {0, "SELECT * FROM QUERY_BRIX_M_SP WHERE WTT = false", Rec::Negated, "INDICESPI", "BRIX_M_SP",
     "SELECT ID FROM SINGLEPOINTINFORMATION WHERE INDICESPI = ? AND WTT = FALSE", false},
    {1, "SELECT * FROM QUERY_BRIX_M_SP WHERE WTT = true", Rec::Negated, "INDICESPI", "BRIX_M_SP",
     "SELECT ID FROM SINGLEPOINTINFORMATION WHERE INDICESPI = ? AND WTT = TRUE", false},
    {15, "SELECT * FROM QUERY_BRIX_M_BO WHERE WTT = false", Rec::Point, "INDICEBITS", "BRIX_M_BO",
     "SELECT ID FROM BITSTRING32BIT WHERE INDICEBITS = ? AND WTT = FALSE", false},
    {16, "SELECT * FROM QUERY_BRIX_M_BO WHERE WTT = true", Rec::Point, "INDICEBITS", "BRIX_M_BO",
     "SELECT ID FROM BITSTRING32BIT WHERE INDICEBITS = ? AND WTT = TRUE", false},
    {13, "SELECT * FROM QUERY_BRIX_M_DP WHERE WTT = false", Rec::Double, "INDICEDPI", "BRIX_M_DP",
     "SELECT ID FROM DOUBLEPOINTINFORMATION WHERE INDICEDPI = ? AND WTT = FALSE", false},
    {14, "SELECT * FROM QUERY_BRIX_M_DP WHERE WTT = true", Rec::Double, "INDICEDPI", "BRIX_M_DP",
     "SELECT ID FROM DOUBLEPOINTINFORMATION WHERE INDICEDPI = ? AND WTT = TRUE", false},
    {2, MEASURE "MEASUREDNORMALIZEDVALUE.WTT = false AND TREND = false AND IEC_MEASURE_TYPE = 0",
     Rec::Measure, "INDICEMNV", "BRIX_M_ME", MNV "WTT = FALSE", false},
    {3, MEASURE "MEASUREDNORMALIZEDVALUE.WTT = true AND TREND = false AND IEC_MEASURE_TYPE = 0",
     Rec::Measure, "INDICEMNV", "BRIX_M_ME", MNV "WTT = TRUE", false},
    {19, MEASURE "MEASUREDNORMALIZEDVALUE.WTT = false AND TREND = false AND IEC_MEASURE_TYPE = 1",
     Rec::Unit, "INDICEMNV", "BRIX_M_ME", MNV "WTT = FALSE AND IEC_MEASURE_TYPE = 1", false},
    {20, MEASURE "MEASUREDNORMALIZEDVALUE.WTT = true AND TREND = false AND IEC_MEASURE_TYPE = 1",
     Rec::Unit, "INDICEMNV", "BRIX_M_ME", MNV "WTT = TRUE AND IEC_MEASURE_TYPE = 1", false},
    {4, "SELECT * FROM QUERY_BRIX_M_ST WHERE WTT = false", Rec::Point, "INDICESTPI", "BRIX_M_ST",
     "SELECT ID FROM STEPPOSITIONINFORMATION WHERE INDICESTPI = ? AND WTT = FALSE", false},
    {5, "SELECT * FROM QUERY_BRIX_M_ST WHERE WTT = true", Rec::Point, "INDICESTPI", "BRIX_M_ST",
     "SELECT ID FROM STEPPOSITIONINFORMATION WHERE INDICESTPI = ? AND WTT = TRUE", false},
    {6, MEASURE "MEASUREDNORMALIZEDVALUE.WTT = true AND TREND = true AND IEC_MEASURE_TYPE = 0",
     Rec::Measure, "INDICEMNV", "BRIX_M_ME", MNV "WTT = TRUE", true},
    {7, "SELECT * FROM QUERY_BRIX_M_IT WHERE WTT = false AND TREND = false", Rec::Counter,
     "INDICEIT", "BRIX_M_IT", "SELECT ID FROM INTEGRATEDTOTALS WHERE INDICEIT = ? AND WTT = FALSE",
     false},
    {8, "SELECT * FROM QUERY_BRIX_M_IT WHERE WTT = true AND TREND = false", Rec::Counter,
     "INDICEIT", "BRIX_M_IT", "SELECT ID FROM INTEGRATEDTOTALS WHERE INDICEIT = ? AND WTT = TRUE",
     false},
    {9, "SELECT * FROM QUERY_BRIX_M_IT WHERE WTT = true AND TREND = true", Rec::Point, "INDICEIT",
     "BRIX_M_IT", "SELECT ID FROM INTEGRATEDTOTALS WHERE INDICEIT = ? AND WTT = TRUE", true},
    {10, "SELECT * FROM QUERY_BRIX_C_SC", Rec::Point, "INDICESC", "BRIX_C_SC",
     "SELECT ID FROM SINGLECOMMAND WHERE INDICESC = ?", false},
    {17, "SELECT * FROM QUERY_BRIX_C_DC", Rec::Point, "INDICEDC", "BRIX_C_DC",
     "SELECT ID FROM DOUBLECOMMAND WHERE INDICEDC = ?", false},
    {18, "SELECT * FROM QUERY_BRIX_C_RC", Rec::Point, "INDICERSC", "BRIX_C_RC",
     "SELECT ID FROM REGULATINGSTEPCOMMAND WHERE INDICERSC = ?", false},
    {11, SETPOINT "IEC_TYPE = 0", Rec::SetPoint, "INDICESPC", "BRIX_C_SE",
     "SELECT ID FROM SETPOINTCOMMAND WHERE INDICESPC = ?", false},
    {21, SETPOINT "IEC_TYPE = 1", Rec::Unit, "INDICESPC", "BRIX_C_SE",
     "SELECT ID FROM SETPOINTCOMMAND WHERE INDICESPC = ? AND IEC_TYPE = 1", false},
    {12, "SELECT * FROM QUERY_BRIX_C_BO", Rec::Point, "INDICEBITOUT", "BRIX_C_BO",
     "SELECT ID FROM BITSTRING32BIT_OUTPUT WHERE INDICEBITOUT = ?", false},
};

#undef MEASURE
#undef SETPOINT
#undef MNV

constexpr bool kindsAgree()
{
    for (const Section &s : kSections)
        if (image::IecPointSectionLayout::KindOf(s.code) != kindOf(s.rec))
            return false;
    return true;
}
static_assert(image::IecPointSectionLayout::InBlobOrder(kSections) && kindsAgree());

const Section &sectionOf(std::uint8_t code)
{
    for (const Section &s : kSections)
        if (s.code == code)
            return s;
    // Read refuses every code of no section.
    throw platform::Error("IEC 101 point section code " + std::to_string(code) + " is not known");
}

Record recordOf(BoardBuild &b, const Section &s, const platform::db::Recordset &rs, int line)
{
    Record r;
    r.line = static_cast<std::uint16_t>(b.lineNumber(line));
    r.frontend = static_cast<std::uint16_t>(b.frontendNumber(line, BoardSql::Int(rs, "SLAVE_ADDR")));
    r.commAddr = static_cast<std::uint16_t>(BoardSql::Int(rs, "COMM_ADDR"));
    r.pointAddr = static_cast<std::uint32_t>(BoardSql::Int(rs, "POINT_ADDR"));
    r.point = b.point(BoardSql::Int(rs, s.index));
    switch (s.rec) {
    case Rec::Point:
        break;
    case Rec::Negated:
        r.negated = BoardSql::Int(rs, "NEGATO") != 0 ? 1 : 0;
        break;
    case Rec::Double:
        r.negated = BoardSql::Int(rs, "NEGATO") != 0 ? 1 : 0;
        r.filter = static_cast<std::uint16_t>(BoardSql::Int(rs, "TMO_FILT") * 1000);
        r.commAddr2 = r.commAddr;
        r.pointAddr2 = static_cast<std::uint32_t>(BoardSql::Int(rs, "POINT_ADDR_2"));
        break;
    case Rec::Counter:
        r.freeze = static_cast<std::uint16_t>(BoardSql::Int(rs, "FREEZE_TIME"));
        break;
    case Rec::Measure:
    case Rec::SetPoint:
        r.halfSpan = static_cast<std::uint16_t>(
            (BoardSql::Int(rs, "HI_FS") - BoardSql::Int(rs, "LOW_FS")) / 2);
        if (s.rec == Rec::Measure)
            r.dataRed = static_cast<std::uint16_t>(BoardSql::Int(rs, "DATA_RED"));
        break;
    case Rec::Unit:
        r.unitLow = static_cast<std::int32_t>(BoardSql::Real(rs, "FondoScalaInfUnitTecno"));
        r.unitHigh = static_cast<std::int32_t>(BoardSql::Real(rs, "FondoScalaSupUnitTecno"));
        break;
    }
    return r;
}

void restoreSection(BoardRestoreContext &ctx, const image::IecPointSectionFields &section)
{
    const Section &s = sectionOf(section.code);
    for (const Record &r : section.records) {
        const int line = r.line;
        const int frontend = r.frontend;
        const int comm = r.commAddr;
        const long long address = r.pointAddr;
        const int number = r.point;
        const auto id = ctx.lookups.idOf(s.lookup, number);
        if (!id) {
            ctx.notRestored("point " + std::to_string(number) + " of section " +
                            std::to_string(s.code) + " does not exist; its " + s.table +
                            " row is left out");
            continue;
        }
        BoardSql::Columns cols = {{"ID_LINEA", ctx.lineId(line)},
                                  {"ID_PT", *id},
                                  {"SLAVE_ADDR", ctx.slaveAddress(line, frontend)},
                                  {"COMM_ADDR", comm},
                                  {"POINT_ADDR", address}};
        const bool measure = s.table == std::string("BRIX_M_ME");
        switch (s.rec) {
        case Rec::Negated:
            cols.push_back({"NEGATO", r.negated != 0});
            break;
        case Rec::Double:
            cols.push_back({"NEGATO", r.negated != 0});
            cols.push_back({"TMO_FILT", r.filter / 1000});
            cols.push_back({"POINT_ADDR_2", static_cast<long long>(r.pointAddr2)});
            break;
        case Rec::Counter:
            cols.push_back({"FREEZE_TIME", r.freeze});
            break;
        case Rec::Measure:
        case Rec::SetPoint: {
            // A symmetric span gives the same half span when the plant is compiled again.
            const int half = r.halfSpan;
            cols.push_back({"HI_FS", half});
            cols.push_back({"LOW_FS", -half});
            if (s.rec == Rec::Measure)
                cols.push_back({"DATA_RED", r.dataRed});
            break;
        }
        default:
            break;
        }
        if (s.table == std::string("BRIX_M_IT"))
            cols.push_back({"TREND", s.trend});
        if (measure) {
            cols.push_back({"TREND", s.trend});
            const auto t = ctx.measuredValueTreatments.find(number);
            const std::uint8_t bits = t == ctx.measuredValueTreatments.end() ? 0 : t->second;
            const std::pair<const char *, std::uint8_t> kTreatment[] = {
                {"CENTROA", 0x08},           {"CENTROB", 0x04},       {"CENTROC", 0x01},
                {"EVENTOCENTROA", 0x20},     {"EVENTOCENTROB", 0x10}, {"EVENTOCENTROC", 0x02},
                {"TrattStampaLocale", 0x80}, {"TrattLogLocale", 0x40}};
            for (const auto &[column, bit] : kTreatment)
                cols.push_back({column, (bits & bit) != 0});
        }
        platform::db::insertRow(ctx.db, s.table, cols);
    }
}

} // namespace

std::vector<image::IecPointSectionFields> LinePointSections::Sections(BoardBuild &b)
{
    std::vector<image::IecPointSectionFields> sections;
    for (const Section &s : kSections) {
        image::IecPointSectionFields &section = sections.emplace_back();
        section.code = s.code;
        WriteOwnedRows(b, s.sql, s.table, [&](platform::db::Recordset &rs, int line) {
            section.records.push_back(recordOf(b, s, rs, line));
        });
    }
    return sections;
}

void LinePointSections::Restore(BoardRestoreContext &ctx,
                                std::span<const image::IecPointSectionFields> sections)
{
    for (const image::IecPointSectionFields &section : sections)
        restoreSection(ctx, section);
}

} // namespace dbpush
