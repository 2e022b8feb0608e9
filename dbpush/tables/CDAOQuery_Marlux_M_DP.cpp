// Binding of the saved query QUERY_MARLUX_M_DP, one member per column.
#include "dbpush/tables/CDAOQuery_Marlux_M_DP.h"

namespace dbpush {

CDAOQuery_Marlux_M_DP::CDAOQuery_Marlux_M_DP(platform::db::Connection &db)
    : CDaoRecordset(db, "[QUERY_MARLUX_M_DP]")
{}

void CDAOQuery_Marlux_M_DP::DoFieldExchange(FieldExchange &fx)
{
    fx.Long("IndiceDPI", m_IndiceDPI);
    fx.Bool("WTT", m_WTT);
    fx.Text("Descrizione", m_Descrizione);
    fx.Long("TipoPunto", m_TipoPunto);
    fx.Long("IndiceCella", m_IndiceCella);
    fx.Long("IndiceSubtelaio", m_IndiceSubtelaio);
    fx.Long("idTipoScheda", m_idTipoScheda);
    fx.Long("PostoCarta", m_PostoCarta);
    fx.Long("LINE_Elkan", m_LINE_Elkan);
    fx.Long("SLAVE_ADDR", m_SLAVE_ADDR);
    fx.Long("POINT_ADDR", m_POINT_ADDR);
    fx.Long("PT_BIT", m_PT_BIT);
    fx.Bool("CentroA", m_CentroA);
    fx.Bool("CentroB", m_CentroB);
    fx.Bool("CentroC", m_CentroC);
    fx.Bool("EventoCentroA", m_EventoCentroA);
    fx.Bool("EventoCentroB", m_EventoCentroB);
    fx.Bool("EventoCentroC", m_EventoCentroC);
    fx.Bool("TrattStampaLocale", m_TrattStampaLocale);
    fx.Bool("TrattLogLocale", m_TrattLogLocale);
    fx.Bool("SpontA", m_SpontA);
    fx.Bool("SpontB", m_SpontB);
    fx.Bool("SpontC", m_SpontC);
    fx.Long("Gruppo", m_Gruppo);
    fx.Long("DataSet_Id_A", m_DataSet_Id_A);
    fx.Long("DataSet_Id_B", m_DataSet_Id_B);
    fx.Long("DataSet_Id_C", m_DataSet_Id_C);
}

} // namespace dbpush
