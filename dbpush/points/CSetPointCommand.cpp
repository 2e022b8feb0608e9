#include "dbpush/points/CSetPointCommand.h"

#include "dbpush/compiler/CardPosition.h"
#include "dbpush/compiler/CompileMaps.h"
#include "dbpush/compiler/PlantProblems.h"
#include "dbpush/compiler/PointOrigin.h"
#include "dbpush/compiler/PointTreatment.h"
#include "dbpush/points/CommandFrame.h"
#include "dbpush/points/CommandRestore.h"
#include "dbpush/points/OriginFields.h"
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

using platform::db::Value;

constexpr int kTypeCode = 16;

struct SourceDecl
{
    std::string sql;
    image::FieldSet fields;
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
        {"[QuerySPC_SPDigitale]", image::FieldSet::DigitalSetPoint},
        {analogSql(false), image::FieldSet::AnalogSetPoint},
        {analogSql(true), image::FieldSet::MultiAnalogSetPoint},
        {"[Qry_Elkan_C_SE]", image::FieldSet::Line},
        {"[QUERY_MARLUX_C_SE]", image::FieldSet::LineNoIds},
        {"SELECT * FROM SetPointCommand WHERE TIPOPUNTO=10 OR TIPOPUNTO=20", image::FieldSet::None},
        {upDownSql(), image::FieldSet::UpDownSetPoint},
        {boardLineSql(), image::FieldSet::Line},
    };
}

std::uint8_t low8(std::int32_t v)
{
    return static_cast<std::uint8_t>(v & 0xFF);
}

// Timeout, flags and pulse of an analog or digital set point (criterion and variation are
// columns of the table).
void SetValidation(OriginValues &f, const PlantRow &row, const char *prefix)
{
    const std::string p = prefix;
    const std::uint8_t criterion = low8(row.integer(p + "_CriterioConvalida"));
    const bool dataValid = row.integer(p + "_CriterioDatoValido") == 1;
    if (row.integer(p + "_UsaTimeout") != 0)
        f.FromColumn(p + "_TimeoutAggLinea", row);
    f.set("Flags", (dataValid ? 0x80 : 0) | (criterion != 0 ? 0x20 : 0));
    if (dataValid)
        f.FromColumn(p + "_DurMinImpulsoDato", row);
}

void Encode(CommandCompileContext &ctx, image::FieldSet fields, const PlantRow &row,
            CommandEntry &entry)
{
    SetPointRecord rec;
    CommandRecordHead &h = rec.head;
    h.pointNumber = entry.pointNumber;
    h.description = row.text("Descrizione");
    h.treatment = ctx.m.treatment().command(entry.pointId, kTypeCode);
    rec.zone = ZoneField(ctx, row.integer("Zona"), entry.pointId);
    const image::OriginFieldSet &set = image::OriginFieldsOf(kTypeCode, fields);
    OriginValues f = OriginValues::FromRow(set, row);
    h.origin = image::OriginCode(set.origin(false));
    switch (fields) {
    case image::FieldSet::DigitalSetPoint: {
        const int tipo = row.integer("SPD_Tipo");
        f.set("Digits", tipo == 0   ? low8(row.integer("NumCifreBCD"))
                        : tipo == 2 ? low8(row.integer("NumBitBINARIO"))
                                    : 0);
        SetValidation(f, row, "SPD");
        break;
    }
    case image::FieldSet::AnalogSetPoint:
    case image::FieldSet::MultiAnalogSetPoint:
        f.FromColumn("Posizione", row);
        f.set("Range", RangeCode(row.integer("Range")));
        SetValidation(f, row, "SPA");
        break;
    case image::FieldSet::UpDownSetPoint:
        f.FromColumn("Posizione", row);
        f.FromColumn("DurataMaxSetPoint", row);
        f.set("IDSPAL", ctx.m.maps.pointNumberOf(row.integer("IDSPAL")));
        f.set("IDSPES", ctx.m.maps.pointNumberOf(row.integer("IDSPES")));
        f.set("WTT", (row.flag("WTTAL") ? 1 : 0) | (row.flag("WTTES") ? 2 : 0));
        break;
    default:
        break;
    }
    h.specific = f.bytes();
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
    const OriginValues f =
        OriginValues::Read(image::ReadSetOf(kTypeCode, image::OriginOf(h.origin)), h.specific);
    const ScaledLimits limits = GetScaledLimits(rec, scaled);
    ColumnValues row = CommandRowColumns("IndiceSPC", h);
    row.insert(row.end(), {{"Zona", FindZoneSlot(links, rec.zone)},
                           {"Modalita", ModalitaFromBits(rec.modalita)},
                           {"IEC_Type", limits.iecType},
                           {"FondoScalaSupUnitTecno", limits.upper},
                           {"FondoScalaInfUnitTecno", limits.lower}});
    const auto card = [&](int position) {
        return CommandCard(cards(), h, position, log, "set point");
    };
    switch (image::OriginOf(h.origin)) {
    case image::PointOrigin::LocalDigitalSetPoint: {
        const int posizione = int(f["Posizione"]);
        const int tipo = int(f["SPD_Tipo"]), digits = int(f["Digits"]);
        const int id = card(int(f["CardPosition"]));
        // The digital set point editor's kind.
        row.insert(row.end(), {{"TipoPunto", 1},
                               {"ID_scheda", id},
                               {"SPD_UsaTimeout", f["SPD_TimeoutAggLinea"] != 0},
                               f.column("SPD_TimeoutAggLinea"),
                               {"SPD_CriterioDatoValido", (f["Flags"] & 0x80) != 0 ? 1 : 0},
                               f.column("SPD_DurMinImpulsoDato")});
        f.AddColumns(row);
        if (tipo == 0)
            row.emplace_back("NumCifreBCD", digits);
        else if (tipo == 2)
            row.emplace_back("NumBitBINARIO", digits);
        const auto written = platform::db::insertRowWritten(m_db, "QuerySP_Digitale", row);
        // The saved query shows the command only with its digital row and a position row on a
        // card of the plant.
        if (id != 0 && written.rowidIn("SETPOINTDIGITALE") != 0 &&
            written.rowidIn("OCCUPAZIONEPOSIZIONEPUNTI") != 0)
            BookCardPosition(m_db, "IndiceSPD", written.rowidIn("SETPOINTCOMMAND"), id, posizione);
        break;
    }
    case image::PointOrigin::LocalAnalogSetPoint:
    case image::PointOrigin::MultiAnalogSetPoint: {
        const bool multi = image::OriginOf(h.origin) == image::PointOrigin::MultiAnalogSetPoint;
        const int posizione = int(multi ? 0x8000 + f["Posizione"] : f["Posizione"]);
        const int range = RangeOfCode(static_cast<std::uint16_t>(f["Range"]));
        const int timeout = int(f["SPA_TimeoutAggLinea"]), flags = int(f["Flags"]);
        const int pulse = int(f["SPA_DurMinImpulsoDato"]);
        const int id = card(int(f["CardPosition"]));
        // The analog set point editors' kind, the multiple one's too: the clean-up and the
        // search know the point by it.
        row.emplace_back("TIPOPUNTO", 1);
        const long long command = platform::db::insertRow(m_db, "SETPOINTCOMMAND", row);
        const long long occupation =
            platform::db::insertRow(m_db, "OCCUPAZIONEPOSIZIONEPUNTI",
                      {{"ID_SCHEDA", id}, {"SEZIONEMISTA", 0}, {"POSIZIONE", posizione}});
        ColumnValues analog = {{"INDICESPC", command},
                               {"ID_OCCUPAZIONE", occupation},
                               {"Range", range},
                               {"MULTI", multi}};
        f.AddColumns(analog);
        if (timeout != 0)
            analog.insert(analog.end(),
                          {{"SPA_UsaTimeout", true}, f.column("SPA_TimeoutAggLinea")});
        if ((flags & 0x80) != 0) {
            analog.emplace_back("SPA_CriterioDatoValido", 1);
            if (pulse != 0)
                analog.push_back(f.column("SPA_DurMinImpulsoDato"));
        } else {
            analog.emplace_back("SPA_CriterioDatoValido", 0);
        }
        platform::db::insertRow(m_db, "SETPOINTANALOGICO", analog);
        break;
    }
    case image::PointOrigin::LocalUpDownSetPoint: {
        const int posizione = int(f["Posizione"]);
        const int duration = int(f["DurataMaxSetPoint"]);
        const auto alarm = static_cast<std::uint32_t>(f["IDSPAL"]);
        const auto execution = static_cast<std::uint32_t>(f["IDSPES"]);
        const int wtts = int(f["WTT"]);
        const int id = card(int(f["CardPosition"]));
        row.emplace_back("TIPOPUNTO", 0);
        const long long command = platform::db::insertRow(m_db, "SETPOINTCOMMAND", row);
        const ColumnValues contact = {{"ID_SCHEDA", id}, {"SEZIONEMISTA", 0}};
        ColumnValues first = contact, second = contact;
        first.emplace_back("POSIZIONE", posizione);
        second.emplace_back("POSIZIONE", posizione + 1);
        const long long c1 = platform::db::insertRow(m_db, "OCCUPAZIONEPOSIZIONEPUNTI", first);
        const long long c2 = platform::db::insertRow(m_db, "OCCUPAZIONEPOSIZIONEPUNTI", second);
        // The single points by their time-tag truth; without one the plant lacks the link.
        const auto singlePoint = [&](std::uint32_t number, bool wtt) {
            const long long spi = m_singlePoints.idOf(number, wtt);
            if (spi != 0)
                m_db.execute("UPDATE SINGLEPOINTINFORMATION SET TIPOPUNTO = 0 WHERE ID = ?", {spi});
            return spi;
        };
        const long long alarmId = singlePoint(alarm, (wtts & 1) != 0);
        const long long executionId = singlePoint(execution, (wtts & 2) != 0);
        if (alarmId == 0 || executionId == 0) {
            log.skip("up/down set point " + std::to_string(h.pointNumber) + ": no single point " +
                     std::to_string(alarmId == 0 ? alarm : execution) +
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
    case image::PointOrigin::Line:
    case image::PointOrigin::Automation:
        row.emplace_back("TIPOPUNTO",
                         image::OriginOf(h.origin) == image::PointOrigin::Line ? 3 : 10);
        platform::db::insertRow(m_db, "SETPOINTCOMMAND", row);
        break;
    default:
        break;
    }
    RestoreTreatment(h.pointNumber, h.word(0));
    return true;
}

} // namespace dbpush
