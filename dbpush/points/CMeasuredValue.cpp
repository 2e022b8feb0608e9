#include "dbpush/points/CMeasuredValue.h"

#include "dbpush/compiler/CardPosition.h"
#include "dbpush/compiler/PlantProblems.h"
#include "dbpush/compiler/PointOrigin.h"
#include "dbpush/compiler/PointTreatment.h"
#include "dbpush/points/KindSources.h"
#include "dbpush/points/MeasuredValueRecord.h"
#include "dbpush/points/MonitorCompileContext.h"
#include "dbpush/points/MonitorRestore.h"
#include "dbpush/points/RestoreCards.h"
#include "dbpush/points/PointRecordHead.h"
#include "dbpush/points/RecordDatasets.h"
#include "dbpush/points/RestoreLog.h"
#include "dbpush/points/OriginFields.h"
#include "dbpush/tables/PlantRow.h"
#include "plant/PointKinds.h"
#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/db/Connection.h"
#include "platform/text/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace dbpush {

namespace {

using platform::ByteWriter;
using platform::db::Value;

constexpr int kTypeCode = 3;
const std::uint8_t kWttCode = plant::FindPointKind(kTypeCode)->codeWtt;

// What a source's rows are: it decides the origin fields (`FieldsOf`), and the conversion line
// and measure flags of the record.
enum class Source { Analog, Digital, Marlux, Lan, Brix, Automation, Iec103 };

image::FieldSet FieldsOf(Source source)
{
    switch (source) {
    case Source::Analog:
        return image::FieldSet::AnalogMeasure;
    case Source::Digital:
        return image::FieldSet::DigitalMeasure;
    case Source::Marlux:
        return image::FieldSet::LineNoIds;
    case Source::Lan:
        return image::FieldSet::Lan;
    case Source::Brix:
    case Source::Iec103:
        return image::FieldSet::Line;
    case Source::Automation:
        return image::FieldSet::None;
    }
    return image::FieldSet::None;
}

struct SourceDecl
{
    std::string sql;
    Source fields;
    std::string idColumn = "IndiceMNV";
};

std::string SqlM(const char *table, int n)
{
    const std::string point = "B.ID_PT_" + std::to_string(n);
    return std::string(
               "SELECT IndiceMNV, WTT, Gruppo, Descrizione, IndiceSubtelaio, B.CentroA, "
               "B.CentroB, B.CentroC, B.EventoCentroA, B.EventoCentroB, B.EventoCentroC, "
               "B.TrattStampaLocale, B.TrattLogLocale, B.SLAVE_ADDR, B.ID_LINEA, A.SpontA, "
               "A.SpontB, A.SpontC, B.DATASET_ID_A, B.DATASET_ID_B, B.DATASET_ID_C, D.PostoCarta, "
               "IEC_Measure_Type, IEC_Normalized_Type FROM MEASUREDNORMALIZEDVALUE AS A, ") +
           table +
           " AS B, PARMS_BIND_Elkan AS C, EQUIPAGGIAMENTO AS D WHERE A.IndiceMNV = " + point +
           " AND B.ID_LINEA = C.ID_PROT AND C.ID_SK = D.ID_SCHEDA GROUP BY IndiceMNV, WTT, "
           "Gruppo, Descrizione, IndiceSubtelaio, CentroA, CentroB, CentroC, EventoCentroA, "
           "EventoCentroB, EventoCentroC, TrattStampaLocale, TrattLogLocale, SLAVE_ADDR, "
           "ID_LINEA, SpontA, SpontB, SpontC, PostoCarta, IEC_Measure_Type, "
           "IEC_Normalized_Type, B.DATASET_ID_A, B.DATASET_ID_B, B.DATASET_ID_C ";
}

std::vector<SourceDecl> SourceDecls()
{
    std::vector<SourceDecl> s = {
        {"[QueryMNV_TMAnalogica]", Source::Analog},
        {"[QueryMNV_TMDigitale]", Source::Digital},
        {"[QUERY_MARLUX_M_ME]", Source::Marlux},
        {"SELECT * FROM MEASUREDNORMALIZEDVALUE AS A, LAN_M_ME AS B WHERE A.ID = B.ID_PT",
         Source::Lan},
        {"SELECT * FROM MEASUREDNORMALIZEDVALUE AS A, BRIX_M_ME AS B, PARMS_BIND_Elkan AS C, "
         "EQUIPAGGIAMENTO AS D WHERE A.ID = B.ID_PT AND B.ID_LINEA = C.ID_PROT AND C.ID_SK = "
         "D.ID_SCHEDA",
         Source::Brix},
        {"SELECT * FROM MEASUREDNORMALIZEDVALUE AS A, BRIX_M_ME AS B, PARMS_BIND_Frenn_ETH AS C, "
         "EQUIPAGGIAMENTO AS D WHERE A.ID = B.ID_PT AND B.ID_LINEA = C.ID_PROT AND C.ID_SK = "
         "D.ID_SCHEDA",
         Source::Brix},
        {"SELECT * FROM MEASUREDNORMALIZEDVALUE AS A, AUTOM_M_ME AS B WHERE A.ID = B.ID_PT",
         Source::Automation},
        {"SELECT * FROM MEASUREDNORMALIZEDVALUE AS A, EXP_FCDA AS B, IEC61850_M_ME AS F WHERE "
         "A.INDICEMNV = B.ID_TS AND B.CONTRIB = 0 AND F.ID_PT = A.ID",
         Source::Automation},
    };
    for (int n = 1; n <= 9; ++n)
        s.push_back({SqlM("ME_II_103", n), Source::Iec103});
    for (int n = 1; n <= 6; ++n)
        s.push_back({SqlM("ME_I_103", n), Source::Iec103});
    return s;
}

std::uint8_t ThresholdFlags(const float values[4])
{
    std::uint8_t flags = 0;
    const std::uint8_t bits[4] = {0x80, 0x40, 0x20, 0x10};
    for (int i = 0; i < 4; ++i)
        if (values[i] >= 0)
            flags |= bits[i];
    return flags;
}

// The editors take a longer unit and wider digit counts than the record holds: cut or wrapped,
// the RTU would show another unit or another number of digits, so each is reported instead.
void CopyConversionLine(MonitorCompileContext &ctx, const KeyedPointRecord &entry,
                        MeasuredValueRecord &rec, const PlantRow &row)
{
    const std::string key = "IndiceMNV = " + std::to_string(entry.pointId);
    rec.unit = row.text("DescrUnitTecno");
    ctx.problems.textFits("MEASUREDNORMALIZEDVALUE", key, "DescrUnitTecno", rec.unit,
                          MeasuredValueRecord::kUnitWidth);
    rec.upper = row.real("FondoScalaSupUnitTecno");
    rec.lower = row.real("FondoScalaInfUnitTecno");
    const auto digits = [&](const char *column) {
        const std::int32_t n = row.integer(column);
        if (n < 0 || n > 0xFF)
            ctx.problems.report("MEASUREDNORMALIZEDVALUE", key,
                                std::string(column) + " " + std::to_string(n) +
                                    " does not fit its field");
        return static_cast<std::uint8_t>(n);
    };
    rec.digitsBefore = digits("CifreDaStamparePrima");
    rec.digitsAfter = digits("CifreDaStampareDopo");
}

void SetAnalogFields(OriginValues &f, const PlantRow &row)
{
    const int type = row.integer("TMA_TipoFondoscala");
    const int volts = row.integer("TMAFds_Tensione"), amps = row.integer("TMAFds_Corrente");
    std::uint16_t range = 0;
    if (type == 0 && volts >= 0 && volts <= 5)
        range = static_cast<std::uint16_t>(volts);
    if (type == 1 && amps >= 0 && amps <= 8)
        range = static_cast<std::uint16_t>(128 + amps);
    f.set("Range", range);
    const char *const thresholds[4] = {"TMA_AllarmeAltoValore", "TMA_PreAllarmeAltoValore",
                                       "TMA_PreAllarmeBassoValore", "TMA_AllarmeBassoValore"};
    float t[4];
    for (int i = 0; i < 4; ++i)
        t[i] = row.real(thresholds[i]);
    f.set("ThresholdFlags", ThresholdFlags(t));
    for (int i = 0; i < 4; ++i)
        f.set(thresholds[i], t[i] >= 0 ? CMeasuredValue::S8(t[i] / 10.0f) : 0);
    f.set("TMA_Isteresi", CMeasuredValue::S8(row.real("TMA_Isteresi") / 10.0f));
    f.set("TMA_FiltroAll", CMeasuredValue::F16(row.real("TMA_FiltroAll")));
    f.set("TMA_Supervis0", CMeasuredValue::U16(row.real("TMA_Supervis0") / 10.0f));
    f.set("TMA_DataReduction", CMeasuredValue::U16(row.real("TMA_DataReduction") / 10.0f));
}

void SetDigitalFields(OriginValues &f, const PlantRow &row)
{
    std::uint8_t flags = 0, time = 0;
    switch (row.integer("TMD_CriterioOrgMoto")) {
    case 0:
        flags = std::uint8_t(0x20 | (row.integer("TMD_StatoRiposoStato") == 1 ? 0x40 : 0));
        break;
    case 1:
        flags = std::uint8_t(0xA0 | (row.integer("TMD_StatoRiposoImpulso") == 1 ? 0x40 : 0));
        time = static_cast<std::uint8_t>(row.integer("TMD_DurMinImpulso") / 50);
        break;
    case 2:
        time = static_cast<std::uint8_t>(row.integer("TMD_DurTempoAttesa") / 50);
        break;
    default:
        break;
    }
    f.set("Acquisition", flags);
    f.set("AcquisitionTime", time);
    const char *const thresholds[4] = {"TMD_AllarmeAltoValore", "TMD_PreAllarmeAltoValore",
                                       "TMD_PreAllarmeBassoValore", "TMD_AllarmeBassoValore"};
    float t[4];
    for (int i = 0; i < 4; ++i)
        t[i] = row.real(thresholds[i]);
    f.set("ThresholdFlags", ThresholdFlags(t));
    for (int i = 0; i < 4; ++i)
        f.set(thresholds[i], t[i] >= 0 ? CMeasuredValue::S8(t[i]) : 0);
    f.set("TMD_Isteresi", CMeasuredValue::S8(row.real("TMD_Isteresi")));
    f.set("TMD_FiltroAll", CMeasuredValue::F16(row.real("TMD_FiltroAll")));
    f.set("TMD_DataReduction", CMeasuredValue::U16(row.real("TMD_DataReduction")));
}

// The threshold block (30 bytes): data reduction and zero suppression, each a set byte and a
// BE float; the set bytes of the low alarm, low pre-alarm, high pre-alarm and high alarm, then
// their four BE floats. A column is set when it holds a value.
std::vector<std::uint8_t> ThresholdBlock(const PlantRow &row)
{
    ByteWriter b;
    const auto present = [&row](const char *column) {
        return row.text(column).empty() ? std::uint8_t(0) : std::uint8_t(1);
    };
    b.u8(present("TMSF_DATA_RED")).f32be(row.real("TMSF_DATA_RED"));
    b.u8(present("TMSF_SupZeroVal")).f32be(row.real("TMSF_SupZeroVal"));
    const char *const columns[4] = {"TMA_AllarmeBassoValore", "TMA_PreAllarmeBassoValore",
                                    "TMA_PreAllarmeAltoValore", "TMA_AllarmeAltoValore"};
    for (const char *c : columns)
        b.u8(present(c));
    for (const char *c : columns)
        b.f32be(row.real(c));
    return b.take();
}

// The scaled fields of a local measured value: a value outside what its field holds (or not a
// number) would wrap or be undefined, so it is reported instead of written.
enum class Scale { S8, U16, F16 };

struct ScaledField
{
    const char *column;
    float divisor;
    Scale scale;
    bool onlyWhenSet; // a threshold below 0 is not set and writes 0
};

constexpr ScaledField kAnalogScaled[] = {
    {"TMA_AllarmeAltoValore", 10, Scale::S8, true},
    {"TMA_PreAllarmeAltoValore", 10, Scale::S8, true},
    {"TMA_PreAllarmeBassoValore", 10, Scale::S8, true},
    {"TMA_AllarmeBassoValore", 10, Scale::S8, true},
    {"TMA_Isteresi", 10, Scale::S8, false},
    {"TMA_FiltroAll", 1, Scale::F16, false},
    {"TMA_Supervis0", 10, Scale::U16, false},
    {"TMA_DataReduction", 10, Scale::U16, false},
};

constexpr ScaledField kDigitalScaled[] = {
    {"TMD_AllarmeAltoValore", 1, Scale::S8, true},
    {"TMD_PreAllarmeAltoValore", 1, Scale::S8, true},
    {"TMD_PreAllarmeBassoValore", 1, Scale::S8, true},
    {"TMD_AllarmeBassoValore", 1, Scale::S8, true},
    {"TMD_Isteresi", 1, Scale::S8, false},
    {"TMD_FiltroAll", 1, Scale::F16, false},
    {"TMD_DataReduction", 1, Scale::U16, false},
};

bool ScaledFits(float value, const ScaledField &f)
{
    if (f.onlyWhenSet && !(value >= 0))
        return true;
    if (!std::isfinite(value))
        return false;
    const float x = value / f.divisor;
    switch (f.scale) {
    case Scale::S8: {
        const float y = ScaleLinear(0, 100, -128, 127, x);
        return y >= -128.0f && y < 128.0f;
    }
    case Scale::U16: {
        const float y = ScaleLinear(0, 100, 0, 65535, x);
        return y > -1.0f && y < 65536.0f;
    }
    case Scale::F16: {
        if (CMeasuredValue::NoFilter(x))
            return true;
        const float y = ScaleLinear(0.1f, 255, 0, 25500, x);
        return y > -1.0f && y < 65536.0f;
    }
    }
    return false;
}

// True when every scaled field of the row fits; otherwise each one that does not is reported.
bool CheckScaledFields(MonitorCompileContext &ctx, std::span<const ScaledField> fields,
                       const PlantRow &row, const KeyedPointRecord &entry)
{
    bool all = true;
    for (const ScaledField &f : fields) {
        const float v = row.real(f.column);
        if (ScaledFits(v, f))
            continue;
        all = false;
        ctx.problems.report(
            "MEASUREDNORMALIZEDVALUE", "IndiceMNV = " + std::to_string(entry.pointId),
            std::string(f.column) + " " + platform::text::fixedText(v) + " does not fit its field");
    }
    return all;
}

void Encode(MonitorCompileContext &ctx, const SourceDecl &decl, const PlantRow &row,
            KeyedPointRecord &entry)
{
    MeasuredValueRecord rec;
    const bool wtt = entry.wtt != 0;
    rec.pointNumber = entry.pointNumber;
    rec.group = GroupByte(row.integer("Gruppo"));
    rec.description = row.text("Descrizione");
    const image::OriginFieldSet &set = image::OriginFieldsOf(kTypeCode, FieldsOf(decl.fields));
    OriginValues f = OriginValues::FromRow(set, row);
    const image::PointOrigin origin = set.origin(wtt);
    // Marlux rows have no measure columns.
    const bool marlux = decl.fields == Source::Marlux;
    const int measureType = marlux ? 0 : row.integer("IEC_Measure_Type");
    const int normalized = marlux ? 0 : row.integer("IEC_Normalized_Type");
    std::uint32_t flags = 0;
    bool copied = false;
    const auto unitRange = [&rec] {
        rec.upper = 1.0f;
        rec.lower = -1.0f;
    };
    switch (decl.fields) {
    case Source::Analog:
    case Source::Digital:
        if (decl.fields == Source::Analog) {
            CheckScaledFields(ctx, kAnalogScaled, row, entry);
            SetAnalogFields(f, row);
        } else {
            CheckScaledFields(ctx, kDigitalScaled, row, entry);
            SetDigitalFields(f, row);
        }
        CopyConversionLine(ctx, entry, rec, row);
        if (measureType == 1) {
            flags |= MeasuredValueRecord::kScaled;
            if (normalized != 0) {
                flags |= MeasuredValueRecord::kNormalized;
                rec.lower = MirrorAround(rec.lower, rec.upper);
            }
        } else {
            ctx.ending.of(entry.wtt ? kWttCode : kTypeCode)->insert(entry.pointNumber);
            if (normalized == 1)
                flags |= MeasuredValueRecord::kNormalized;
        }
        break;
    case Source::Marlux:
        f.set("LineKind", 2);
        unitRange();
        break;
    case Source::Lan:
    case Source::Automation:
    case Source::Brix: {
        if (decl.fields == Source::Brix)
            f.set("LineKind", 2);
        // LAN values copy it for the log only, the others for print or log.
        const bool lineCopy = measureType == 1 || row.flag("TrattLogLocale") ||
                              (decl.fields != Source::Lan && row.flag("TrattStampaLocale"));
        if (lineCopy) {
            CopyConversionLine(ctx, entry, rec, row);
            copied = true;
        } else if (decl.fields == Source::Brix) {
            unitRange();
        }
        if (decl.fields == Source::Brix && row.integer("TMSF") != 0) {
            rec.thresholds = ThresholdBlock(row);
            flags |= MeasuredValueRecord::kScaled | MeasuredValueRecord::kEngineeringThresholds;
        } else if (measureType != 0) {
            flags |= MeasuredValueRecord::kScaled;
            if (normalized != 0) {
                flags |= MeasuredValueRecord::kNormalized;
                if (copied)
                    rec.lower = MirrorAround(rec.lower, rec.upper);
            }
        } else if (normalized == 1) {
            flags |= MeasuredValueRecord::kNormalized;
        }
        break;
    }
    case Source::Iec103:
        f.set("LineKind", 2);
        unitRange();
        if (measureType != 0)
            flags |= MeasuredValueRecord::kScaled |
                     (normalized != 0 ? MeasuredValueRecord::kNormalized : 0);
        else if (normalized == 1)
            flags |= MeasuredValueRecord::kNormalized;
        break;
    }
    rec.origin = image::OriginCode(origin);
    rec.specific = SpecificBytes(f.bytes(), 24);
    entry.origin = image::OriginCode(set.origin(false));
    rec.treatment = ctx.treatment().centre(entry.pointId, kTypeCode);
    rec.invert = ctx.treatment().invertBits(entry.pointId);
    FillDatasets(ctx, entry.pointId, rec);
    rec.measureFlags = flags | ctx.treatment().unbufferedMask(entry.pointId);
    rec.equations = ctx.equations ? ctx.equations(entry.pointNumber) : NoEquations();
    entry.record = rec.bytes();
}

// Percent in tenths from a card-scale value.
float Unscaled(float lo, float hi, float x)
{
    float out = 0;
    UnscaleRounded(0, 100, lo, hi, x, out);
    return out;
}

// The highest threshold and hysteresis the editors take, in tenths of a percent, and the
// digital card editor's step for its thresholds (its spins show any other value as the step
// below).
constexpr int kMaxThresholdTenths = 1000;
constexpr int kMaxHysteresisTenths = 127;
constexpr int kDigitalThresholdStep = 5;

// The tenths of a percent a percent byte (S8) comes back as, within 0..maxTenths: the
// conversion's value where the compile turns it into the same byte, else the nearest tenth
// that does, one on the editor's `step` first. The conversion truncates to a tenth at the edge
// of the byte's interval, mostly just outside it, so that value alone would compile one byte
// lower every round. `compiled` is the byte the compile makes of a column holding that many
// tenths.
int TenthsOfByte(std::int8_t byte, int maxTenths, int step,
                 const std::function<std::int8_t(int tenths)> &compiled)
{
    float percent = 0;
    const int n = std::clamp(UnscaleRounded(0, 100, -128, 127, float(byte), percent), 0, maxTenths);
    // The interval of a byte is 3.9 tenths wide: a tenth of it lies within 4 of its edge.
    for (const bool onStep : {true, false})
        for (int d = 0; d <= 4; ++d)
            for (const int t : {n + d, n - d})
                if (t >= 0 && t <= maxTenths && (!onStep || t % step == 0) &&
                    compiled(t) == byte)
                    return t;
    return n;
}

// The analog card's columns hold tenths, divided by 10 by the compile; the digital card's
// hold the percent itself.
std::int8_t AnalogByte(int tenths)
{
    return CMeasuredValue::S8(static_cast<float>(tenths) / 10.0f);
}

double DigitalPercent(int tenths)
{
    return tenths / 10.0;
}

std::int8_t DigitalByte(int tenths)
{
    return CMeasuredValue::S8(static_cast<float>(DigitalPercent(tenths)));
}

} // namespace

CMeasuredValue::HeldThresholds CMeasuredValue::ThresholdsHeld(std::span<const std::uint8_t> block)
{
    platform::ByteReader in(block);
    HeldThresholds held;
    held.dataReduction = in.u8("TMSF_DATA_RED set") != 0;
    held.dataReductionValue = in.f32be("TMSF_DATA_RED");
    held.zeroSuppression = in.u8("TMSF_SupZeroVal set") != 0;
    held.zeroValue = in.f32be("TMSF_SupZeroVal");
    for (bool &set : held.thresholdSet)
        set = in.u8("threshold set") != 0;
    for (float &t : held.thresholds)
        t = in.f32be("threshold");
    return held;
}

std::int8_t CMeasuredValue::S8(float percent)
{
    return static_cast<std::int8_t>(
        static_cast<std::uint8_t>(static_cast<int>(ScaleLinear(0, 100, -128, 127, percent))));
}

std::uint16_t CMeasuredValue::U16(float percent)
{
    return static_cast<std::uint16_t>(static_cast<long>(ScaleLinear(0, 100, 0, 65535, percent)));
}

bool CMeasuredValue::NoFilter(float seconds)
{
    // -1 is "not set"; the editor stores an empty filter for 0, which reads as 0 here. Both
    // mean no alarm filter, written as the lowest value rather than wrapped below it.
    return seconds == -1.0f || (seconds >= 0.0f && seconds < 0.1f);
}

std::uint16_t CMeasuredValue::F16(float seconds)
{
    if (NoFilter(seconds))
        return 0;
    return static_cast<std::uint16_t>(static_cast<long>(ScaleLinear(0.1f, 255, 0, 25500, seconds)));
}

CMeasuredValue::CMeasuredValue(platform::db::Connection &db)
    : MonitorPointCompiler(db, 3, MeasuredValueRecord::kSize),
      m_ids(db, "MEASUREDNORMALIZEDVALUE", "INDICEMNV")
{}

std::vector<PointSource> CMeasuredValue::Sources(MonitorCompileContext &ctx)
{
    return KindSources(ctx, SourceDecls(), Encode);
}

std::set<std::uint32_t> *CMeasuredValue::EndingSet(MonitorCompileContext &, bool)
{
    // Filled by the encoder: only local values that are not of the scaled type.
    return nullptr;
}

bool CMeasuredValue::RestoreRecord(std::span<const std::uint8_t> bytes, bool wtt, RestoreLog &log)
{
    const MeasuredValueRecord rec = MeasuredValueRecord::read(bytes);
    const PointRecordHead h = rec.head();
    const std::uint32_t w0 = h.word(0), w1 = h.word(1), w2 = h.word(2);
    const auto number = static_cast<long long>(rec.pointNumber);
    // Read before this record writes: a record rolled back leaves no ID behind.
    const long long earlierId = m_ids.idOf(number);
    long long newId = 0;
    // A record that returns keeps its rows, also with a link skipped; one that throws does not.
    const auto keepNewId = [&](bool wttRow) {
        if (newId != 0)
            m_ids.add(number, wttRow, newId);
    };
    const std::uint32_t w = rec.measureFlags;
    const bool scaled = (w & MeasuredValueRecord::kScaled) != 0;
    const bool normalized = (w & MeasuredValueRecord::kNormalized) != 0;
    const auto bit = [](std::uint32_t word, std::uint32_t mask) {
        return Value((word & mask) != 0);
    };

    ColumnValues c = {{"IndiceMNV", number}, {"WTT", wtt}, {"Descrizione", rec.description}};
    if (rec.group >= 1 && rec.group <= 16)
        c.emplace_back("Gruppo", rec.group);
    float lower = rec.lower;
    if (scaled && normalized) {
        c.insert(c.end(), {{"IEC_Measure_Type", 1}, {"IEC_Normalized_Type", 1}});
        lower = MidValue(rec.lower, rec.upper);
    } else if (scaled) {
        c.insert(c.end(), {{"IEC_Measure_Type", 1}, {"IEC_Normalized_Type", 0}});
    } else {
        // Not scaled is the normalized type (0), which the line point sections look up.
        c.emplace_back("IEC_Measure_Type", 0);
        if (normalized)
            c.emplace_back("IEC_Normalized_Type", 1);
    }
    const bool cyclic = (w & 0x3F) != 0x3F;
    c.insert(c.end(), {{"FondoScalaSupUnitTecno", rec.upper},
                       {"FondoScalaInfUnitTecno", lower},
                       {"InvioCiclico", cyclic},
                       {"NumCicli", cyclic ? static_cast<long long>(w) : 0},
                       {"DescrUnitTecno", rec.unit},
                       {"CifreDaStamparePrima", rec.digitsBefore},
                       {"CifreDaStampareDopo", rec.digitsAfter},
                       {"DataSet_Id_A", rec.datasetId[0]},
                       {"DataSet_Id_B", rec.datasetId[1]},
                       {"DataSet_Id_C", rec.datasetId[2]}});

    const OriginValues f =
        OriginValues::Read(image::ReadSetOf(kTypeCode, image::OriginOf(rec.origin)), rec.specific);
    switch (image::OriginOf(rec.origin)) {
    case image::PointOrigin::LocalAnalogMeasure:
    case image::PointOrigin::LocalAnalogMeasureWtt:
    case image::PointOrigin::LocalDigitalMeasure:
    case image::PointOrigin::LocalDigitalMeasureWtt: {
        const bool analog =
            image::OriginOf(rec.origin) == image::PointOrigin::LocalAnalogMeasure ||
            image::OriginOf(rec.origin) == image::PointOrigin::LocalAnalogMeasureWtt;
        const int position = int(f["CardPosition"]);
        const int posizione = int(f["Posizione"]);
        const int card = CardOfPoint(cards(), rec.cell, position, log,
                                     "measured value " + std::to_string(rec.pointNumber));
        c[1].second = image::OriginOf(rec.origin) == image::PointOrigin::LocalAnalogMeasureWtt ||
                      image::OriginOf(rec.origin) == image::PointOrigin::LocalDigitalMeasureWtt;
        c.insert(c.end(), {{"TipoPunto", 0}, {"ID_scheda", card}});
        f.AddColumns(c);
        if (cards().isMixedSection(card))
            c.emplace_back("SezioneMista", 1);
        const char *const p = analog ? "TMA_" : "TMD_";
        const auto col = [p](const char *name) { return std::string(p) + name; };
        const char *const names[4] = {"AllarmeAltoValore", "PreAllarmeAltoValore",
                                      "PreAllarmeBassoValore", "AllarmeBassoValore"};
        const std::uint8_t bits[4] = {0x80, 0x40, 0x20, 0x10};
        const float scale = analog ? 10.0f : 1.0f;
        // A threshold or hysteresis as its column holds it (tenths, or the percent itself).
        const auto percentColumn = [analog](std::int8_t byte, int maxTenths, int step) {
            const int tenths =
                TenthsOfByte(byte, maxTenths, step, analog ? AnalogByte : DigitalByte);
            return Value(analog ? double(tenths) : DigitalPercent(tenths));
        };
        if (analog) {
            const int range = int(f["Range"]);
            if (range >= 128)
                c.insert(c.end(), {{"TMA_TipoFondoscala", 1}, {"TMAFds_Corrente", range - 128}});
            else
                c.insert(c.end(), {{"TMA_TipoFondoscala", 0}, {"TMAFds_Tensione", range}});
        } else {
            const int acq = int(f["Acquisition"]), time = int(f["AcquisitionTime"]);
            const bool rest = (acq & 0x40) != 0;
            if (acq & 0x80)
                c.insert(c.end(), {{"TMD_CriterioOrgMoto", 1},
                                   {"TMD_StatoRiposoImpulso", rest ? 1 : 0},
                                   {"TMD_DurMinImpulso", time * 50}});
            else if (acq & 0x20)
                c.insert(c.end(),
                         {{"TMD_CriterioOrgMoto", 0}, {"TMD_StatoRiposoStato", rest ? 1 : 0}});
            else
                c.insert(c.end(), {{"TMD_CriterioOrgMoto", 2}, {"TMD_DurTempoAttesa", time * 50}});
        }
        const int thresholdFlags = int(f["ThresholdFlags"]);
        for (int i = 0; i < 4; ++i) {
            const auto v = static_cast<std::int8_t>(f[col(names[i])]);
            c.emplace_back(col(names[i]), (thresholdFlags & bits[i])
                                              ? percentColumn(v, kMaxThresholdTenths,
                                                              analog ? 1 : kDigitalThresholdStep)
                                              : Value(-1.0));
        }
        const auto hysteresis = static_cast<std::int8_t>(f[col("Isteresi")]);
        const int filterAll = int(f[col("FiltroAll")]);
        float seconds = -1.0f;
        if (filterAll != 0)
            UnscaleRounded(0.1f, 255, 0, 25500, static_cast<float>(filterAll), seconds);
        c.insert(c.end(), {{col("Isteresi"), percentColumn(hysteresis, kMaxHysteresisTenths, 1)},
                           {col("FiltroAll"), seconds}});
        if (analog)
            c.emplace_back("TMA_Supervis0",
                           Unscaled(0, 65535, float(f["TMA_Supervis0"])) * scale);
        c.emplace_back(col("DataReduction"),
                       Unscaled(0, 65535, float(f[col("DataReduction")])) * scale);
        const auto state = [&](std::uint32_t e, std::uint32_t s) {
            return Value((w0 & e) ? ((w0 & s) ? 4 : 1) : 0);
        };
        c.insert(c.end(), {{"StatoCentroA", state(0x08, 0x20)},
                           {"StatoCentroB", state(0x04, 0x10)},
                           {"StatoCentroC", state(0x01, 0x02)},
                           {"SpontA", bit(w2, 0x80)},
                           {"SpontB", bit(w2, 0x40)},
                           {"SpontC", bit(w2, 0x20)}});
        const auto written = platform::db::insertRowWritten(
            m_db, analog ? "QueryTM_Analogica" : "QueryTM_Digitale", c);
        newId = written.rowidIn("MEASUREDNORMALIZEDVALUE");
        if (!analog) {
            if (!BookDetailOnPosition(m_db, written, "TELEMISURADIGITALE", "IndiceTMD", card,
                                      posizione)) {
                log.skip("measured value " + std::to_string(rec.pointNumber) +
                         ": its card row was not found again");
                keepNewId(c[1].second.toBool());
                return false;
            }
        }
        break;
    }
    case image::PointOrigin::Line: {
        const auto state = [&](std::uint32_t e, std::uint32_t s) {
            return Value((w0 & s) ? 4 : (w0 & e) ? 1 : 0);
        };
        c.insert(c.end(), {{"TIPOPUNTO", 3},
                           {"StatoCentroA", state(0x08, 0x20)},
                           {"StatoCentroB", state(0x04, 0x10)},
                           {"StatoCentroC", state(0x01, 0x02)},
                           {"StatoStampaLocale", (w0 & 0x80) ? 3 : 0},
                           {"StatoLogLocale", (w0 & 0x40) ? 3 : 0}});
        newId = platform::db::insertRow(m_db, "MEASUREDNORMALIZEDVALUE", c);
        m_treatments.emplace(rec.pointNumber, w0);
        break;
    }
    case image::PointOrigin::Lan:
    case image::PointOrigin::Automation: {
        if (image::OriginOf(rec.origin) == image::PointOrigin::Lan)
            c.insert(
                c.end(),
                {{"SpontA", bit(w2, 0x80)}, {"SpontB", bit(w2, 0x40)}, {"SpontC", bit(w2, 0x20)}});
        c.emplace_back("TIPOPUNTO",
                       image::OriginOf(rec.origin) == image::PointOrigin::Lan ? 4 : 10);
        newId = platform::db::insertRow(m_db, "MEASUREDNORMALIZEDVALUE", c);
        ColumnValues line = {{"ID_PT", newId},
                             {"CENTROA", bit(w0, 0x08)},
                             {"CENTROB", bit(w0, 0x04)},
                             {"CENTROC", bit(w0, 0x01)},
                             {"EVENTOCENTROA", bit(w0, 0x20)},
                             {"EVENTOCENTROB", bit(w0, 0x10)},
                             {"EVENTOCENTROC", bit(w0, 0x02)},
                             {"TrattStampaLocale", bit(w0, 0x80)},
                             {"TrattLogLocale", bit(w0, 0x40)}};
        if (image::OriginOf(rec.origin) == image::PointOrigin::Lan)
            line.insert(line.end(), {f.column("POINT_ADDR"), f.column("IP_ADDR"), {"LAN_WTT", wtt}});
        platform::db::insertRow(
            m_db,
            image::OriginOf(rec.origin) == image::PointOrigin::Lan ? "LAN_M_ME" : "AUTOM_M_ME",
            line);
        break;
    }
    default:
        break;
    }

    std::array<Value, 8> treats, inverts;
    for (std::size_t centre = 0; centre < 8; ++centre) {
        treats[centre] = TreatOf(w0, w1, w2, static_cast<int>(centre));
        inverts[centre] = (rec.invert[centre] & 1) != 0;
    }
    RestoreCentreColumn(m_db, "TREAT", treats, rec.pointNumber);
    const auto stateOf = [w0, w1](std::uint32_t mask) {
        return ((w0 & mask) ? 1 : 0) | ((w1 & mask) ? 2 : 0);
    };
    m_db.execute("UPDATE MEASUREDNORMALIZEDVALUE SET StatoStampaLocale = ?, StatoLogLocale = ? "
                 "WHERE INDICEMNV = ?",
                 {stateOf(0x80), stateOf(0x40), number});
    // The first row of the number, as a look-up by INDICEMNV finds it.
    const long long id = earlierId != 0 ? earlierId : newId;
    for (const char *table : {"BRIX_M_ME", "AUTOM_M_ME"})
        m_db.execute(std::string("UPDATE ") + table +
                         " SET TrattStampaLocale = ?, TrattLogLocale = ? WHERE ID_PT = ?",
                     {(w0 & 0x80) != 0, (w0 & 0x40) != 0, id});
    RestoreDatasetIds(m_db, rec.pointNumber, rec.datasetId);
    RestoreCentreColumn(m_db, "INVERT", inverts, rec.pointNumber);
    keepNewId(c[1].second.toBool());
    return true;
}

} // namespace dbpush
