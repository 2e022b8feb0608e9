#include "dbpush/points/CSinglePoint.h"

#include "dbpush/compiler/AutomationKeys.h"
#include "dbpush/compiler/CardPosition.h"
#include "dbpush/compiler/CompileMaps.h"
#include "dbpush/compiler/FieldCodec.h"
#include "dbpush/compiler/PlantProblems.h"
#include "dbpush/compiler/PointOrigin.h"
#include "dbpush/compiler/PointTreatment.h"
#include "dbpush/points/CDaoStore_DigitaliDiagnostica.h"
#include "dbpush/points/KindSources.h"
#include "dbpush/points/OriginFields.h"
#include "dbpush/points/MonitorCompileContext.h"
#include "dbpush/points/MonitorRestore.h"
#include "dbpush/points/RestoreCards.h"
#include "dbpush/points/RecordDatasets.h"
#include "dbpush/points/RestoreLog.h"
#include "dbpush/points/SinglePointRecord.h"
#include "dbpush/tables/PlantRow.h"
#include "plant/CardKinds.h"
#include "plant/PointKinds.h"
#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Statement.h"

#include <cstdio>
#include <optional>
#include <vector>

namespace dbpush {

namespace {

using platform::db::Value;

constexpr int kTypeCode = 1;

struct SourceDecl
{
    std::string sql;
    image::FieldSet fields;
    image::PointOrigin origin;
    int lineKind;
    bool sets;
    std::string idColumn = "IndiceSPI";
    // Card position one less for the backup halves, whose diagnostics sit on the slot before.
    bool diagnosticShift = false;
};

const char *const kL1 = "A.IndiceSPI, A.WTT, A.Gruppo, A.Descrizione, A.CentroA, A.CentroB, "
                        "A.CentroC, A.EventoCentroC, A.EventoCentroA, A.EventoCentroB, "
                        "A.TrattStampaLocale, A.TrattLogLocale, E.IndiceSubtelaio, E.PostoCarta";
const char *const kL2 =
    "A.SpontA, A.SpontB, A.SpontC, A.DataSet_Id_A, A.DataSet_Id_B, A.DataSet_Id_C";

std::string SqlS1()
{
    return std::string("SELECT ") + kL1 +
           ", D.LINE_Frenn AS LINE_Elkan, B.SLAVE_ADDR, B.ID_LINEA, B.COMM_ADDR, B.POINT_ADDR, "
           "E.idTipoScheda, E.IndiceCella, B.NEGATO, " +
           kL2 +
           " FROM SINGLEPOINTINFORMATION AS A, BRIX_M_SP AS B, PROTOCOLS AS C, "
           "PARMS_BIND_Frenn_ETH AS D, EQUIPAGGIAMENTO AS E WHERE A.ID = B.ID_PT AND "
           "B.ID_LINEA = C.ID AND C.ID = D.ID_PROT AND D.ID_SK = E.Id_scheda";
}

// The Ethernet-line address alarms: the saved query names only line, slave, point and time
// tag, so the point's own columns and its card come from their rows.
std::string SqlFrennAlarms()
{
    return std::string("SELECT ") + kL1 + ", Q.ID_LINEA, Q.SLAVE_ADDR, " + kL2 +
           " FROM QRY_ALL_IND_Frenn AS Q JOIN SINGLEPOINTINFORMATION AS A ON A.INDICESPI = "
           "Q.IndiceSPI LEFT JOIN PARMS_BIND_Frenn_ETH AS D ON D.ID_PROT = Q.ID_LINEA LEFT JOIN "
           "EQUIPAGGIAMENTO AS E ON E.Id_scheda = D.ID_SK";
}

std::string SqlS2()
{
    return std::string("SELECT ") + kL1 +
           ", D.LINE_Elkan, B.SLAVE_ADDR, B.ID_LINEA, B.COMM_ADDR, E.idTipoScheda, "
           "E.IndiceCella, " +
           kL2 +
           " FROM SINGLEPOINTINFORMATION AS A, TI_1_103 AS B, PROTOCOLS AS C, "
           "PARMS_BIND_Elkan AS D, EQUIPAGGIAMENTO AS E WHERE A.ID = B.ID_PT AND "
           "B.ID_LINEA = C.ID AND C.ID = D.ID_PROT AND D.ID_SK = E.Id_scheda";
}

std::string SqlD1(const char *condition)
{
    return std::string(
               "SELECT A.DESCRIZIONE, A.GRUPPO, A.CENTROA, A.CENTROB, A.CENTROC, "
               "A.TRATTLOGLOCALE, A.TRATTSTAMPALOCALE, A.INDICESPI, A.WTT, A.EVENTOCENTROA, "
               "A.EVENTOCENTROB, A.EVENTOCENTROC, A.SPONTA, A.SPONTB, A.SPONTC, B.TIPOGUASTO, "
               "C.INDICECELLA, C.INDICESUBTELAIO, C.POSTOCARTA, A.DataSet_Id_A, A.DataSet_Id_B, "
               "A.DataSet_Id_C FROM SINGLEPOINTINFORMATION AS A, DIGITALEDIAGNOSTICA AS B, "
               "EQUIPAGGIAMENTO AS C WHERE A.ID = B.INDICESPI AND B.ID_SCHEDA = C.ID_SCHEDA AND ") +
           condition;
}

const char *const kA1List =
    "SELECT A.DESCRIZIONE, ZONA, A.CENTROA, A.CENTROB, A.CENTROC, A.TRATTLOGLOCALE, "
    "A.TRATTSTAMPALOCALE, E.INDICESPI, E.WTT, A.CENTROA AS EVENTOCENTROA, A.CENTROB AS "
    "EVENTOCENTROB, A.CENTROC AS EVENTOCENTROC, E.SPONTA, E.SPONTB, E.SPONTC, E.DataSet_Id_A, "
    "E.DataSet_Id_B, E.DataSet_Id_C";

std::string SqlA1()
{
    return std::string(kA1List) +
           " FROM SINGLECOMMAND AS A, TELECOMANDOSINGOLOCONTINUO AS D, "
           "SINGLEPOINTINFORMATION AS E WHERE A.ID = D.INDICESC AND D.INDICESP = E.ID";
}

std::string SqlA2(const char *column)
{
    return std::string(kA1List) +
           " FROM SETPOINTCOMMAND AS A, SETPOINTAUMENTADIMINUISCI AS D, "
           "SINGLEPOINTINFORMATION AS E WHERE A.ID = D.INDICESPC AND D." +
           column + " = E.ID";
}

std::string SqlL(const char *b, const char *pointColumn, const char *lineKey,
                 const char *slaveColumn, const char *d, const char *lineColumn)
{
    return std::string("SELECT ") + kL1 + ", D." + lineColumn + " AS LINE_Elkan, B." + slaveColumn +
           " AS SLAVE_ADDR, D.ID_PROT AS ID_LINEA, E.idTipoScheda, E.IndiceCella, " + kL2 +
           " FROM SINGLEPOINTINFORMATION AS A, " + b + " AS B, PROTOCOLS AS C, " + d +
           " AS D, EQUIPAGGIAMENTO AS E WHERE A.INDICESPI = B." + pointColumn + " AND B." +
           lineKey + " = C.ID AND C.ID = D.ID_PROT AND D.ID_SK = E.Id_scheda";
}

std::vector<SourceDecl> SourceDecls()
{
    const char *const elkan = "PARMS_BIND_Elkan", *const frenn = "PARMS_BIND_Frenn_ETH";
    const char *const parms101 = "[PARMS_101-Elkan]";
    std::vector<SourceDecl> s = {
        {"[QrySPI_TSSemplice]", image::FieldSet::LocalSingle, image::PointOrigin::LocalSingle, 0,
         true},
        {"[QrySPI_TSRCE]", image::FieldSet::SingleEvents, image::PointOrigin::LocalSingleEvents, 0,
         true},
        {"[QUERY_LAN_M_SP]", image::FieldSet::Lan, image::PointOrigin::Lan, 0, false, "IEC_ADDR"},
        {"[QuerySPI_DigitaleCalcolato]", image::FieldSet::Calculated,
         image::PointOrigin::Calculated, 0, true},
        {"[QryM_SP_Elkan]", image::FieldSet::Line, image::PointOrigin::Line, 0, true},
        {"[QUERY_MARLUX_M_SP]", image::FieldSet::LineNoIds, image::PointOrigin::Line, 0, false},
        {"[Qry_ALL_IND_BRIX]", image::FieldSet::Line, image::PointOrigin::Line, 2, true},
        {"[QRY_ALL_IND_VOLPEN]", image::FieldSet::LineNoIds, image::PointOrigin::Line, 1, false},
        {"SELECT * FROM SinglePointInformation WHERE TIPOPUNTO = 11 OR TIPOPUNTO = 12 OR TIPOPUNTO "
         "= 13",
         image::FieldSet::SpontUnblock, image::PointOrigin::Diagnostic, 0, false},
        {"SELECT * FROM QuerySPI_DigDiagnostica WHERE TipoGuasto >= 1000",
         image::FieldSet::LineNoIds, image::PointOrigin::Line, 0, true, "IndiceSPI", true},
        {"SELECT * FROM QRY_LINE_STATUS_101_PSTN UNION SELECT * FROM QRY_LINK_STATUS_101_PSTN",
         image::FieldSet::LineNoIds, image::PointOrigin::Line, 0, false},
        {SqlFrennAlarms(), image::FieldSet::Line, image::PointOrigin::Line, 2, true},
        {SqlS1(), image::FieldSet::Line, image::PointOrigin::Line, 0, true},
        {SqlS2(), image::FieldSet::Line, image::PointOrigin::Line, 0, false},
        {SqlD1("B.TIPOGUASTO < 500"), image::FieldSet::Diagnostic, image::PointOrigin::Diagnostic,
         0, true},
        {"SELECT * FROM SINGLEPOINTINFORMATION WHERE TIPOPUNTO = 10 OR TIPOPUNTO = 20",
         image::FieldSet::None, image::PointOrigin::Automation, 0, true},
        {SqlA1(), image::FieldSet::None, image::PointOrigin::Automation, 0, true},
        {SqlA2("IDSPALARM"), image::FieldSet::None, image::PointOrigin::Automation, 0, true},
        {SqlA2("IDSPES"), image::FieldSet::None, image::PointOrigin::Automation, 0, true},
        {SqlD1("B.TIPOGUASTO > 500 AND B.TIPOGUASTO < 1000"), image::FieldSet::None,
         image::PointOrigin::Automation, 0, true},
    };
    const struct
    {
        const char *b, *pointColumn, *lineKey, *slaveColumn, *d, *lineColumn;
    } lines[] = {
        {parms101, "TS_LINE_STATUS_PSTN", "ID_PROT", "LINK_ADDR", elkan, "LINE_Elkan"},
        {"FRONTEND_101_PSTN", "ID_TS_CALL_ALARM", "LINE_ID", "LINK_ADDR", elkan, "LINE_Elkan"},
        {parms101, "TS_LINE_STATUS_PSTN", "ID_PROT", "LINK_ADDR", frenn, "LINE_Frenn"},
        {parms101, "TS_LINK_STATUS_PSTN", "ID_PROT", "LINK_ADDR", elkan, "LINE_Elkan"},
        {parms101, "TS_LINK_STATUS_PSTN", "ID_PROT", "LINK_ADDR", frenn, "LINE_Frenn"},
        {"FRONTEND_101_MST", "ID_TS_SCAN_STATE", "LINE_ID", "LINK_ADDR", elkan, "LINE_Elkan"},
        {"FRONTEND_101_MST", "ID_TS_SCAN_STATE", "LINE_ID", "LINK_ADDR", frenn, "LINE_Frenn"},
        {"FRONTEND_101_MST", "ID_TS_TEST", "LINE_ID", "LINK_ADDR", elkan, "LINE_Elkan"},
        {"FRONTEND_101_MST", "ID_TS_TEST", "LINE_ID", "LINK_ADDR", frenn, "LINE_Frenn"},
        {"FRONTEND_104_MST", "ID_TS_SCAN_STATE", "LINE_ID", "SLAVE_INDX", frenn, "LINE_Frenn"},
        {"FRONTEND_104_MST", "ID_TS_TEST", "LINE_ID", "SLAVE_INDX", frenn, "LINE_Frenn"},
    };
    for (const auto &l : lines)
        s.push_back({SqlL(l.b, l.pointColumn, l.lineKey, l.slaveColumn, l.d, l.lineColumn),
                     image::FieldSet::Line, image::PointOrigin::Line, 0, true});
    return s;
}

int CardPositionOf(const PlantRow &row)
{
    return SlotPosition(row.integer("IndiceSubtelaio"), row.integer("PostoCarta"));
}

// Whether each arming, in ID order, is enabled for GOOSE.
std::vector<bool> ArmingGoose(platform::db::Connection &db)
{
    std::vector<bool> goose;
    platform::db::Statement st = db.prepare("SELECT ABIL_GOOSE FROM ARMAMENTI ORDER BY ID");
    while (st.step())
        goose.push_back(st.column(0).toBool());
    return goose;
}

// "GGIO<k>$ST$Ind1$stVal" for a point whose automation index names an arming with GOOSE.
std::string GooseReference(int automIndx, const std::vector<bool> &armingGoose)
{
    if (automIndx <= 200000 || automIndx > 200064)
        return {};
    const std::size_t k = static_cast<std::size_t>(automIndx - 200001);
    if (k >= armingGoose.size() || !armingGoose[k])
        return {};
    char text[40];
    std::snprintf(text, sizeof text, "GGIO%zu$ST$Ind1$stVal", k + 1);
    return text;
}

void Encode(MonitorCompileContext &ctx, const SourceDecl &decl, const PlantRow &row,
            KeyedPointRecord &entry, std::optional<std::vector<bool>> &armingGoose)
{
    SinglePointRecord rec;
    PointRecordHead &h = rec.head;
    const bool wtt = entry.wtt != 0;
    const image::OriginFieldSet &set = image::OriginFieldsOf(kTypeCode, decl.fields);
    image::PointOrigin origin = decl.origin;
    if (decl.fields == image::FieldSet::LocalSingle)
        origin = set.origin(wtt);
    h.pointNumber = entry.pointNumber;
    h.group = decl.fields == image::FieldSet::None ? 0 : GroupByte(row.integer("Gruppo"));
    h.cell = 1;
    h.description = row.text("Descrizione");
    h.origin = image::OriginCode(origin);
    entry.origin =
        image::OriginCode(decl.fields == image::FieldSet::LocalSingle ? set.origin(false) : origin);

    OriginValues f = OriginValues::FromRow(set, row);
    bool treatment = true;
    switch (decl.fields) {
    case image::FieldSet::LocalSingle:
        if (row.flag("TSS_SoppOsc")) {
            f.FromColumn("TSS_DurStStabile", row);
            f.FromColumn("TSS_NumVariazioni", row);
        }
        break;
    case image::FieldSet::SingleEvents: {
        for (const char *name : {"Posizione", "TSS_StatoRiposo", "TSS_FiltroAntiR", "TSS_TransSupp"})
            f.FromColumn(name, row);
        const bool open = row.flag("TriggerOpen"), close = row.flag("TriggerClose");
        rec.rceFlags =
            static_cast<std::uint8_t>((open || close ? 0x02 : 0) | (close ? 0x04 : 0) |
                                      (open ? 0x08 : 0) | (row.flag("Prio") ? 0x10 : 0x20));
        break;
    }
    case image::FieldSet::Calculated:
        f.set("AutomationNumber", ctx.automation.AddWithNextKey(entry.pointId, ctx.problems,
                                                                "SINGLEPOINTINFORMATION"));
        break;
    case image::FieldSet::Line:
    case image::FieldSet::LineNoIds: {
        if (decl.diagnosticShift) {
            if (plant::IsBackupHalf(row.integer("idTipoScheda")))
                f.set("CardPosition", f["CardPosition"] - 1);
        }
        f.set("LineKind", decl.lineKind);
        break;
    }
    case image::FieldSet::SpontUnblock: {
        const int type = row.integer("TipoPunto");
        f.set("CardPosition", type == 11 ? 220 : type == 12 ? 221 : 222);
        f.set("FaultCode", 11);
        break;
    }
    case image::FieldSet::Diagnostic: {
        const auto [code, position] =
            CSinglePoint::FaultOf(row.integer("TIPOGUASTO") & 0xFF, CardPositionOf(row));
        f.set("CardPosition", position);
        f.set("FaultCode", code);
        treatment = code != 32;
        break;
    }
    case image::FieldSet::None:
        if (!armingGoose)
            armingGoose = ArmingGoose(ctx.db);
        rec.gooseReference =
            GooseReference(ctx.treatment().automIndexTowardsA(entry.pointId), *armingGoose);
        break;
    default:
        break;
    }
    h.specific = SpecificBytes(f.bytes());
    if (treatment) {
        h.treatment = decl.fields == image::FieldSet::SingleEvents
                          ? ctx.treatment().singlePointEvents(entry.pointId)
                          : ctx.treatment().centre(entry.pointId, kTypeCode);
        FillDatasets(ctx, entry.pointId, rec);
    }
    rec.equations = ctx.equations ? ctx.equations(entry.pointNumber) : NoEquations();
    entry.record = rec.bytes();
}

} // namespace

CSinglePoint::CSinglePoint(platform::db::Connection &db)
    : MonitorPointCompiler(db, 1, SinglePointRecord::kSize)
{}

std::vector<PointSource> CSinglePoint::Sources(MonitorCompileContext &ctx)
{
    m_armingGoose.reset();
    return KindSources(
        ctx, SourceDecls(),
        [this](MonitorCompileContext &c, const SourceDecl &decl, const PlantRow &row,
               KeyedPointRecord &entry) { Encode(c, decl, row, entry, m_armingGoose); });
}

std::set<std::uint32_t> *CSinglePoint::EndingSet(MonitorCompileContext &ctx, bool wtt)
{
    return ctx.ending.of(m_kind.codeOf(wtt));
}

std::pair<int, int> CSinglePoint::FaultOf(int t, int card)
{
    if (t >= 0 && t <= 4)
        return {t, card};
    if (t == 5 || t == 6 || t == 7 || t == 9 || t == 10)
        return {t, 218};
    if (t == 11 || t == 12)
        return {t - 6, 219};
    if (t == 13)
        return {31, 218};
    if (t == 14 || t == 15)
        return {t - 2, 218};
    if (t >= 100 && t <= 108)
        return {14 + (t - 100) / 3, 220 + (t - 100) % 3};
    if (t == 109 || t == 110)
        return {17, 218 + (t - 109)};
    if (t >= 112 && t <= 120)
        return {t - 94, 218};
    if (t == 121 || t == 122)
        return {t - 92, 218};
    if (t == 123)
        return {33, 218};
    if (t == 124)
        return {8, 218};
    if (t == 125)
        return {32, 218};
    if (t >= 126 && t <= 140)
        return {14 + (t - 126) % 3, 224 + (t - 126) / 3};
    return {0, card};
}

int CSinglePoint::FaultTypeOf(int code, int position)
{
    if (code >= 0 && code <= 4)
        return code;
    for (int t = 5; t <= 140; ++t)
        if (FaultOf(t, -1) == std::pair<int, int>{code, position})
            return t;
    return -1;
}

namespace {

// The TIPOPUNTO the editors of a source write for a single point, so that the hub's and the
// rack editor's clean-up treat a rebuilt point as one made in its editor.
int EditorKindOf(plant::Source source)
{
    return plant::FindPointKind(plant::code::SinglePoint)->tipoPuntoOf(source);
}

} // namespace

bool CSinglePoint::RestoreRecord(std::span<const std::uint8_t> bytes, bool wtt, RestoreLog &log)
{
    const SinglePointRecord rec = SinglePointRecord::read(bytes);
    const PointRecordHead &h = rec.head;
    const OriginValues f =
        OriginValues::Read(image::ReadSetOf(kTypeCode, image::OriginOf(h.origin)), h.specific);
    const std::string what = "single point " + std::to_string(h.pointNumber);
    const auto number = static_cast<long long>(h.pointNumber);

    ColumnValues point = PointRowColumns("INDICESPI", h, wtt, &rec.datasetId);
    const auto withKind = [&point](int tipoPunto) {
        ColumnValues c = point;
        c.emplace_back("TIPOPUNTO", tipoPunto);
        return c;
    };

    bool placed = true;
    switch (image::OriginOf(h.origin)) {
    case image::PointOrigin::LocalSingle:
    case image::PointOrigin::LocalSingleWtt: {
        const int card = CardOfPoint(cards(), h.cell, int(f["CardPosition"]), log, what);
        ColumnValues c = withKind(0);
        c[1].second = image::OriginOf(h.origin) == image::PointOrigin::LocalSingleWtt;
        c.emplace_back("ID_scheda", card);
        f.AddColumns(c);
        if (f["TSS_DurStStabile"] != 0 && f["TSS_NumVariazioni"] != 0)
            c.insert(c.end(), {{"TSS_SoppOsc", true},
                               f.column("TSS_DurStStabile"),
                               f.column("TSS_NumVariazioni")});
        if (cards().isMixedSection(card))
            c.emplace_back("SezioneMista", 1);
        platform::db::insertRow(m_db, "QueryTS_Semplice", c);
        break;
    }
    case image::PointOrigin::Line: {
        const long long lineKind = f["LineKind"];
        platform::db::insertRow(m_db, "SINGLEPOINTINFORMATION",
                  lineKind == 0   ? withKind(3)
                  : lineKind == 2 ? withKind(7)
                                  : point);
        break;
    }
    case image::PointOrigin::Lan: {
        const long long id = platform::db::insertRow(m_db, "SINGLEPOINTINFORMATION",
                                                     withKind(EditorKindOf(plant::Source::Lan)));
        RestoreLanLink(m_db, "LAN_M_SP", id, h.specific, wtt);
        break;
    }
    case image::PointOrigin::Diagnostic: {
        const int position = int(f["CardPosition"]);
        const int code = int(f["FaultCode"]);
        if (code == 11) {
            static const std::map<int, int> kinds = {{220, 11}, {221, 12}, {222, 13}, {224, 14},
                                                     {225, 15}, {226, 16}, {227, 17}, {228, 18}};
            const auto it = kinds.find(position);
            platform::db::insertRow(m_db, "SINGLEPOINTINFORMATION",
                      it == kinds.end() ? point : withKind(it->second));
            break;
        }
        const int faultType = FaultTypeOf(code, position);
        const int card = code <= 4 ? cards().cardAt(h.cell, position)
                                   : cards().cardAt(1, SlotPosition(0, 7));
        if (faultType < 0 || card == 0) {
            log.skip(what + ": no diagnostic card or fault type for fault code " +
                     std::to_string(code) + " at position " + std::to_string(position));
            placed = false;
            break;
        }
        const long long id = platform::db::insertRow(m_db, "SINGLEPOINTINFORMATION",
                                                     withKind(EditorKindOf(plant::Source::Card)));
        platform::db::insertRow(m_db, "DIGITALEDIAGNOSTICA",
                  {{"INDICESPI", id}, {"ID_SCHEDA", card}, {"TIPOGUASTO", faultType}});
        // The card's parameter row (the CPU's included) keeps the fault as reported.
        CDaoStore_DigitaliDiagnostica::MarkFaultColumn(m_db, card, cards().typeOf(card),
                                                       faultType, position, h.word(0));
        break;
    }
    case image::PointOrigin::Calculated: {
        const auto key = static_cast<std::uint16_t>(f["AutomationNumber"]);
        ColumnValues c = {{"IndiceSPI", number},
                          {"WTT", wtt},
                          {"Descrizione", h.description},
                          {"IndiceCella", h.cell},
                          {"TipoPunto", 2}};
        // The calculated-point table finds the calculation by its own index.
        if (!m_nextDigCalc)
            m_nextDigCalc = m_db.scalar("SELECT COALESCE(MAX(IndiceDigCalc), 0) + 1 FROM "
                                        "DigitaleCalcolato")
                                .toInt();
        c.emplace_back("IndiceDigCalc", (*m_nextDigCalc)++);
        if (h.group >= 1 && h.group <= 16)
            c.emplace_back("Gruppo", h.group);
        for (const auto &col : point)
            if (col.first.rfind("Centro", 0) == 0 || col.first.rfind("Evento", 0) == 0 ||
                col.first.rfind("Tratt", 0) == 0 || col.first.rfind("DataSet", 0) == 0)
                c.push_back(col);
        platform::db::insertRow(m_db, "QueryDigitaleCalcolato", c);
        if (m_automation)
            m_automation->AddPair(key, static_cast<std::int32_t>(h.pointNumber));
        break;
    }
    case image::PointOrigin::Automation: {
        const auto fault = m_automationFaults ? m_automationFaults->find(h.pointNumber)
                                              : std::map<std::uint32_t, int>::const_iterator{};
        if (m_automationFaults && fault != m_automationFaults->end()) {
            const int card = cards().firstOfType(1);
            if (card == 0) {
                log.skip(what + ": no CPU card for its automation diagnostic");
                placed = false;
                break;
            }
            const long long id = platform::db::insertRow(
                m_db, "SINGLEPOINTINFORMATION", withKind(EditorKindOf(plant::Source::Card)));
            platform::db::insertRow(m_db, "DIGITALEDIAGNOSTICA",
                      {{"INDICESPI", id}, {"ID_SCHEDA", card}, {"TIPOGUASTO", fault->second}});
        } else {
            platform::db::insertRow(m_db, "SINGLEPOINTINFORMATION", withKind(10));
        }
        break;
    }
    case image::PointOrigin::LocalSingleEvents: {
        const int card = CardOfPoint(cards(), h.cell, int(f["CardPosition"]), log, what);
        // A local point, as its editor writes it: the clean-up and the search know it by 0.
        const long long id = platform::db::insertRow(m_db, "SINGLEPOINTINFORMATION", withKind(0));
        ColumnValues occupation = {{"ID_SCHEDA", card}, {"POSIZIONE", f["Posizione"]}};
        if (cards().isMixedSection(card))
            occupation.emplace_back("SEZIONEMISTA", 1);
        const long long occ = platform::db::insertRow(m_db, "OCCUPAZIONEPOSIZIONEPUNTI", occupation);
        const std::uint32_t w1 = h.word(1);
        const auto bit = [](std::uint32_t w, std::uint32_t m) { return Value((w & m) != 0); };
        platform::db::insertRow(m_db, "TS_RCE",
                  {{"INDICESPI", id},
                   {"Id_Occupazione", occ},
                   {"CENTROAOPEN", bit(w1, 0x08)},
                   {"CENTROBOPEN", bit(w1, 0x04)},
                   {"CENTROCOPEN", bit(w1, 0x01)},
                   {"EVENTOCENTROAOPEN", bit(w1, 0x20)},
                   {"EVENTOCENTROBOPEN", bit(w1, 0x10)},
                   {"EVENTOCENTROCOPEN", bit(w1, 0x02)},
                   {"TrattStampaLocaleOpen", bit(w1, 0x80)},
                   {"TrattLogLocaleOpen", bit(w1, 0x40)},
                   {"TriggerClose", bit(rec.rceFlags, 0x04)},
                   {"TriggerOpen", bit(rec.rceFlags, 0x08)},
                   {"Prio", bit(rec.rceFlags, 0x10)},
                   f.column("TSS_TransSupp"),
                   f.column("TSS_FiltroAntiR"),
                   f.column("TSS_StatoRiposo")});
        break;
    }
    default:
        break;
    }
    if (placed) {
        RestoreCentreTreatment(m_db, h, m_kind.table, m_kind.keyColumn,
                               image::OriginOf(h.origin) == image::PointOrigin::LocalSingleEvents,
                               &rec.datasetId);
    }
    return placed;
}

} // namespace dbpush
