#include "dbpush/points/CSingleCommand.h"

#include "dbpush/compiler/AutomationKeys.h"
#include "dbpush/compiler/CardPosition.h"
#include "dbpush/compiler/CompileMaps.h"
#include "dbpush/compiler/PointOrigin.h"
#include "dbpush/compiler/PointTreatment.h"
#include "dbpush/points/CommandFrame.h"
#include "dbpush/points/CommandRestore.h"
#include "dbpush/points/CommandSources.h"
#include "dbpush/points/OriginFields.h"
#include "dbpush/points/RestoreCards.h"
#include "dbpush/points/RestoreLog.h"
#include "dbpush/points/SingleCommandRecord.h"
#include "dbpush/tables/PlantRow.h"
#include "plant/PointKinds.h"
#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"

namespace dbpush {
namespace {

using platform::db::Value;

constexpr int kTypeCode = 13;

struct SourceDecl
{
    std::string sql;
    image::FieldSet fields;
    std::string idColumn = "IndiceSC";
    int contacts = 0; // the contacts' byte: 0 one contact, 1 two
};

const std::string kHead1 = "SELECT A.INDICESC, A.Descrizione, A.TipoPunto, A.CentroA, ";
const std::string kHead2 =
    "A.CentroB, A.CentroC, A.TrattStampaLocale, A.TrattLogLocale, A.Zona, A.WTT, A.Modalita, ";

// The feedback point's columns carry names of their own: the statement reads two WTT columns.
std::string continuousSql()
{
    return TabJoined({"SELECT A.INDICESC, A.AutomationIndex, A.ASDUTYPE, ",
                      "A.TRATTAMENTO, A.TRIGGER, A.DESCRIZIONE, A.ZONA, A.CENTROA, A.WTT, "
                      "A.Modalita, ",
                      "A.CENTROB, A.CENTROC, A.TRATTLOGLOCALE, A.TRATTSTAMPALOCALE, "
                      "C.IndiceSubtelaio, ",
                      "C.PostoCarta, B.Posizione, E.INDICESPI AS FEEDBACK_SPI, E.WTT AS "
                      "FEEDBACK_WTT ",
                      "FROM SINGLECOMMAND AS A,OCCUPAZIONEPOSIZIONEPUNTI AS B,",
                      "EQUIPAGGIAMENTO AS C,TELECOMANDOSINGOLOCONTINUO AS D, "
                      "SINGLEPOINTINFORMATION AS E WHERE ",
                      "A.ID = D.INDICESC AND D.ID_OCCUPAZIONE = B.ID_OCCUPAZIONE AND ",
                      "B.ID_SCHEDA = C.ID_SCHEDA AND ", "D.INDICESP = E.ID"});
}

std::string brixSql()
{
    return TabJoined({kHead1, kHead2,
                      "E.IndiceSubtelaio, E.PostoCarta, E.IndiceCella, E.idTipoScheda, "
                      "D.LINE_Frenn AS LINE_Elkan, ",
                      "B.SLAVE_ADDR, B.ID_LINEA, B.COMM_ADDR, B.POINT_ADDR ",
                      "FROM SINGLECOMMAND AS A, BRIX_C_SC AS B, PROTOCOLS AS C, ",
                      "PARMS_BIND_Frenn_ETH AS D, EQUIPAGGIAMENTO AS E ", "WHERE ",
                      "A.ID = B.ID_PT AND B.ID_LINEA = C.ID AND C.ID = D.ID_PROT AND D.ID_SK = "
                      "E.Id_scheda"});
}

std::string faultRecorderSql()
{
    return TabJoined({kHead1, kHead2,
                      "E.IndiceSubtelaio, E.PostoCarta, E.IndiceCella, E.idTipoScheda, 0 AS "
                      "SLAVE_ADDR, 0 AS ID_LINEA ",
                      "FROM SINGLECOMMAND AS A, ParametriScheda_GruppoFR AS B, EQUIPAGGIAMENTO "
                      "AS E ",
                      "WHERE ", "A.ID = B.ID_TC_ACTIVATION AND B.ID_SCHEDA = E.Id_scheda"});
}

std::string cardSql(const char *group, const char *command)
{
    return TabJoined(
        {kHead1, kHead2,
         "C.IndiceSubtelaio, C.PostoCarta, C.IndiceCella, C.idTipoScheda, 0 AS "
         "SLAVE_ADDR, 0 AS ID_LINEA  ",
         std::string("FROM SINGLECOMMAND AS A, ") + group + " AS B, EQUIPAGGIAMENTO AS C ",
         std::string("WHERE A.ID = B.") + command + " AND B.ID_SCHEDA = C.ID_SCHEDA "});
}

std::string frontEndSql(const char *table, const char *command, bool elkan)
{
    return TabJoined(
        {kHead1, kHead2,
         std::string("E.IndiceSubtelaio, E.PostoCarta, E.IndiceCella, E.idTipoScheda, ") +
             (elkan ? "D.LINE_Elkan" : "D.LINE_Frenn") +
             " AS LINE_Elkan, 0 AS SLAVE_ADDR, 0 AS ID_LINEA ",
         std::string("FROM SINGLECOMMAND AS A, ") + table + " AS B, PROTOCOLS AS C, ",
         elkan ? "PARMS_BIND_Elkan AS D, EQUIPAGGIAMENTO AS E "
               : "PARMS_BIND_Frenn_ETH AS D, EQUIPAGGIAMENTO AS E ",
         "WHERE ",
         std::string("A.INDICESC = B.") + command +
             " AND B.LINE_ID = C.ID AND C.ID = D.ID_PROT AND D.ID_SK = E.Id_scheda"});
}

std::vector<SourceDecl> SourceDecls()
{
    std::vector<SourceDecl> decls = {
        {"[QuerySC_TCS1contatto]", image::FieldSet::Contacts},
        {"[QuerySC_TCS2contatti]", image::FieldSet::Contacts, "IndiceSC", 1},
        {"[QuerySC_TCAttivazioneSequenza]", image::FieldSet::Sequence},
        {"[QRY_Elkan_C_SC]", image::FieldSet::Line},
        {"[QUERY_MARLUX_C_SC]", image::FieldSet::LineNoIds},
        {"SELECT * FROM SingleCommand WHERE TIPOPUNTO=10 OR TIPOPUNTO=20", image::FieldSet::None},
        {"[QRY_TC_CALL_101_PSTN]", image::FieldSet::LineNoIds},
        {continuousSql(), image::FieldSet::Continuous, "INDICESC"},
        {brixSql(), image::FieldSet::Line},
        {faultRecorderSql(), image::FieldSet::Line},
        {cardSql("PARAMETRISCHEDA_GRUPPOFrennETH", "ID_TC_SCAN"), image::FieldSet::Line},
        {cardSql("PARAMETRISCHEDA_GRUPPOFrennETH", "ID_TC_SW"), image::FieldSet::Line},
        {cardSql("PARAMETRISCHEDA_GRUPPOElkanC", "ID_TC_SCAN"), image::FieldSet::Line},
        {cardSql("PARAMETRISCHEDA_GRUPPOElkanC", "ID_TC_SW"), image::FieldSet::Line},
    };
    struct FrontEnd
    {
        const char *table, *command;
        bool elkan;
    };
    const FrontEnd frontEnds[] = {
        {"FRONTEND_101_PSTN", "ID_TC_CALL", true},
        {"FRONTEND_101_PSTN", "ID_TC_CALL", false},
        {"FRONTEND_101_MST", "ID_TC_START_SCAN", true},
        {"FRONTEND_101_MST", "ID_TC_START_SCAN", false},
        {"FRONTEND_101_MST", "ID_TC_STOP_SCAN", true},
        {"FRONTEND_101_MST", "ID_TC_STOP_SCAN", false},
        {"FRONTEND_101_MST", "ID_TC_GEN_INT", true},
        {"FRONTEND_101_MST", "ID_TC_GEN_INT", false},
        {"FRONTEND_101_MST", "ID_TC_CLOCK_SYNC", true},
        {"FRONTEND_101_MST", "ID_TC_CLOCK_SYNC", false},
        {"FRONTEND_101_MST", "ID_TC_TEST", true},
        {"FRONTEND_101_MST", "ID_TC_TEST", false},
        {"FRONTEND_104_MST", "ID_TC_START_SCAN", false},
        {"FRONTEND_104_MST", "ID_TC_STOP_SCAN", false},
        {"FRONTEND_104_MST", "ID_TC_GEN_INT", false},
        {"FRONTEND_104_MST", "ID_TC_CLOCK_SYNC", false},
        {"FRONTEND_104_MST", "ID_TC_TEST", false},
    };
    for (const FrontEnd &f : frontEnds)
        decls.push_back({frontEndSql(f.table, f.command, f.elkan), image::FieldSet::Line});
    return decls;
}

EndingColumns endingColumnsOf(const PlantRow &row)
{
    return {row.integer("AutomationIndex"), row.integer("AsduType"), row.integer("Trattamento"),
            row.integer("Trigger")};
}

// The zone command whose ID_TC is this command: the highest zone that names it.
const std::uint32_t *zoneOfCommand(CommandCompileContext &ctx, std::uint32_t pointNumber,
                                   std::int32_t &zona)
{
    ctx.load();
    const std::uint32_t *found = nullptr;
    for (const auto &[key, point] : ctx.state.zoneCommandMap)
        if (point == pointNumber) {
            zona = key;
            found = &point;
        }
    return found;
}

template <class Map> typename Map::mapped_type valueOr(const Map &map, std::int32_t key)
{
    const auto it = map.find(key);
    return it == map.end() ? typename Map::mapped_type{} : it->second;
}

bool IsLoadCommand(const LogicalLoadMaps &loads, std::int32_t indiceSc)
{
    return loads.commandCard.count(indiceSc) != 0 || loads.commandMask.count(indiceSc) != 0 ||
           loads.commandPulse.count(indiceSc) != 0;
}

void Encode(CommandCompileContext &ctx, const SourceDecl &decl, const PlantRow &row,
            CommandEntry &entry)
{
    SingleCommandRecord rec;
    CommandRecordHead &h = rec.head;
    h.pointNumber = entry.pointNumber;
    h.description = row.text("Descrizione");
    h.treatment = ctx.m.treatment().command(entry.pointId, kTypeCode);
    // An automation command is a zone's command or a logical load's when one names it.
    image::FieldSet fields = decl.fields;
    std::int32_t zona = 0;
    const LogicalLoadMaps &loads = ctx.m.maps.logicalLoads;
    if (fields == image::FieldSet::None && zoneOfCommand(ctx, entry.pointNumber, zona))
        fields = image::FieldSet::Zone;
    else if (fields == image::FieldSet::None && IsLoadCommand(loads, entry.pointId))
        fields = image::FieldSet::LogicalLoad;
    const image::OriginFieldSet &set = image::OriginFieldsOf(kTypeCode, fields);
    OriginValues f = OriginValues::FromRow(set, row);
    h.origin = image::OriginCode(set.origin(false));
    const bool zoned = fields != image::FieldSet::Sequence && fields != image::FieldSet::Zone &&
                       fields != image::FieldSet::LogicalLoad;
    switch (fields) {
    case image::FieldSet::Contacts:
        f.FromColumn("Posizione", row);
        f.set("Contacts", decl.contacts);
        f.set("ShortPulse", PulseTenths(row.real("ShortPulse")));
        f.set("LongPulse", PulseTenths(row.real("LongPulse")));
        break;
    case image::FieldSet::Sequence:
        // One key per command and compile: the follow-up table finds the same key again.
        f.set("AutomationKey",
              ctx.m.automation.AddWithNextKey(entry.pointId, ctx.m.problems, "SINGLECOMMAND"));
        break;
    case image::FieldSet::Zone: {
        const auto it = ctx.state.zoneMap.find(zona);
        f.set("Kind", 1);
        f.set("ZonePoint", it == ctx.state.zoneMap.end() ? 0 : it->second);
        break;
    }
    case image::FieldSet::LogicalLoad:
        // An open, restore or close command of a logical load: its group's card, mask and
        // pulse, as the logic block of this compile worked them out.
        f.set("Card", valueOr(loads.commandCard, entry.pointId));
        f.set("Mask", valueOr(loads.commandMask, entry.pointId));
        f.set("Pulse", valueOr(loads.commandPulse, entry.pointId));
        f.set("LoadCommand", 1);
        break;
    case image::FieldSet::Continuous:
        f.FromColumn("Posizione", row);
        f.set("FeedbackPoint", ctx.m.maps.pointNumberOf(row.integer("FEEDBACK_SPI")));
        f.set("FeedbackWtt", row.flag("FEEDBACK_WTT") ? 0xFF : 0);
        break;
    default:
        break;
    }
    h.specific = f.bytes();
    if (zoned)
        rec.zone = ZoneField(ctx, row.integer("Zona"), entry.pointId);
    if (fields == image::FieldSet::Contacts || fields == image::FieldSet::Continuous) {
        const EndingColumns columns = endingColumnsOf(row);
        const EndingOutcome ending =
            CheckEndingPoint(ctx, columns, EndingQuestions::SingleCommand);
        const plant::PointKind &kind = *plant::FindPointKind(plant::code::SingleCommand);
        CheckEndingLevel(ctx, ending, columns, kind.table,
                         std::string(kind.keyColumn) + " = " + std::to_string(entry.pointId),
                         "Trigger");
        rec.ending = ending.block;
        if (ending.point != 0)
            entry.endingPoints.emplace_back(SingleCommandRecord::kEndingOffset + 1, ending.point);
    }
    SetModalitaBits(row.integer("Modalita"), rec.modalita);
    rec.equations = ctx.m.equations ? ctx.m.equations(entry.pointNumber) : NoEquations();
    rec.validity = ctx.m.maps.CommandValidityMap;
    entry.origin = h.origin;
    entry.record = rec.bytes(entry.wtt);
}

} // namespace

CSingleCommand::CSingleCommand(platform::db::Connection &db) : CommandPointCompiler(db)
{
    m_kind = CommandKind::FromRow(13);
    if (m_kind.recordSize != SingleCommandRecord::kSize ||
        m_kind.recordSizeOther != SingleCommandRecord::kSizeWtt)
        throw platform::Error("the single-command row does not fit its record file");
}

std::vector<CommandSource> CSingleCommand::Sources(CommandCompileContext &ctx)
{
    std::vector<CommandSource> sources;
    for (const SourceDecl &decl : SourceDecls())
        sources.push_back(
            {decl.sql, decl.idColumn, [&ctx, decl](const PlantRow &row, CommandEntry &entry) {
                 Encode(ctx, decl, row, entry);
             }});
    return sources;
}

// The card points of the loads exist only in the image: one record each in the plain table,
// logged, with the card it stands for. A command that has the number already keeps it.
void CSingleCommand::AddOwnRecords(CommandCompileContext &ctx,
                                   std::map<std::uint32_t, CommandEntry> &set)
{
    if (m_variant != 0)
        return;
    for (const auto &[card, point] : ctx.m.maps.logicalLoads.cardPoint) {
        SingleCommandRecord rec;
        CommandRecordHead &h = rec.head;
        h.pointNumber = static_cast<std::uint32_t>(point);
        h.origin = image::OriginCode(image::PointOrigin::LogicalLoad);
        OriginValues f(image::OriginFieldsOf(kTypeCode, image::FieldSet::LogicalLoad));
        f.set("Card", card);
        h.specific = f.bytes();
        h.treatment = {0, 0, 0, 0x40, 0, 0, 0, 0x40};
        CommandEntry entry;
        entry.origin = h.origin;
        entry.pointNumber = h.pointNumber;
        entry.record = rec.bytes(false);
        set.emplace(entry.pointNumber, std::move(entry));
    }
}

bool CSingleCommand::RestoreRecord(std::span<const std::uint8_t> bytes, int variant,
                                   const CommandRestoreLinks &links, RestoreLog &log)
{
    const bool wtt = variant != 0;
    const SingleCommandRecord rec = SingleCommandRecord::read(bytes, wtt);
    const CommandRecordHead &h = rec.head;
    const OriginValues f =
        OriginValues::Read(image::ReadSetOf(kTypeCode, image::OriginOf(h.origin)), h.specific);
    const int zone = FindZoneSlot(links, rec.zone);
    ColumnValues row = CommandRowColumns("IndiceSC", h);
    row.emplace_back("WTT", wtt);
    row.emplace_back("Modalita", ModalitaFromBits(rec.modalita));

    switch (image::OriginOf(h.origin)) {
    case image::PointOrigin::LocalSingleCommand: {
        const int position = int(f["CardPosition"]), posizione = int(f["Posizione"]);
        const int contacts = int(f["Contacts"]);
        const double shortPulse = PulseSeconds(static_cast<std::uint16_t>(f["ShortPulse"]));
        const double longPulse = PulseSeconds(static_cast<std::uint16_t>(f["LongPulse"]));
        if (contacts != 0 && contacts != 1)
            break;
        const int card = CommandCard(cards(), h, position, log, "single command");
        AddEndingColumns(row, EndingColumnsOf(rec.ending, std::ref(m_automIndexOf)), "");
        // The kind the contact editors write: 0 for one contact, 1 for two.
        row.insert(row.end(), {{"TipoPunto", contacts},
                               {"Zona", zone},
                               {"ShortPulse", shortPulse},
                               {"LongPulse", longPulse},
                               {"RangeShort", shortPulse > 250 ? 1 : 0},
                               {"RangeLong", longPulse > 250 ? 1 : 0}});
        if (contacts == 0) {
            row.insert(row.end(), {{"ID_scheda", card}, {"Posizione", posizione}});
            platform::db::insertRow(m_db, "QueryTS_1contatto", row);
        } else {
            row.insert(row.end(), {{"ID_schedaC1", card},
                                   {"ID_schedaC2", card},
                                   {"PosizioneC1", posizione},
                                   {"PosizioneC2", posizione + 1}});
            platform::db::insertRow(m_db, "QueryTS_2contatti", row);
        }
        break;
    }
    case image::PointOrigin::SequenceOrZone:
        if (f["Kind"] == 0) {
            const auto key = static_cast<std::uint16_t>(f["AutomationKey"]);
            row.insert(row.end(), {{"TIPOPUNTO", 0}, {"ZONA", zone}});
            platform::db::insertRow(m_db, "SINGLECOMMAND", row);
            if (links.automation)
                links.automation->AddPair(key, static_cast<std::int32_t>(h.pointNumber));
        } else {
            row.emplace_back("TIPOPUNTO", 10);
            if (zone != 0)
                row.emplace_back("ZONA", zone);
            platform::db::insertRow(m_db, "SINGLECOMMAND", row);
        }
        break;
    case image::PointOrigin::LogicalLoad:
        // A card point of the loads has no row of its own: the logic block makes it again.
        if (f["LoadCommand"] == 0)
            return true;
        [[fallthrough]];
    case image::PointOrigin::Automation:
        row.emplace_back("TIPOPUNTO", 10);
        if (zone != 0)
            row.emplace_back("ZONA", zone);
        platform::db::insertRow(m_db, "SINGLECOMMAND", row);
        break;
    case image::PointOrigin::Line:
        row.insert(row.end(), {{"TIPOPUNTO", 4}, {"ZONA", zone}});
        platform::db::insertRow(m_db, "SINGLECOMMAND", row);
        break;
    case image::PointOrigin::ContinuousCommand: {
        const int position = int(f["CardPosition"]), posizione = int(f["Posizione"]);
        const auto feedback = static_cast<std::uint32_t>(f["FeedbackPoint"]);
        const bool feedbackWtt = f["FeedbackWtt"] != 0;
        AddEndingColumns(row, EndingColumnsOf(rec.ending, std::ref(m_automIndexOf)), "");
        row.insert(row.end(), {{"TIPOPUNTO", 0}, {"ZONA", zone}});
        const long long id = platform::db::insertRow(m_db, "SINGLECOMMAND", row);
        // Without its card the command stays, its output link left out, as any point on a
        // card the plant lacks; without its feedback point the plant lacks what the image has.
        const int card = cards().cardAt(h.cell, position);
        // The feedback point by its time-tag truth: a true WTT is stored as -1.
        const long long spi = m_singlePoints.idOf(feedback, feedbackWtt);
        if (card == 0) {
            log.warn("continuous command " + std::to_string(h.pointNumber) +
                     ": no card at position " + std::to_string(position) +
                     "; its output link is not restored");
            break;
        }
        if (spi == 0) {
            log.skip("continuous command " + std::to_string(h.pointNumber) +
                     ": no feedback single point " + std::to_string(feedback) +
                     "; its output link is not restored");
            break;
        }
        m_db.execute("UPDATE SINGLEPOINTINFORMATION SET TIPOPUNTO = 0 WHERE ID = ?", {spi});
        const long long occupation =
            platform::db::insertRow(m_db, "OCCUPAZIONEPOSIZIONEPUNTI",
                      {{"ID_SCHEDA", card}, {"SEZIONEMISTA", 0}, {"POSIZIONE", posizione}});
        platform::db::insertRow(m_db, "TELECOMANDOSINGOLOCONTINUO",
                  {{"INDICESC", id}, {"Id_Occupazione", occupation}, {"INDICESP", spi}});
        break;
    }
    default:
        break;
    }
    RestoreTreatment(h.pointNumber, h.word(0));
    return true;
}

} // namespace dbpush
