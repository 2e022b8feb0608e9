#include "dbpush/boards/ModbusPointSections.h"

#include "dbpush/boards/BoardBuild.h"
#include "dbpush/boards/BoardRestoreContext.h"
#include "dbpush/boards/BoardSql.h"
#include "dbpush/boards/SectionParts.h"
#include "dbpush/compiler/PlantProblems.h"
#include "image/ModbusBlobLayout.h"

#include "platform/bytes/ByteOrder.h"
#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <string>

namespace dbpush {
namespace {

using platform::db::Recordset;
using Fields = image::ModbusBlobFields;

enum class Rec { Read, Plain, Double, Measure, SetPoint, Float };

struct Section
{
    std::uint8_t kind;
    const char *sql;
    // The Ethernet card's query where it differs; null: the serial one.
    const char *ethernetSql;
    bool serialOnly;
    Rec rec;
    // Index column of the point row, which the point number is taken from.
    const char *index;
    // Restore: the point row by its number, and the serial-point table.
    const char *lookup;
    const char *table;
    bool timeTagged;
};

#define ME "SELECT * FROM QUERY_BRIX_M_ME WHERE "
#define MNV "SELECT * FROM MEASUREDNORMALIZEDVALUE WHERE INDICEMNV = ? AND "

const Section kSections[] = {
    {0, "SELECT * FROM QUERY_BRIX_M_SP WHERE WTT = false", nullptr, false, Rec::Read, "INDICESPI",
     "SELECT * FROM SINGLEPOINTINFORMATION WHERE INDICESPI = ? AND WTT = FALSE", "BRIX_M_SP",
     false},
    {1, "SELECT * FROM QUERY_BRIX_M_SP WHERE WTT = true", nullptr, false, Rec::Read, "INDICESPI",
     "SELECT * FROM SINGLEPOINTINFORMATION WHERE INDICESPI = ? AND WTT = TRUE", "BRIX_M_SP", true},
    {15, "SELECT * FROM QUERY_BRIX_M_BO WHERE WTT = false", nullptr, false, Rec::Plain,
     "INDICEBITS", "SELECT * FROM BITSTRING32BIT WHERE INDICEBITS = ? AND WTT = FALSE",
     "BRIX_M_BO", false},
    {16, "SELECT * FROM QUERY_BRIX_M_BO WHERE WTT = true", nullptr, false, Rec::Plain,
     "INDICEBITS", "SELECT * FROM BITSTRING32BIT WHERE INDICEBITS = ? AND WTT = TRUE", "BRIX_M_BO",
     true},
    {13, "SELECT * FROM QUERY_BRIX_M_DP WHERE WTT = false", nullptr, false, Rec::Double,
     "INDICEDPI", "SELECT * FROM DOUBLEPOINTINFORMATION WHERE INDICEDPI = ? AND WTT = FALSE",
     "BRIX_M_DP", false},
    {14, "SELECT * FROM QUERY_BRIX_M_DP WHERE WTT = true", nullptr, false, Rec::Double,
     "INDICEDPI", "SELECT * FROM DOUBLEPOINTINFORMATION WHERE INDICEDPI = ? AND WTT = TRUE",
     "BRIX_M_DP", true},
    {2, ME "WTT = false AND TREND = false AND TMSF = false", ME "WTT = false AND TREND = false",
     false, Rec::Measure, "INDICEMNV", MNV "WTT = FALSE", "BRIX_M_ME", false},
    {3, ME "WTT = true AND TREND = false AND TMSF = false", ME "WTT = true AND TREND = false",
     false, Rec::Measure, "INDICEMNV", MNV "WTT = TRUE", "BRIX_M_ME", true},
    {22, ME "WTT = false AND TREND = false AND TMSF = true", nullptr, true, Rec::Float,
     "INDICEMNV", MNV "WTT = FALSE", "BRIX_M_ME", false},
    {23, ME "WTT = true AND TREND = false AND TMSF = true", nullptr, true, Rec::Float, "INDICEMNV",
     MNV "WTT = TRUE", "BRIX_M_ME", true},
    {10, "SELECT * FROM QUERY_BRIX_C_SC", nullptr, false, Rec::Plain, "INDICESC",
     "SELECT * FROM SINGLECOMMAND WHERE INDICESC = ?", "BRIX_C_SC", false},
    {11, "SELECT * FROM QUERY_BRIX_C_SE", nullptr, false, Rec::SetPoint, "INDICESPC",
     "SELECT * FROM SETPOINTCOMMAND WHERE INDICESPC = ?", "BRIX_C_SE", false},
    {12, "SELECT * FROM QUERY_BRIX_C_BO", nullptr, false, Rec::Plain, "INDICEBITOUT",
     "SELECT * FROM BITSTRING32BIT_OUTPUT WHERE INDICEBITOUT = ?", "BRIX_C_BO", false},
};

#undef ME
#undef MNV

const Section *sectionOf(std::uint8_t kind, bool ethernet)
{
    for (const Section &s : kSections)
        if (s.kind == kind && !(ethernet && s.serialOnly))
            return &s;
    return nullptr;
}

std::uint16_t word(const Recordset &rs, const char *column)
{
    return static_cast<std::uint16_t>(BoardSql::Int(rs, column) & 0xFFFF);
}

std::uint16_t readWord(const Recordset &rs, const char *byteColumn)
{
    const int f = BoardSql::Int(rs, "READ_FUNC");
    // The byte column is added, not or-ed: a value past 255 carries into the function byte.
    const int byte = byteColumn && (f == 3 || f == 4) ? BoardSql::Int(rs, byteColumn) : 0;
    return static_cast<std::uint16_t>(
        platform::u16FromBytes(static_cast<std::uint8_t>(f), 0) + byte);
}

// Bits 4 and 5 of the state and threshold byte: bits 0 and 1 of the point's five states.
std::uint8_t stateBits(const Recordset &rs)
{
    int s = 0;
    for (const char *c :
         {"STATOCENTROA", "STATOCENTROB", "STATOCENTROC", "StatoLogLocale", "StatoStampaLocale"})
        s |= BoardSql::Int(rs, c);
    return static_cast<std::uint8_t>((s & 0x3) << 4);
}

// Threshold columns in record order: low alarm, low pre-alarm, high pre-alarm, high alarm.
const char *const kThresholds[4] = {"TMA_AllarmeBassoValore", "TMA_PreAllarmeBassoValore",
                                    "TMA_PreAllarmeAltoValore", "TMA_AllarmeAltoValore"};

void fillThresholds(Fields::Measure &m, const Recordset &rs)
{
    int t[4];
    for (int i = 0; i < 4; ++i) {
        t[i] = static_cast<int>(BoardSql::Real(rs, kThresholds[i]));
        if (t[i] != -1)
            m.bits |= static_cast<std::uint8_t>(1 << i);
    }
    // Defaults in this order: high alarm, high pre-alarm, low alarm, low pre-alarm.
    if (t[3] == -1)
        t[3] = 1000;
    if (t[2] == -1)
        t[2] = t[3];
    if (t[0] == -1)
        t[0] = 0;
    if (t[1] == -1)
        t[1] = t[0];
    for (int i = 0; i < 4; ++i)
        m.thresholds[i] = ModbusPointSections::EncodeThreshold(t[i]);
    m.bits |= stateBits(rs);
}

// The record's leading fields: line, slave, point number.
template <class Rec>
void fillHead(BoardBuild &b, Rec &r, const Section &s, const Recordset &rs, int line)
{
    r.line = static_cast<std::uint16_t>(b.lineNumber(line));
    r.slave =
        static_cast<std::uint16_t>(b.frontendNumber(line, BoardSql::Int(rs, "SLAVE_ADDR")));
    r.point = b.point(BoardSql::Int(rs, s.index));
    r.address = word(rs, "POINT_ADDR");
}

void fillRecord(BoardBuild &b, Fields::PointSection &out, const Section &s, const Recordset &rs,
                int line)
{
    switch (s.rec) {
    case Rec::Read:
    case Rec::Plain: {
        Fields::Point &r = out.points.emplace_back();
        fillHead(b, r, s, rs, line);
        r.read = s.rec == Rec::Read ? readWord(rs, "BYTE") : 0;
        break;
    }
    case Rec::Double: {
        Fields::DoublePoint &r = out.doubles.emplace_back();
        fillHead(b, r, s, rs, line);
        r.read = readWord(rs, "BYTE");
        r.read2 = readWord(rs, "BYTE_2");
        r.address2 = word(rs, "POINT_ADDR_2");
        // The inversion does not travel to the card.
        r.filter = static_cast<std::uint16_t>((BoardSql::Int(rs, "TMO_FILT") * 1000) & 0xFFFF);
        break;
    }
    case Rec::Measure:
    case Rec::SetPoint: {
        Fields::Measure &r = out.measures.emplace_back();
        fillHead(b, r, s, rs, line);
        const bool measure = s.rec == Rec::Measure;
        r.read = measure ? readWord(rs, nullptr) : 0;
        r.dataRed = measure ? word(rs, "DATA_RED") : 0;
        r.scale = BoardSql::Int(rs, "LOW_FS") == 0 ? 0xFFFF : 0x7FFF;
        if (measure)
            fillThresholds(r, rs);
        break;
    }
    case Rec::Float: {
        Fields::FloatMeasure &r = out.floats.emplace_back();
        fillHead(b, r, s, rs, line);
        r.read = readWord(rs, nullptr);
        r.dataRed = static_cast<float>(BoardSql::Real(rs, "TMSF_DATA_RED"));
        r.hysteresis = static_cast<float>(BoardSql::Real(rs, "TMA_Isteresi"));
        r.zeroValue = static_cast<float>(BoardSql::Real(rs, "TMSF_SupZeroVal"));
        for (int i = 0; i < 4; ++i) {
            const bool set = !rs.field(kThresholds[i]).isNull();
            r.thresholds[i] = set ? static_cast<float>(BoardSql::Real(rs, kThresholds[i])) : 0.0f;
            if (set)
                r.bits |= static_cast<std::uint8_t>(1 << i);
        }
        r.bits |= stateBits(rs);
        break;
    }
    }
}

// Sets the point row's centre states from bits 4-5 of the record and copies its treatment
// into the serial-point row. The bits are the or of the point's five states, so they cannot
// say which state held them. The local log and print states came back from the point's own
// record, whose treatment words hold them, and stay as they are; the bits they do not account
// for go to the centres the point is treated by (by its record, the first centre when none),
// so that the card's record comes out the same and no centre gains a treatment.
void restoreMeasureState(BoardRestoreContext &ctx, const LookedUpRow &point, long long id,
                         std::uint8_t bits, BoardSql::Columns &cols)
{
    const int value = (bits >> 4) & 0x3;
    const char *const centreColumns[3] = {"STATOCENTROA", "STATOCENTROB", "STATOCENTROC"};
    const int log = point.integer("STATOLOGLOCALE"), print = point.integer("STATOSTAMPALOCALE");
    const int missing = value & ~(log | print) & 0x3;
    int state[3];
    bool treated = false;
    for (int i = 0; i < 3; ++i) {
        const bool centre = point.integer(centreColumns[i]) != 0;
        state[i] = centre ? missing : 0;
        treated = treated || centre;
    }
    if (!treated)
        state[0] = missing;
    ctx.db.execute("UPDATE MEASUREDNORMALIZEDVALUE SET STATOCENTROA = ?, STATOCENTROB = ?, "
                   "STATOCENTROC = ? WHERE ID = ?",
                   {state[0], state[1], state[2], id});
    for (int i = 0; i < 3; ++i)
        ctx.lookups.setValue("MEASUREDNORMALIZEDVALUE", id, centreColumns[i], state[i]);
    cols.push_back({"CENTROA", state[0] != 0});
    cols.push_back({"CENTROB", state[1] != 0});
    cols.push_back({"CENTROC", state[2] != 0});
    for (int i = 0; i < 3; ++i)
        cols.push_back({std::string("EVENTOCENTRO") + char('A' + i),
                        point.flag(std::string("SPONT") + char('A' + i))});
    cols.push_back({"TRATTSTAMPALOCALE", print != 0});
    cols.push_back({"TRATTLOGLOCALE", log != 0});
}

// The point row that a record names and the leading columns of its serial-point row; none,
// with a message, when the point does not exist.
struct Found
{
    LookedUpRow point;
    long long id;
    BoardSql::Columns cols;
};

template <class Rec>
std::optional<Found> findPoint(BoardRestoreContext &ctx, const Section &s, const Rec &r)
{
    std::optional<LookedUpRow> point = ctx.lookups.rowOf(s.lookup, r.point);
    if (!point) {
        ctx.notRestored("point " + std::to_string(r.point) + " of Modbus section " +
                        std::to_string(s.kind) + " does not exist; its " + s.table +
                        " row is left out");
        return std::nullopt;
    }
    const long long id = point->field("ID").toInt();
    BoardSql::Columns cols = {{"ID_LINEA", ctx.lineId(r.line)},
                              {"ID_PT", id},
                              {"SLAVE_ADDR", ctx.slaveAddress(r.line, r.slave)},
                              {"COMM_ADDR", 0},
                              {"POINT_ADDR", r.address}};
    return Found{std::move(*point), id, std::move(cols)};
}

void addColumns(BoardRestoreContext &, const Section &s, const Fields::Point &r, Found &f, bool)
{
    if (s.rec != Rec::Read)
        return;
    f.cols.push_back({"READ_FUNC", platform::highByte(r.read)});
    f.cols.push_back({"BYTE", platform::lowByte(r.read)});
}

void addColumns(BoardRestoreContext &, const Section &, const Fields::DoublePoint &r, Found &f,
                bool)
{
    f.cols.push_back({"POINT_ADDR_2", r.address2});
    f.cols.push_back({"READ_FUNC", platform::highByte(r.read)});
    f.cols.push_back({"BYTE", platform::lowByte(r.read)});
    f.cols.push_back({"BYTE_2", platform::lowByte(r.read2)});
    f.cols.push_back({"NEGATO", r.negato != 0});
    // The filter travels in milliseconds; the editors take whole seconds.
    f.cols.push_back({"TMO_FILT", r.filter / 1000});
}

void addColumns(BoardRestoreContext &ctx, const Section &s, const Fields::Measure &r, Found &f,
                bool ethernet)
{
    // The marker tells only whether the scale starts at 0; the ends are those the editors save
    // for a Modbus register (the measurement editor writes 32767 as the upper end, the
    // set-point editor 32768), which they would write over any other on the next save.
    const bool symmetric = r.scale == 0x7FFF;
    if (s.rec == Rec::SetPoint) {
        f.cols.push_back({"LOW_FS", symmetric ? -32768 : 0});
        f.cols.push_back({"HI_FS", 32768});
        return;
    }
    // On the Ethernet card a short float travels here as a plain measurement; its own record
    // says it is one (its threshold block is filled) and holds its values in engineering units.
    const auto own = ctx.linePointRecords.find(r.point);
    const bool shortFloat =
        ethernet && own != ctx.linePointRecords.end() && own->second.engineeringThresholds;
    // The short float editor saves no scale, which compiles as one from 0.
    if (symmetric || !shortFloat) {
        f.cols.push_back({"LOW_FS", symmetric ? -32768 : 0});
        f.cols.push_back({"HI_FS", 32767});
    }
    f.cols.push_back({"DATA_RED", r.dataRed});
    if (shortFloat) {
        const BoardRestoreContext::LinePointRecord &held = own->second;
        if (held.dataReduction)
            f.cols.push_back({"TMSF_DATA_RED", held.dataReductionValue});
        if (held.zeroSuppression)
            f.cols.push_back({"TMSF_SupZeroVal", held.zeroValue});
        for (int k = 0; k < 4; ++k)
            if (held.thresholdSet[k])
                f.cols.push_back({kThresholds[k], held.thresholds[k]});
        f.cols.push_back({"TMSF", true});
    } else {
        // The record's bits say which thresholds the point has; a set one may hold its
        // default's value (a low alarm of 0, a pre-alarm equal to its alarm), so the value
        // cannot tell.
        for (int k = 0; k < 4; ++k) {
            const int t =
                r.bits & (1 << k) ? ModbusPointSections::DecodeThreshold(r.thresholds[k]) : -1;
            f.cols.push_back({kThresholds[k], static_cast<double>(t)});
        }
    }
    restoreMeasureState(ctx, f.point, f.id, r.bits, f.cols);
    f.cols.push_back({"READ_FUNC", platform::highByte(r.read)});
}

void addColumns(BoardRestoreContext &ctx, const Section &, const Fields::FloatMeasure &r,
                Found &f, bool)
{
    // The record writes 0 for a data reduction or zero suppression the point does not have;
    // the point's own record says which it has.
    const auto own = ctx.linePointRecords.find(r.point);
    const bool known = own != ctx.linePointRecords.end() && own->second.engineeringThresholds;
    if (!known || own->second.dataReduction)
        f.cols.push_back({"TMSF_DATA_RED", r.dataRed});
    f.cols.push_back({"TMA_Isteresi", r.hysteresis});
    if (!known || own->second.zeroSuppression)
        f.cols.push_back({"TMSF_SupZeroVal", r.zeroValue});
    for (int k = 0; k < 4; ++k)
        if (r.bits & (1 << k))
            f.cols.push_back({kThresholds[k], r.thresholds[k]});
    restoreMeasureState(ctx, f.point, f.id, r.bits, f.cols);
    f.cols.push_back({"READ_FUNC", platform::highByte(r.read)});
    f.cols.push_back({"TMSF", true});
}

template <class Rec>
void restoreRecords(BoardRestoreContext &ctx, const Section &s, const std::vector<Rec> &records,
                    bool ethernet)
{
    for (const Rec &r : records) {
        std::optional<Found> f = findPoint(ctx, s, r);
        if (!f)
            continue;
        addColumns(ctx, s, r, *f, ethernet);
        platform::db::insertRow(ctx.db, s.table, f->cols);
    }
}

} // namespace

std::uint16_t ModbusPointSections::EncodeThreshold(int perMille)
{
    const std::int32_t v = perMille * 65535 / 1000 - 32768;
    return static_cast<std::uint16_t>(v & 0xFFFF);
}

int ModbusPointSections::DecodeThreshold(std::uint16_t word)
{
    const std::int32_t u = static_cast<std::int16_t>(word) + 32768;
    return (u * 1000 + 32767) / 65535;
}

void ModbusPointSections::Build(BoardBuild &b, bool ethernet,
                                std::vector<Fields::PointSection> &out)
{
    for (const Section &s : kSections) {
        if (ethernet && s.serialOnly)
            continue;
        // On the Ethernet card a short float travels as a plain measurement.
        const char *sql = ethernet && s.ethernetSql ? s.ethernetSql : s.sql;
        Fields::PointSection &section = out.emplace_back();
        section.kind = s.kind;
        WriteOwnedRows(b, sql, s.table, [&](platform::db::Recordset &rs, int line) {
            fillRecord(b, section, s, rs, line);
        });
    }
}

void ModbusPointSections::Restore(BoardRestoreContext &ctx,
                                  const std::vector<Fields::PointSection> &sections,
                                  bool ethernet)
{
    for (const Fields::PointSection &section : sections) {
        const Section *s = sectionOf(section.kind, ethernet);
        if (!s) {
            // An unknown kind is stepped over as its one byte, as the card program does.
            ctx.messages.push_back("Modbus point section kind " + std::to_string(section.kind) +
                                   " is not known; its byte was skipped");
            continue;
        }
        restoreRecords(ctx, *s, section.points, ethernet);
        restoreRecords(ctx, *s, section.doubles, ethernet);
        restoreRecords(ctx, *s, section.measures, ethernet);
        restoreRecords(ctx, *s, section.floats, ethernet);
    }
}

} // namespace dbpush
