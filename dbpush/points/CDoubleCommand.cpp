#include "dbpush/points/CDoubleCommand.h"

#include "dbpush/compiler/PointOrigin.h"
#include "dbpush/compiler/PointTreatment.h"
#include "dbpush/points/CommandSources.h"
#include "dbpush/points/RestoreCards.h"
#include "dbpush/points/TwoEndingCommand.h"
#include "platform/db/Connection.h"

namespace dbpush {
namespace {

using Fields = TwoEndingFields;

const std::string kHead = "SELECT A.INDICEDC, A.Descrizione, A.TipoPunto, A.CentroA, ";
const std::string kHead2 =
    "A.CentroB, A.CentroC, A.TrattStampaLocale, A.TrattLogLocale, A.Zona, A.WTT, A.MODALITA, ";
const std::string kWhere =
    "A.ID = B.ID_PT AND B.ID_LINEA = C.ID AND C.ID = D.ID_PROT AND D.ID_SK = E.Id_scheda";

std::vector<TwoEndingSource> SourceDecls()
{
    return {
        {"[QueryDC_TCDoppio]", Fields::Local, "IndiceDC"},
        {"[QueryDC_TCDoppio2C]", Fields::Local, "IndiceDC"},
        {"[QRY_Elkan_C_DC]", Fields::SerialBoard, "IndiceDC"},
        {"[QUERY_MARLUX_C_DC]", Fields::CardOnly, "IndiceDC"},
        {"SELECT * FROM DoubleCommand WHERE TIPOPUNTO=10 OR TIPOPUNTO=20", Fields::Automation,
         "IndiceDC"},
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
// without a question, except a step position (the kind that ends both ways).
TwoEndingOutcome CheckEndingPoints(CommandCompileContext &ctx, const PlantRow &row)
{
    TwoEndingOutcome out;
    out.on = CheckEndingPoint(ctx, OnColumns(row), EndingQuestions::TwoBlock);
    const EndingColumns off = OffColumns(row);
    out.off = CheckEndingPoint(ctx, off, EndingQuestions::TwoBlock,
                               EndsBothWays(off.asduType));
    return out;
}

} // namespace

CDoubleCommand::CDoubleCommand(platform::db::Connection &db)
    : TwoEndingCommand(db, {14, image::PointOrigin::LocalDoubleCommand, "IndiceDC",
                            "double command", "DOUBLECOMMAND"})
{
}

std::vector<CommandSource> CDoubleCommand::Sources(CommandCompileContext &ctx)
{
    return TwoEndingSources(ctx, SourceDecls(), 14, image::PointOrigin::LocalDoubleCommand,
                            CheckEndingPoints);
}

void CDoubleCommand::StoreLocalRow(ColumnValues &row, int card, int position,
                                   const CommandRestoreLinks &links)
{
    // Cards the cell record marks as two-contact cards (bit 0x10 of their settings); a card
    // without a block in the cell record, or a rebuild without one, goes by its type.
    const std::optional<std::uint8_t> settings = CardSettings(links, position);
    const bool twoContacts =
        settings ? (*settings & 0x10) != 0
                 : cards().typeOf(card) == 16;
    if (twoContacts) {
        // The four consecutive contacts from the first, all on the command's card.
        long long first = 0;
        for (const auto &column : row)
            if (column.first == "PosizioneC1")
                first = column.second.toInt();
        row.insert(row.end(), {{"ID_schedaC3", card},
                               {"ID_schedaC4", card},
                               {"PosizioneC3", first + 2},
                               {"PosizioneC4", first + 3}});
    }
    platform::db::insertRow(m_db, twoContacts ? "QueryTC_Doppio2C" : "QueryTC_Doppio", row);
}

} // namespace dbpush
