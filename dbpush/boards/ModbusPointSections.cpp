#include "dbpush/boards/ModbusPointSections.h"

#include "dbpush/boards/BoardBuild.h"
#include "dbpush/boards/BoardRestoreContext.h"
#include "dbpush/boards/BoardSql.h"
#include "dbpush/boards/SectionParts.h"
#include "dbpush/compiler/PlantProblems.h"

#include "platform/bytes/ByteOrder.h"
#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <string>

namespace dbpush {
namespace {

using platform::ByteWriter;
using platform::db::Recordset;

enum class Rec { Read, Plain, Double, Measure, SetPoint, Float };

std::uint16_t sizeOf(Rec r)
{
    switch (r) {
    case Rec::Double:
        return 18;
    case Rec::Measure:
    case Rec::SetPoint:
        return 24;
    case Rec::Float:
        return 40;
    default:
        return 12;
    }
}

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

void writeThresholds(ByteWriter &out, const Recordset &rs)
{
    int t[4];
    std::uint8_t bits = 0;
    for (int i = 0; i < 4; ++i) {
        t[i] = static_cast<int>(BoardSql::Real(rs, kThresholds[i]));
        if (t[i] != -1)
            bits |= static_cast<std::uint8_t>(1 << i);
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
    for (int v : t)
        out.u16be(ModbusPointSections::EncodeThreshold(v));
    out.u8(static_cast<std::uint8_t>(bits | stateBits(rs)));
    out.u8(0);
}

void writeRecord(BoardBuild &b, ByteWriter &out, const Section &s, const Recordset &rs, int line)
{
    out.u16be(static_cast<std::uint16_t>(b.lineNumber(line)));
    out.u16be(static_cast<std::uint16_t>(b.frontendNumber(line, BoardSql::Int(rs, "SLAVE_ADDR"))));
    const std::uint16_t number = b.point(BoardSql::Int(rs, s.index));
    switch (s.rec) {
    case Rec::Read:
    case Rec::Plain:
        out.u16be(s.rec == Rec::Read ? readWord(rs, "BYTE") : 0);
        out.u16be(word(rs, "POINT_ADDR"));
        out.u16be(number);
        out.zeros(2);
        break;
    case Rec::Double:
        out.u16be(readWord(rs, "BYTE"));
        out.u16be(word(rs, "POINT_ADDR"));
        out.u16be(readWord(rs, "BYTE_2"));
        out.u16be(word(rs, "POINT_ADDR_2"));
        out.u16be(number);
        // The inversion does not travel to the card.
        out.zeros(2);
        out.u16be(static_cast<std::uint16_t>((BoardSql::Int(rs, "TMO_FILT") * 1000) & 0xFFFF));
        break;
    case Rec::Measure:
    case Rec::SetPoint: {
        const bool measure = s.rec == Rec::Measure;
        out.u16be(measure ? readWord(rs, nullptr) : 0);
        out.u16be(word(rs, "POINT_ADDR"));
        out.u16be(number);
        out.u16be(measure ? word(rs, "DATA_RED") : 0);
        out.u16be(BoardSql::Int(rs, "LOW_FS") == 0 ? 0xFFFF : 0x7FFF);
        if (measure)
            writeThresholds(out, rs);
        else
            out.zeros(10);
        break;
    }
    case Rec::Float: {
        out.u16be(readWord(rs, nullptr));
        out.u16be(word(rs, "POINT_ADDR"));
        out.u16be(number);
        for (const char *c : {"TMSF_DATA_RED", "TMA_Isteresi", "TMSF_SupZeroVal"})
            out.f32be(static_cast<float>(BoardSql::Real(rs, c)));
        std::uint8_t bits = 0;
        for (int i = 0; i < 4; ++i) {
            const bool set = !rs.field(kThresholds[i]).isNull();
            out.f32be(set ? static_cast<float>(BoardSql::Real(rs, kThresholds[i])) : 0.0f);
            if (set)
                bits |= static_cast<std::uint8_t>(1 << i);
        }
        out.u8(static_cast<std::uint8_t>(bits | stateBits(rs)));
        out.u8(0);
        break;
    }
    }
}

// The point row's state and treatment after a measurement's state edit.
struct MeasureState
{
    int state[5]; // STATOCENTROA, B, C, STATOLOGLOCALE, STATOSTAMPALOCALE
    bool spont[3];
};

// Sets the point row's states to bits 4-5 of the record and copies its treatment into the
// serial-point row.
void restoreMeasureState(BoardRestoreContext &ctx, const LookedUpRow &point, long long id,
                         std::uint8_t bits, bool ethernet, BoardSql::Columns &cols)
{
    const int value = (bits >> 4) & 0x3;
    MeasureState m{};
    const char *stateColumns[5] = {"STATOCENTROA", "STATOCENTROB", "STATOCENTROC",
                                   "STATOLOGLOCALE", "STATOSTAMPALOCALE"};
    for (int i = 0; i < 5; ++i)
        m.state[i] = point.integer(stateColumns[i]);
    for (int i = 0; i < 3; ++i)
        m.spont[i] = point.flag(std::string("SPONT") + char('A' + i));
    const int edited = ethernet ? 5 : 3;
    for (int i = 0; i < edited; ++i)
        m.state[i] = value;
    ctx.db.execute(ethernet ? "UPDATE MEASUREDNORMALIZEDVALUE SET STATOCENTROA = ?, STATOCENTROB "
                              "= ?, STATOCENTROC = ?, STATOLOGLOCALE = ?, STATOSTAMPALOCALE = ? "
                              "WHERE ID = ?"
                            : "UPDATE MEASUREDNORMALIZEDVALUE SET STATOCENTROA = ?, STATOCENTROB "
                              "= ?, STATOCENTROC = ? WHERE ID = ?",
                   ethernet ? BoardSql::Values{value, value, value, value, value, id}
                            : BoardSql::Values{value, value, value, id});
    for (int i = 0; i < edited; ++i)
        ctx.lookups.setValue("MEASUREDNORMALIZEDVALUE", id, stateColumns[i], value);
    cols.push_back({"CENTROA", m.state[0] != 0});
    cols.push_back({"CENTROB", m.state[1] != 0});
    cols.push_back({"CENTROC", m.state[2] != 0});
    cols.push_back({"EVENTOCENTROA", m.spont[0]});
    cols.push_back({"EVENTOCENTROB", m.spont[1]});
    cols.push_back({"EVENTOCENTROC", m.spont[2]});
    cols.push_back({"TRATTSTAMPALOCALE", m.state[4] != 0});
    cols.push_back({"TRATTLOGLOCALE", m.state[3] != 0});
}

void restoreSection(BoardRestoreContext &ctx, platform::ByteReader &in, const Section &s,
                    bool ethernet)
{
    const std::uint16_t count = in.u16be("point section count");
    in.u32be("point section length");
    const std::uint16_t stride = sizeOf(s.rec);
    in.checkCount(count, stride, "point section records");
    for (std::uint16_t i = 0; i < count; ++i) {
        platform::ByteReader rec = in.sub(stride, "point record");
        const int line = rec.u16be("point line");
        const int slave = rec.u16be("point slave");
        const std::uint16_t read = rec.u16be("read word");
        const int address = rec.u16be("POINT_ADDR");
        std::uint16_t read2 = 0;
        int address2 = 0;
        if (s.rec == Rec::Double) {
            read2 = rec.u16be("second read word");
            address2 = rec.u16be("POINT_ADDR_2");
        }
        const int number = rec.u16be("point number");
        const std::optional<LookedUpRow> found = ctx.lookups.rowOf(s.lookup, number);
        if (!found) {
            ctx.messages.push_back("point " + std::to_string(number) + " of Modbus section " +
                                   std::to_string(s.kind) + " does not exist; its " + s.table +
                                   " row is left out");
            continue;
        }
        const LookedUpRow &point = *found;
        const long long id = point.field("ID").toInt();
        BoardSql::Columns cols = {{"ID_LINEA", ctx.lineId(line)},
                                  {"ID_PT", id},
                                  {"SLAVE_ADDR", ctx.slaveAddress(line, slave)},
                                  {"COMM_ADDR", 0},
                                  {"POINT_ADDR", address}};
        switch (s.rec) {
        case Rec::Read:
            cols.push_back({"READ_FUNC", platform::highByte(read)});
            cols.push_back({"BYTE", platform::lowByte(read)});
            break;
        case Rec::Double:
            cols.push_back({"POINT_ADDR_2", address2});
            cols.push_back({"READ_FUNC", platform::highByte(read)});
            cols.push_back({"BYTE", platform::lowByte(read)});
            cols.push_back({"BYTE_2", platform::lowByte(read2)});
            cols.push_back({"NEGATO", rec.u8("NEGATO") != 0});
            // The filter time travels to the card but is not restored (TMO_FILT stays unset).
            break;
        case Rec::SetPoint:
        case Rec::Measure: {
            const int dataRed = rec.u16be("DATA_RED");
            const bool symmetric = rec.u16be("scale marker") == 0x7FFF;
            cols.push_back({"LOW_FS", symmetric ? -32000 : 0});
            cols.push_back({"HI_FS", symmetric ? 32000 : 64000});
            if (s.rec == Rec::SetPoint)
                break;
            cols.push_back({"DATA_RED", dataRed});
            int t[4];
            for (int &v : t)
                v = ModbusPointSections::DecodeThreshold(rec.u16be("threshold"));
            if (t[2] == t[3])
                t[2] = -1;
            if (t[3] == 1000)
                t[3] = -1;
            if (t[1] == t[0])
                t[1] = -1;
            if (t[0] == 0)
                t[0] = -1;
            for (int k = 0; k < 4; ++k)
                cols.push_back({kThresholds[k], static_cast<double>(t[k])});
            restoreMeasureState(ctx, point, id, rec.u8("state bits"), ethernet, cols);
            cols.push_back({"READ_FUNC", platform::highByte(read)});
            break;
        }
        case Rec::Float: {
            float f[7];
            for (float &v : f)
                v = rec.f32be("float field");
            const std::uint8_t bits = rec.u8("state bits");
            cols.push_back({"TMSF_DATA_RED", f[0]});
            cols.push_back({"TMA_Isteresi", f[1]});
            cols.push_back({"TMSF_SupZeroVal", f[2]});
            for (int k = 0; k < 4; ++k)
                if (bits & (1 << k))
                    cols.push_back({kThresholds[k], f[3 + k]});
            restoreMeasureState(ctx, point, id, bits, false, cols);
            cols.push_back({"READ_FUNC", platform::highByte(read)});
            cols.push_back({"TMSF", true});
            break;
        }
        case Rec::Plain:
            break;
        }
        platform::db::insertRow(ctx.db, s.table, cols);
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

void ModbusPointSections::Write(BoardBuild &b, ByteWriter &out, bool ethernet)
{
    for (const Section &s : kSections) {
        if (ethernet && s.serialOnly)
            continue;
        // On the Ethernet card a short float travels as a plain measurement.
        const char *sql = ethernet && s.ethernetSql ? s.ethernetSql : s.sql;
        ByteWriter records;
        const std::uint16_t count =
            WriteOwnedRows(b, sql, s.table, [&](platform::db::Recordset &rs, int line) {
                writeRecord(b, records, s, rs, line);
            });
        out.u8(s.kind);
        out.u16be(count);
        out.u32be(static_cast<std::uint32_t>(records.pos()));
        out.bytes(records.data());
    }
}

void ModbusPointSections::Restore(BoardRestoreContext &ctx, platform::ByteReader &in,
                                  std::uint16_t count, bool ethernet)
{
    in.checkCount(count, 1, "point sections");
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::uint8_t kind = in.u8("point section kind");
        const Section *s = sectionOf(kind, ethernet);
        if (!s) {
            // An unknown kind is stepped over as its one byte, as the card program does.
            ctx.messages.push_back("Modbus point section kind " + std::to_string(kind) +
                                   " is not known; its byte was skipped");
            continue;
        }
        restoreSection(ctx, in, *s, ethernet);
    }
}

} // namespace dbpush
