#include "dbpush/points/CSetPointCommand.h"

#include "dbpush/compiler/CardPosition.h"
#include "dbpush/compiler/CompileMaps.h"
#include "dbpush/compiler/PlantProblems.h"
#include "dbpush/compiler/PointOrigin.h"
#include "dbpush/compiler/PointTreatment.h"
#include "dbpush/points/CommandFrame.h"
#include "dbpush/points/CommandRestore.h"
#include "dbpush/points/CommandSources.h"
#include "dbpush/points/RestoreLog.h"
#include "dbpush/points/SetPointRecord.h"
#include "dbpush/tables/PlantRow.h"
#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"

#include <array>
#include <cmath>

namespace dbpush {
namespace {

using platform::ByteWriter;
using platform::db::Value;

constexpr int kTypeCode = 16;

enum class Fields {
    Digital,
    Analog,
    MultiAnalog,
    SerialBoard,
    Marlux,
    Automation,
    UpDown,
    BoardLine
};

struct SourceDecl
{
    std::string sql;
    Fields fields;
};

// Range 10 is code 136; ranges 11-14 take 132-135.
constexpr std::array<std::uint16_t, 15> kRangeCodes = {0,   1,   2,   3,   4,   5,   128, 129,
                                                       130, 131, 136, 132, 133, 134, 135};

std::string analogSql(bool multi)
{
    return TabJoined(
        {"SELECT SetPointCommand.IndiceSPC, SetPointCommand.Descrizione, ",
         "SetPointCommand.TipoPunto, SetPointCommand.TrattStampaLocale, "
         "SetPointCommand.TrattLogLocale, ",
         "SetPointCommand.CentroA, SetPointCommand.CentroB, SetPointCommand.CentroC, "
         "SetPointAnalogico.SPA_UsaTimeout, ",
         "SetPointAnalogico.SPA_TimeoutAggLinea, SetPointAnalogico.SPA_VarMaxAcc, ",
         "SetPointAnalogico.SPA_CriterioConvalida, SetPointAnalogico.SPA_CriterioDatoValido, ",
         "SetPointAnalogico.SPA_DurMinImpulsoDato, Equipaggiamento.IndiceCella, "
         "Equipaggiamento.IndiceSubtelaio, ",
         "Equipaggiamento.idTipoScheda, Equipaggiamento.PostoCarta, "
         "OccupazionePosizionePunti.Posizione, ",
         "SetPointCommand.Zona, SetPointAnalogico.Range, SetPointCommand.IEC_Type, "
         "SetPointCommand.DescrUnitTecno, ",
         "SetPointCommand.FondoScalaSupUnitTecno, SetPointCommand.FondoScalaInfUnitTecno, "
         "SetPointCommand.Modalita ",
         "FROM SetPointCommand, SetPointAnalogico, Equipaggiamento, OccupazionePosizionePunti ",
         "WHERE OccupazionePosizionePunti.Id_Occupazione = SetPointAnalogico.Id_Occupazione AND ",
         "Equipaggiamento.Id_scheda = OccupazionePosizionePunti.ID_scheda AND ",
         multi ? "SetPointCommand.ID = SetPointAnalogico.IndiceSPC  AND Multi = True"
               : "SetPointCommand.ID = SetPointAnalogico.IndiceSPC  AND Multi = False",
         " ORDER BY SetPointCommand.IndiceSPC"});
}

std::string upDownSql()
{
    return TabJoined({"SELECT A.INDICESPC, A.DESCRIZIONE, ZONA, A.CENTROA, A.Modalita, ",
                      "A.CENTROB, A.CENTROC, A.TRATTLOGLOCALE, A.TRATTSTAMPALOCALE, "
                      "C.IndiceSubtelaio, ",
                      "A.IEC_Type, A.DescrUnitTecno, A.FondoScalaSupUnitTecno, "
                      "A.FondoScalaInfUnitTecno, ",
                      "C.PostoCarta, B.Posizione, E.INDICESPI AS IDSPAL, E.WTT AS WTTAL, ",
                      "F.INDICESPI AS IDSPES , F.WTT AS WTTES, D.DurataMaxSetPoint ",
                      "FROM SETPOINTCOMMAND AS A,OCCUPAZIONEPOSIZIONEPUNTI AS B,",
                      "EQUIPAGGIAMENTO AS C,SETPOINTAUMENTADIMINUISCI AS D, ",
                      "SINGLEPOINTINFORMATION AS E, SINGLEPOINTINFORMATION AS F WHERE ",
                      "A.ID = D.INDICESPC AND D.ID_OCCUPAZIONEC1 = B.ID_OCCUPAZIONE AND ",
                      "B.ID_SCHEDA = C.ID_SCHEDA AND ", "D.IDSPALARM = E.ID AND D.IDSPES = F.ID"});
}

std::string boardLineSql()
{
    return TabJoined({"SELECT A.INDICESPC, A.Descrizione, A.TipoPunto, A.CentroA, A.Modalita, ",
                      "A.CentroB, A.CentroC, A.TrattStampaLocale, A.TrattLogLocale, A.Zona, ",
                      "A.IEC_Type, A.DescrUnitTecno, A.FondoScalaSupUnitTecno, "
                      "A.FondoScalaInfUnitTecno, ",
                      "E.IndiceSubtelaio, E.PostoCarta, E.IndiceCella, E.idTipoScheda, "
                      "D.LINE_Frenn AS LINE_Elkan, ",
                      "B.SLAVE_ADDR, B.ID_LINEA, B.COMM_ADDR, B.POINT_ADDR, B.LOW_FS, B.HI_FS ",
                      "FROM SETPOINTCOMMAND AS A, BRIX_C_SE AS B, PROTOCOLS AS C, ",
                      "PARMS_BIND_Frenn_ETH AS D, EQUIPAGGIAMENTO AS E ", "WHERE ",
                      "A.ID = B.ID_PT AND B.ID_LINEA = C.ID AND C.ID = D.ID_PROT AND D.ID_SK = "
                      "E.Id_scheda"});
}

std::vector<SourceDecl> SourceDecls()
{
    return {
        {"[QuerySPC_SPDigitale]", Fields::Digital},
        {analogSql(false), Fields::Analog},
        {analogSql(true), Fields::MultiAnalog},
        {"[Qry_Elkan_C_SE]", Fields::SerialBoard},
        {"[QUERY_MARLUX_C_SE]", Fields::Marlux},
        {"SELECT * FROM SetPointCommand WHERE TIPOPUNTO=10 OR TIPOPUNTO=20", Fields::Automation},
        {upDownSql(), Fields::UpDown},
        {boardLineSql(), Fields::BoardLine},
    };
}

std::uint8_t low8(std::int32_t v)
{
    return static_cast<std::uint8_t>(v & 0xFF);
}

// Criterion, timeout, variation, flags and pulse of an analog or digital set point.
void writeValidation(ByteWriter &f, const PlantRow &row, const char *prefix)
{
    const std::string p = prefix;
    const std::uint8_t criterion = low8(row.integer(p + "_CriterioConvalida"));
    const bool dataValid = row.integer(p + "_CriterioDatoValido") == 1;
    f.u8(criterion);
    f.u8(row.integer(p + "_UsaTimeout") != 0 ? low8(row.integer(p + "_TimeoutAggLinea")) : 0);
    f.u8(low8(row.integer(p + "_VarMaxAcc")));
    f.u8(static_cast<std::uint8_t>((dataValid ? 0x80 : 0) | (criterion != 0 ? 0x20 : 0)));
    f.u8(dataValid ? low8(row.integer(p + "_DurMinImpulsoDato") / 50) : 0);
}

void Encode(CommandCompileContext &ctx, Fields fields, const PlantRow &row, CommandEntry &entry)
{
    SetPointRecord rec;
    CommandRecordHead &h = rec.head;
    h.pointNumber = entry.pointNumber;
    h.description = row.text("Descrizione");
    h.treatment = ctx.m.treatment().command(entry.pointId, kTypeCode);
    rec.zone = ZoneField(ctx, row.integer("Zona"), entry.pointId);
    const auto cardPosition = [&row] {
        return RowCardPosition(row.integer("IndiceSubtelaio"), row.integer("PostoCarta"));
    };
    ByteWriter f;
    switch (fields) {
    case Fields::Digital: {
        h.origin = OriginCode(PointOrigin::LocalDigitalSetPoint);
        const int tipo = row.integer("SPD_Tipo");
        f.u16be(cardPosition()).u16be(static_cast<std::uint16_t>(row.integer("Posizione")));
        f.u8(low8(tipo));
        f.u8(tipo == 0   ? low8(row.integer("NumCifreBCD"))
             : tipo == 2 ? low8(row.integer("NumBitBINARIO"))
                         : 0);
        f.u8(low8(row.integer("SPD_StatoUscite")));
        writeValidation(f, row, "SPD");
        break;
    }
    case Fields::Analog:
    case Fields::MultiAnalog:
        h.origin = OriginCode(fields == Fields::Analog ? PointOrigin::LocalAnalogSetPoint
                                                       : PointOrigin::MultiAnalogSetPoint);
        f.u16be(cardPosition());
        if (fields == Fields::Analog)
            f.u16be(static_cast<std::uint16_t>(row.integer("Posizione")));
        else
            f.u8(low8(row.integer("Posizione")));
        f.u16be(RangeCode(row.integer("Range")));
        writeValidation(f, row, "SPA");
        break;
    case Fields::UpDown:
        h.origin = OriginCode(PointOrigin::LocalUpDownSetPoint);
        f.u16be(cardPosition()).u16be(static_cast<std::uint16_t>(row.integer("Posizione")));
        f.u16be(static_cast<std::uint16_t>(row.integer("DurataMaxSetPoint")));
        f.u32be(static_cast<std::uint32_t>(ctx.m.maps.pointNumberOf(row.integer("IDSPAL"))));
        f.u32be(static_cast<std::uint32_t>(ctx.m.maps.pointNumberOf(row.integer("IDSPES"))));
        f.u8(static_cast<std::uint8_t>((row.flag("WTTAL") ? 1 : 0) | (row.flag("WTTES") ? 2 : 0)));
        break;
    case Fields::SerialBoard:
    case Fields::BoardLine:
        h.origin = OriginCode(PointOrigin::Line);
        f.u16be(cardPosition()).u8(0);
        f.u16be(static_cast<std::uint16_t>(row.integer("ID_LINEA"))).zeros(2);
        f.u16be(static_cast<std::uint16_t>(row.integer("SLAVE_ADDR")));
        break;
    case Fields::Marlux:
        h.origin = OriginCode(PointOrigin::Line);
        f.u16be(cardPosition());
        break;
    case Fields::Automation:
        h.origin = OriginCode(PointOrigin::Automation);
        break;
    }
    h.specific = f.take();
    SetModalitaBits(row.integer("Modalita"), rec.modalita);
    rec.equations = ctx.m.equations ? ctx.m.equations(entry.pointNumber) : NoEquations();
    // Whole units, rounded: a full scale of 99.9 is 100.
    rec.upperFullScale = static_cast<float>(RoundedFullScale(row.real("FondoScalaSupUnitTecno")));
    rec.lowerFullScale = static_cast<float>(RoundedFullScale(row.real("FondoScalaInfUnitTecno")));
    entry.origin = h.origin;
    entry.record = rec.bytes(entry.variant == 1);
}

} // namespace

std::uint16_t RangeCode(std::int32_t range)
{
    return range >= 0 && range < static_cast<std::int32_t>(kRangeCodes.size())
               ? kRangeCodes[static_cast<std::size_t>(range)]
               : 0;
}

std::int32_t RangeOfCode(std::uint16_t code)
{
    for (std::size_t i = 0; i < kRangeCodes.size(); ++i)
        if (kRangeCodes[i] == code)
            return static_cast<std::int32_t>(i);
    return 0;
}

ScaledLimits GetScaledLimits(const SetPointRecord &record, bool scaled)
{
    if (!scaled)
        return {};
    return {1, static_cast<std::int32_t>(std::lround(record.upperFullScale)),
            static_cast<std::int32_t>(std::lround(record.lowerFullScale))};
}

CSetPointCommand::CSetPointCommand(platform::db::Connection &db) : CommandPointCompiler(db)
{
    m_kind = CommandKind::FromRow(16, "IEC_Type");
    if (m_kind.recordSize != SetPointRecord::kSize ||
        m_kind.recordSizeOther != SetPointRecord::kSizeScaled)
        throw platform::Error("the set-point row does not fit its record file");
}

std::vector<CommandSource> CSetPointCommand::Sources(CommandCompileContext &ctx)
{
    std::vector<CommandSource> sources;
    for (const SourceDecl &decl : SourceDecls())
        sources.push_back({decl.sql, "IndiceSPC",
                           [&ctx, fields = decl.fields](const PlantRow &row, CommandEntry &e) {
                               Encode(ctx, fields, row, e);
                           },
                           ""});
    return sources;
}

// The normalized run looks at every row once: a set point no table takes, or one that shares
// its point number with an earlier one, would otherwise vanish from the image.
void CSetPointCommand::SeeRow(CommandCompileContext &ctx, const CommandEntry &entry, bool firstSeen)
{
    if (m_variant != 0)
        return;
    const std::string row = "IndiceSPC = " + std::to_string(entry.pointId);
    if (entry.variant != 0 && entry.variant != 1)
        ctx.m.problems.report("SETPOINTCOMMAND", row,
                              "IEC_Type " + std::to_string(entry.variant) +
                                  " is neither normalized (0) nor scaled (1); the set point is "
                                  "left out");
    if (entry.pointNumber != 0 && !firstSeen)
        ctx.m.problems.report("SETPOINTCOMMAND", row,
                              "shares point number " + std::to_string(entry.pointNumber) +
                                  " with an earlier set point; only the first is compiled");
}

bool CSetPointCommand::RestoreRecord(std::span<const std::uint8_t> bytes, int variant,
                                     const CommandRestoreLinks &links, RestoreLog &log)
{
    const bool scaled = variant != 0;
    const SetPointRecord rec = SetPointRecord::read(bytes, scaled);
    const CommandRecordHead &h = rec.head;
    platform::ByteReader f(h.specific);
    const ScaledLimits limits = GetScaledLimits(rec, scaled);
    ColumnValues row = CommandRowColumns("IndiceSPC", h);
    row.insert(row.end(), {{"Zona", FindZoneSlot(links, rec.zone)},
                           {"Modalita", ModalitaFromBits(rec.modalita)},
                           {"IEC_Type", limits.iecType},
                           {"FondoScalaSupUnitTecno", limits.upper},
                           {"FondoScalaInfUnitTecno", limits.lower}});
    const auto card = [&](int position) {
        return CommandCard(m_db, h, position, log, "set point");
    };
    switch (OriginOf(h.origin)) {
    case PointOrigin::LocalDigitalSetPoint: {
        const int position = f.u16be("CardPosition"), posizione = f.u16be("Posizione");
        const int tipo = f.u8("SPD_Tipo"), digits = f.u8("Digits");
        const int outputs = f.u8("SPD_StatoUscite"), criterion = f.u8("SPD_CriterioConvalida");
        const int timeout = f.u8("SPD_TimeoutAggLinea"), variation = f.u8("SPD_VarMaxAcc");
        const int flags = f.u8("Flags"), pulse = f.u8("SPD_DurMinImpulsoDato");
        const int id = card(position);
        if (id == 0)
            return false;
        row.insert(row.end(), {{"TipoPunto", 0},
                               {"ID_scheda", id},
                               {"Posizione", posizione},
                               {"SPD_Tipo", tipo},
                               {"SPD_StatoUscite", outputs},
                               {"SPD_CriterioConvalida", criterion},
                               {"SPD_UsaTimeout", timeout != 0},
                               {"SPD_TimeoutAggLinea", timeout},
                               {"SPD_VarMaxAcc", variation},
                               {"SPD_CriterioDatoValido", (flags & 0x80) != 0 ? 1 : 0},
                               {"SPD_DurMinImpulsoDato", pulse * 50}});
        if (tipo == 0)
            row.emplace_back("NumCifreBCD", digits);
        else if (tipo == 2)
            row.emplace_back("NumBitBINARIO", digits);
        platform::db::insertRow(m_db, "QuerySP_Digitale", row);
        BookCardPosition(m_db, "IndiceSPD",
                         "SELECT IndiceSPC_SPD FROM QuerySP_Digitale WHERE IndiceSPC = ? ORDER BY "
                         "ID DESC",
                         h.pointNumber, id, posizione);
        break;
    }
    case PointOrigin::LocalAnalogSetPoint:
    case PointOrigin::MultiAnalogSetPoint: {
        const bool multi = OriginOf(h.origin) == PointOrigin::MultiAnalogSetPoint;
        const int position = f.u16be("CardPosition");
        const int posizione = multi ? 0x8000 + f.u8("Posizione") : f.u16be("Posizione");
        const int range = RangeOfCode(f.u16be("Range"));
        const int criterion = f.u8("SPA_CriterioConvalida"), timeout = f.u8("SPA_TimeoutAggLinea");
        const int variation = f.u8("SPA_VarMaxAcc"), flags = f.u8("Flags");
        const int pulse = f.u8("SPA_DurMinImpulsoDato");
        const int id = card(position);
        if (id == 0)
            return false;
        row.emplace_back("TIPOPUNTO", 0);
        const long long command = platform::db::insertRow(m_db, "SETPOINTCOMMAND", row);
        const long long occupation =
            platform::db::insertRow(m_db, "OCCUPAZIONEPOSIZIONEPUNTI",
                      {{"ID_SCHEDA", id}, {"SEZIONEMISTA", 0}, {"POSIZIONE", posizione}});
        ColumnValues analog = {{"INDICESPC", command},
                               {"ID_OCCUPAZIONE", occupation},
                               {"Range", range},
                               {"SPA_CriterioConvalida", criterion},
                               {"SPA_VarMaxAcc", variation},
                               {"MULTI", multi}};
        if (timeout != 0)
            analog.insert(analog.end(),
                          {{"SPA_UsaTimeout", true}, {"SPA_TimeoutAggLinea", timeout}});
        if ((flags & 0x80) != 0) {
            analog.emplace_back("SPA_CriterioDatoValido", 1);
            if (pulse != 0)
                analog.emplace_back("SPA_DurMinImpulsoDato", pulse * 50);
        } else {
            analog.emplace_back("SPA_CriterioDatoValido", 0);
        }
        platform::db::insertRow(m_db, "SETPOINTANALOGICO", analog);
        break;
    }
    case PointOrigin::LocalUpDownSetPoint: {
        const int position = f.u16be("CardPosition"), posizione = f.u16be("Posizione");
        const int duration = f.u16be("DurataMaxSetPoint");
        const std::uint32_t alarm = f.u32be("IDSPAL"), execution = f.u32be("IDSPES");
        const int wtts = f.u8("WTT");
        const int id = card(position);
        if (id == 0)
            return false;
        row.emplace_back("TIPOPUNTO", 0);
        const long long command = platform::db::insertRow(m_db, "SETPOINTCOMMAND", row);
        const ColumnValues contact = {{"ID_SCHEDA", id}, {"SEZIONEMISTA", 0}};
        ColumnValues first = contact, second = contact;
        first.emplace_back("POSIZIONE", posizione);
        second.emplace_back("POSIZIONE", posizione + 1);
        const long long c1 = platform::db::insertRow(m_db, "OCCUPAZIONEPOSIZIONEPUNTI", first);
        const long long c2 = platform::db::insertRow(m_db, "OCCUPAZIONEPOSIZIONEPUNTI", second);
        // The single points by their time-tag truth; a missing one leaves the link out.
        const auto singlePoint = [&](std::uint32_t number, bool wtt) {
            const Value spi = m_db.scalar(
                std::string("SELECT ID FROM SINGLEPOINTINFORMATION WHERE INDICESPI = ? AND WTT ") +
                    (wtt ? "<> 0" : "= 0"),
                {static_cast<long long>(number)});
            if (!spi.isNull())
                m_db.execute("UPDATE SINGLEPOINTINFORMATION SET TIPOPUNTO = 0 WHERE ID = ?", {spi});
            return spi;
        };
        const Value alarmId = singlePoint(alarm, (wtts & 1) != 0);
        const Value executionId = singlePoint(execution, (wtts & 2) != 0);
        if (alarmId.isNull() || executionId.isNull()) {
            log.warn("up/down set point " + std::to_string(h.pointNumber) + ": no single point " +
                     std::to_string(alarmId.isNull() ? alarm : execution) +
                     "; its up/down link is not restored");
            break;
        }
        platform::db::insertRow(m_db, "SETPOINTAUMENTADIMINUISCI",
                  {{"INDICESPC", command},
                   {"ID_OCCUPAZIONEC1", c1},
                   {"ID_OCCUPAZIONEC2", c2},
                   {"IdSpAlarm", alarmId},
                   {"IdSpEs", executionId},
                   {"DURATAMAXSETPOINT", duration}});
        break;
    }
    case PointOrigin::Line:
    case PointOrigin::Automation:
        row.emplace_back("TIPOPUNTO", OriginOf(h.origin) == PointOrigin::Line ? 3 : 10);
        platform::db::insertRow(m_db, "SETPOINTCOMMAND", row);
        break;
    default:
        break;
    }
    RestoreTreatment(h.pointNumber, h.word(0));
    return true;
}

} // namespace dbpush
