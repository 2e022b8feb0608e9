#include "dbpush/tables/CDAOQry_ALL_IND_VOLPEN.h"

#include "dbpush/tables/PlantTable.h"

#include <utility>

namespace dbpush {

namespace {

const char *const kSelect =
    "SELECT [IndiceCella], [IndiceSubtelaio], [idTipoScheda], [PostoCarta], [IndiceSPI], [WTT],"
    " [Gruppo], [Descrizione], [TipoPunto], [CentroA], [CentroB], [CentroC], [EventoCentroC],"
    " [EventoCentroA], [EventoCentroB], [TrattStampaLocale], [TrattLogLocale], [LINE_Elkan],"
    " [BAUD], [PARITY], [STOP], [DATA], [SER_TYPE], [TMO_POLL], [TMO_SEND], [VOLPEN_ADDR],"
    " [SEND_SEQ_TOUT], [SpontA], [SpontB], [SpontC], [DataSet_Id_A], [DataSet_Id_B],"
    " [DataSet_Id_C] FROM [QRY_ALL_IND_VOLPEN]";

} // namespace

bool CDAOQry_ALL_IND_VOLPEN::Load(platform::db::Connection &db,
                                  std::vector<CDAOQry_ALL_IND_VOLPEN> &rows)
{
    rows.clear();
    return ReadPlantRows(db, kSelect, {}, [&rows](const PlantRow &row) {
        CDAOQry_ALL_IND_VOLPEN r;
        r.m_IndiceCella = row.integer("IndiceCella");
        r.m_IndiceSubtelaio = row.integer("IndiceSubtelaio");
        r.m_idTipoScheda = row.integer("idTipoScheda");
        r.m_PostoCarta = row.integer("PostoCarta");
        r.m_IndiceSPI = row.integer("IndiceSPI");
        r.m_WTT = row.flag("WTT");
        r.m_Gruppo = row.integer("Gruppo");
        r.m_Descrizione = row.text("Descrizione");
        r.m_TipoPunto = row.integer("TipoPunto");
        r.m_CentroA = row.flag("CentroA");
        r.m_CentroB = row.flag("CentroB");
        r.m_CentroC = row.flag("CentroC");
        r.m_EventoCentroC = row.flag("EventoCentroC");
        r.m_EventoCentroA = row.flag("EventoCentroA");
        r.m_EventoCentroB = row.flag("EventoCentroB");
        r.m_TrattStampaLocale = row.flag("TrattStampaLocale");
        r.m_TrattLogLocale = row.flag("TrattLogLocale");
        r.m_LINE_Elkan = row.integer("LINE_Elkan");
        r.m_BAUD = row.integer("BAUD");
        r.m_PARITY = row.integer("PARITY");
        r.m_STOP = row.integer("STOP");
        r.m_DATA = row.integer("DATA");
        r.m_SER_TYPE = row.integer("SER_TYPE");
        r.m_TMO_POLL = row.integer("TMO_POLL");
        r.m_TMO_SEND = row.integer("TMO_SEND");
        r.m_VOLPEN_ADDR = row.integer("VOLPEN_ADDR");
        r.m_SEND_SEQ_TOUT = row.integer("SEND_SEQ_TOUT");
        r.m_SpontA = row.flag("SpontA");
        r.m_SpontB = row.flag("SpontB");
        r.m_SpontC = row.flag("SpontC");
        r.m_DataSet_Id_A = row.integer("DataSet_Id_A");
        r.m_DataSet_Id_B = row.integer("DataSet_Id_B");
        r.m_DataSet_Id_C = row.integer("DataSet_Id_C");
        rows.push_back(std::move(r));
    });
}

} // namespace dbpush
