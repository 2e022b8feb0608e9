// Binding of the saved query QRY_ALL_IND_VOLPEN, one member per column.
#include "dbpush/tables/CDAOQry_ALL_IND_VOLPEN.h"

namespace dbpush {

CDAOQry_ALL_IND_VOLPEN::CDAOQry_ALL_IND_VOLPEN(platform::db::Connection &db)
    : CDaoRecordset(db, "[QRY_ALL_IND_VOLPEN]")
{}

void CDAOQry_ALL_IND_VOLPEN::DoFieldExchange(FieldExchange &fx)
{
    fx.Long("IndiceCella", m_IndiceCella);
    fx.Long("IndiceSubtelaio", m_IndiceSubtelaio);
    fx.Long("idTipoScheda", m_idTipoScheda);
    fx.Long("PostoCarta", m_PostoCarta);
    fx.Long("IndiceSPI", m_IndiceSPI);
    fx.Bool("WTT", m_WTT);
    fx.Long("Gruppo", m_Gruppo);
    fx.Text("Descrizione", m_Descrizione);
    fx.Long("TipoPunto", m_TipoPunto);
    fx.Bool("CentroA", m_CentroA);
    fx.Bool("CentroB", m_CentroB);
    fx.Bool("CentroC", m_CentroC);
    fx.Bool("EventoCentroC", m_EventoCentroC);
    fx.Bool("EventoCentroA", m_EventoCentroA);
    fx.Bool("EventoCentroB", m_EventoCentroB);
    fx.Bool("TrattStampaLocale", m_TrattStampaLocale);
    fx.Bool("TrattLogLocale", m_TrattLogLocale);
    fx.Long("LINE_Elkan", m_LINE_Elkan);
    fx.Long("BAUD", m_BAUD);
    fx.Long("PARITY", m_PARITY);
    fx.Long("STOP", m_STOP);
    fx.Long("DATA", m_DATA);
    fx.Long("SER_TYPE", m_SER_TYPE);
    fx.Long("TMO_POLL", m_TMO_POLL);
    fx.Long("TMO_SEND", m_TMO_SEND);
    fx.Long("VOLPEN_ADDR", m_VOLPEN_ADDR);
    fx.Long("SEND_SEQ_TOUT", m_SEND_SEQ_TOUT);
    fx.Bool("SpontA", m_SpontA);
    fx.Bool("SpontB", m_SpontB);
    fx.Bool("SpontC", m_SpontC);
    fx.Long("DataSet_Id_A", m_DataSet_Id_A);
    fx.Long("DataSet_Id_B", m_DataSet_Id_B);
    fx.Long("DataSet_Id_C", m_DataSet_Id_C);
}

} // namespace dbpush
