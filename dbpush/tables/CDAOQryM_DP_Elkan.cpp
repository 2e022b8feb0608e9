// Binding of the saved query QRY_Elkan_M_DP, one member per column.
#include "dbpush/tables/CDAOQryM_DP_Elkan.h"

namespace dbpush {

CDAOQryM_DP_Elkan::CDAOQryM_DP_Elkan(platform::db::Connection &db)
    : CDaoRecordset(db, "[QRY_Elkan_M_DP]")
{}

void CDAOQryM_DP_Elkan::DoFieldExchange(FieldExchange &fx)
{
    fx.Long("IndiceDPI", m_IndiceDPI);
    fx.Bool("WTT", m_WTT);
    fx.Long("Gruppo", m_Gruppo);
    fx.Text("Descrizione", m_Descrizione);
    fx.Bool("CentroA", m_CentroA);
    fx.Bool("CentroB", m_CentroB);
    fx.Bool("CentroC", m_CentroC);
    fx.Bool("EventoCentroA", m_EventoCentroA);
    fx.Bool("EventoCentroB", m_EventoCentroB);
    fx.Bool("EventoCentroC", m_EventoCentroC);
    fx.Bool("TrattStampaLocale", m_TrattStampaLocale);
    fx.Bool("TrattLogLocale", m_TrattLogLocale);
    fx.Long("IndiceSubtelaio", m_IndiceSubtelaio);
    fx.Long("PostoCarta", m_PostoCarta);
    fx.Long("MinDiLINE_Elkan", m_MinDiLINE_Elkan);
    fx.Long("COMM_ADDR", m_COMM_ADDR);
    fx.Long("idTipoScheda", m_idTipoScheda);
    fx.Long("IndiceCella", m_IndiceCella);
    fx.Bool("NEGATO", m_NEGATO);
    fx.Long("POINT_ADDR", m_POINT_ADDR);
    fx.Long("POINT_ADDR_2", m_POINT_ADDR_2);
    fx.Long("SLAVE_ADDR", m_SLAVE_ADDR);
    fx.Long("ID_LINEA", m_ID_LINEA);
    fx.Bool("SpontA", m_SpontA);
    fx.Bool("SpontB", m_SpontB);
    fx.Bool("SpontC", m_SpontC);
    fx.Long("DataSet_Id_A", m_DataSet_Id_A);
    fx.Long("DataSet_Id_B", m_DataSet_Id_B);
    fx.Long("DataSet_Id_C", m_DataSet_Id_C);
}

} // namespace dbpush
