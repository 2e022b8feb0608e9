// Binding of the saved query Qry_ALL_IND_BRIX, one member per column.
#include "dbpush/tables/CDAOQry_ALL_IND_BRIX.h"

namespace dbpush {

CDAOQry_ALL_IND_BRIX::CDAOQry_ALL_IND_BRIX(platform::db::Connection &db)
    : CDaoRecordset(db, "[Qry_ALL_IND_BRIX]")
{}

void CDAOQry_ALL_IND_BRIX::DoFieldExchange(FieldExchange &fx)
{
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
    fx.Long("ID_LINEA", m_ID_LINEA);
    fx.Long("SLAVE_ADDR", m_SLAVE_ADDR);
    fx.Long("IndiceSubtelaio", m_IndiceSubtelaio);
    fx.Long("PostoCarta", m_PostoCarta);
    fx.Bool("SpontA", m_SpontA);
    fx.Bool("SpontB", m_SpontB);
    fx.Bool("SpontC", m_SpontC);
    fx.Long("DataSet_Id_A", m_DataSet_Id_A);
    fx.Long("DataSet_Id_B", m_DataSet_Id_B);
    fx.Long("DataSet_Id_C", m_DataSet_Id_C);
    fx.Text("SLV_ADDR_107", m_SLV_ADDR_107);
}

} // namespace dbpush
