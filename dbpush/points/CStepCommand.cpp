#include "dbpush/points/CStepCommand.h"

#include "dbpush/compiler/PointOrigin.h"
#include "dbpush/compiler/PointTreatment.h"
#include "dbpush/points/CommandSources.h"
#include "dbpush/points/RestoreCards.h"
#include "dbpush/points/TwoEndingCommand.h"
#include "platform/db/Connection.h"

#include <optional>

namespace dbpush {
namespace {

using Fields = TwoEndingFields;

std::vector<TwoEndingSource> SourceDecls()
{
    return {
        {"[QueryRSC_TCStep]", Fields::Local, "IndiceRSC"},
        {"[QRY_Elkan_C_RC]", Fields::SerialBoard, "IndiceRSC"},
        {"SELECT * FROM RegulatingStepCommand WHERE TIPOPUNTO=10", Fields::Automation, "IndiceRSC"},
        {TabJoined({"SELECT A.INDICERSC, A.Descrizione, A.TipoPunto, A.CentroA, ",
                    "A.CentroB, A.CentroC, A.TrattStampaLocale, A.TrattLogLocale, A.Zona, A.WTT, "
                    "A.Modalita, ",
                    "E.IndiceSubtelaio, E.PostoCarta, E.IndiceCella, E.idTipoScheda, "
                    "D.LINE_Frenn AS LINE_Elkan, ",
                    "B.SLAVE_ADDR, B.ID_LINEA, B.COMM_ADDR, B.POINT_ADDR ",
                    "FROM REGULATINGSTEPCOMMAND AS A, BRIX_C_RC AS B, ",
                    "PROTOCOLS AS C, PARMS_BIND_Frenn_ETH AS D, EQUIPAGGIAMENTO AS E ", "WHERE ",
                    "A.ID = B.ID_PT AND B.ID_LINEA = C.ID AND C.ID = D.ID_PROT AND D.ID_SK = "
                    "E.Id_scheda"}),
         Fields::BoardLine, "IndiceRSC"},
    };
}

// A step position as On point ends the command both ways: both blocks carry it and the Off
// columns are not looked at. The Off block takes no step position of its own.
TwoEndingOutcome CheckEndingPoints(CommandCompileContext &ctx, const PlantRow &row)
{
    TwoEndingOutcome out;
    const EndingColumns on = OnColumns(row);
    out.on = CheckEndingPoint(ctx, on, EndingQuestions::TwoBlock);
    if (EndsBothWays(on.asduType)) {
        out.on.block.parameter = 0;
        out.on.block.value = 0;
        out.off = out.on;
        return out;
    }
    const EndingColumns off = OffColumns(row);
    if (!EndsBothWays(off.asduType))
        out.off = CheckEndingPoint(ctx, off, EndingQuestions::TwoBlock);
    return out;
}

} // namespace

CStepCommand::CStepCommand(platform::db::Connection &db)
    : TwoEndingCommand(db, {15, image::PointOrigin::LocalStepCommand, "IndiceRSC", "step command",
                            "REGULATINGSTEPCOMMAND"})
{
}

std::vector<CommandSource> CStepCommand::Sources(CommandCompileContext &ctx)
{
    return TwoEndingSources(ctx, SourceDecls(), 15, image::PointOrigin::LocalStepCommand,
                            CheckEndingPoints);
}

void CStepCommand::AddOffColumns(const DoubleCommandRecord &rec, ColumnValues &row)
{
    // Both blocks of a step position are the On point's.
    const std::optional<EndingColumns> on = ReadEndingBlock(rec.on);
    if (on && EndsBothWays(on->asduType))
        row.insert(row.end(), {{"AsduTypeOff", -1},
                               {"AutomationIndexOff", 0},
                               {"TrattamentoOff", 0},
                               {"TriggerOff", 0}});
    else
        TwoEndingCommand::AddOffColumns(rec, row);
}

void CStepCommand::StoreLocalRow(ColumnValues &row, int card, int /*position*/,
                                 const CommandRestoreLinks & /*links*/)
{
    const int type = cards().typeOf(card);
    const int mixed = cards().isMixedSection(card) ? 2 : type == 17 ? 1 : 0;
    row.insert(row.end(), {{"SezioneMista1", mixed}, {"SezioneMista2", mixed}});
    platform::db::insertRow(m_db, "QueryTC_Step", row);
}

} // namespace dbpush
