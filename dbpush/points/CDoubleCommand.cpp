#include "dbpush/points/CDoubleCommand.h"

#include "dbpush/compiler/PointOrigin.h"
#include "dbpush/compiler/PointTreatment.h"
#include "dbpush/points/CommandSources.h"
#include "dbpush/points/RestoreLog.h"
#include "dbpush/points/TwoEndingCommand.h"
#include "dbpush/tables/CDAOQryDC_TCDoppio.h"
#include "dbpush/tables/CDAOQryDC_TCDoppio2C.h"
#include "dbpush/tables/CDAOQry_Elkan_C_DC.h"
#include "dbpush/tables/CDAOQuery_Marlux_C_DC.h"
#include "dbpush/tables/CDaoQAUTOM_C_DB.h"
#include "platform/bytes/ByteReader.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"

namespace dbpush {
namespace {

using Fields = TwoEndingFields;

const std::string kHead = "SELECT A.INDICEDC, A.Descrizione, A.TipoPunto, A.CentroA, ";
const std::string kHead2 =
    "A.CentroB, A.CentroC, A.TrattStampaLocale, A.TrattLogLocale, A.Zona, A.WTT, A.MODALITA, ";
const std::string kWhere =
    "A.ID = B.ID_PT AND B.ID_LINEA = C.ID AND C.ID = D.ID_PROT AND D.ID_SK = E.Id_scheda";

std::vector<TwoEndingSource> SourceDecls(platform::db::Connection &db)
{
    return {
        {DefaultSqlOf<CDAOQryDC_TCDoppio>(db), Fields::Local, "IndiceDC"},
        {DefaultSqlOf<CDAOQryDC_TCDoppio2C>(db), Fields::Local, "IndiceDC"},
        {DefaultSqlOf<CDAOQry_Elkan_C_DC>(db), Fields::SerialBoard, "IndiceDC"},
        {DefaultSqlOf<CDAOQuery_Marlux_C_DC>(db), Fields::CardOnly, "IndiceDC"},
        {DefaultSqlOf<CDaoQAUTOM_C_DB>(db), Fields::Automation, "IndiceDC"},
        {TabJoined({kHead, kHead2,
                    "E.IndiceSubtelaio, E.PostoCarta, E.IndiceCella, E.idTipoScheda, "
                    "D.LINE_Frenn AS LINE_Elkan, ",
                    "B.SLAVE_ADDR, B.COMM_ADDR, B.POINT_ADDR, B.ID_LINEA ",
                    "FROM DOUBLECOMMAND AS A, BRIX_C_DC AS B, ",
                    "PROTOCOLS AS C, PARMS_BIND_Frenn_ETH AS D, EQUIPAGGIAMENTO AS E ", "WHERE ",
                    kWhere}),
         Fields::BoardLine, "IndiceDC"},
        {TabJoined(
             {kHead, kHead2,
              "E.IndiceSubtelaio, E.PostoCarta, E.IndiceCella, E.idTipoScheda, "
              "D.LINE_Elkan, ",
              "B.SLAVE_ADDR, B.COMM_ADDR, B.ID_LINEA ", "FROM DOUBLECOMMAND AS A, GC_1_103 AS B, ",
              "PROTOCOLS AS C, PARMS_BIND_Elkan AS D, EQUIPAGGIAMENTO AS E ", "WHERE ", kWhere}),
         Fields::BoardLine, "IndiceDC"},
    };
}

// Both blocks; an Off point already claimed (often the On block's own double point) is taken
// without a question, except a step position.
TwoEndingOutcome CheckEndingPoints(CommandCompileContext &ctx, const SourceRow &row)
{
    TwoEndingOutcome out;
    out.on = CheckEndingPoint(ctx, OnColumns(row), EndingQuestions::TwoBlock);
    const EndingColumns off = OffColumns(row);
    out.off = CheckEndingPoint(ctx, off, EndingQuestions::TwoBlock,
                               off.asduType == 6 || off.asduType == 7);
    return out;
}

} // namespace

CDoubleCommand::CDoubleCommand(platform::db::Connection &db) : CommandPointCompiler(db)
{
    m_kind = CommandKind::FromRow(14);
    if (m_kind.recordSize != DoubleCommandRecord::kSize ||
        m_kind.recordSizeOther != DoubleCommandRecord::kSizeWtt)
        throw platform::Error("the double-command row does not fit its record file");
}

std::vector<CommandSource> CDoubleCommand::Sources(CommandCompileContext &ctx)
{
    return TwoEndingSources(ctx, SourceDecls(ctx.m.db), 14, PointOrigin::LocalDoubleCommand,
                            CheckEndingPoints);
}

bool CDoubleCommand::RestoreRecord(std::span<const std::uint8_t> bytes, int variant,
                                   const CommandRestoreLinks &links, RestoreLog &log)
{
    const bool wtt = variant != 0;
    const DoubleCommandRecord rec = DoubleCommandRecord::read(bytes, wtt);
    const CommandRecordHead &h = rec.head;
    platform::ByteReader f(h.specific);
    ColumnValues row = CommandRowColumns("IndiceDC", h);
    row.insert(row.end(), {{"Zona", FindZoneSlot(links, rec.zone)},
                           {"WTT", wtt},
                           {"Modalita", ModalitaFromBits(rec.modalita)}});
    switch (OriginOf(h.origin)) {
    case PointOrigin::LocalDoubleCommand: {
        const int position = f.u16be("CardPosition"), posizione = f.u16be("Posizione");
        const double shortPulse = PulseSeconds(f.u16be("ShortPulse"));
        const double longPulse = PulseSeconds(f.u16be("LongPulse"));
        const int card = CommandCard(m_db, h, position, log, "double command");
        if (card == 0)
            return false;
        AddEndingColumns(row, EndingColumnsOf(rec.on, std::ref(m_automIndexOf)), "On");
        AddEndingColumns(row, EndingColumnsOf(rec.off, std::ref(m_automIndexOf)), "Off");
        row.insert(row.end(), {{"TipoPunto", 0},
                               {"ShortPulse", shortPulse},
                               {"LongPulse", longPulse},
                               {"RangeShort", shortPulse > 250 ? 1 : 0},
                               {"RangeLong", longPulse > 250 ? 1 : 0},
                               {"ID_schedaC1", card},
                               {"ID_schedaC2", card},
                               {"PosizioneC1", posizione},
                               {"PosizioneC2", posizione + 1}});
        // Cards the cell record marks as two-contact cards (bit 0x10 of their settings); a
        // card without a block in the cell record, or a rebuild without one, goes by its type.
        const std::optional<std::uint8_t> settings = CardSettings(links, position);
        const bool twoContacts =
            settings ? (*settings & 0x10) != 0
                     : m_db.scalar("SELECT idTipoScheda FROM Equipaggiamento WHERE Id_scheda = ?",
                                   {card})
                               .toInt() == 16;
        InsertRow(m_db, twoContacts ? "QueryTC_Doppio2C" : "QueryTC_Doppio", row);
        break;
    }
    case PointOrigin::Line:
    case PointOrigin::Automation:
        row.emplace_back("TIPOPUNTO", OriginOf(h.origin) == PointOrigin::Line ? 1 : 10);
        InsertRow(m_db, "DOUBLECOMMAND", row);
        break;
    default:
        break;
    }
    RestoreTreatment(h.pointNumber, h.word(0));
    return true;
}

} // namespace dbpush
