// Binding of the saved query QUERY_LAN_M_ST, one member per column.
#include "dbpush/tables/CDAOQry_LAN_M_ST.h"

namespace dbpush {

CDAOQry_LAN_M_ST::CDAOQry_LAN_M_ST(platform::db::Connection &db)
    : CDaoRecordset(db, "[QUERY_LAN_M_ST]")
{}

void CDAOQry_LAN_M_ST::DoFieldExchange(FieldExchange &fx)
{
    fx.Long("IEC_ADDR", m_IEC_ADDR);
    fx.Bool("WTT", m_WTT);
    fx.Long("Gruppo", m_Gruppo);
    fx.Text("Descrizione", m_Descrizione);
    fx.Long("TipoPunto", m_TipoPunto);
    fx.Bool("CentroA", m_CentroA);
    fx.Bool("CentroB", m_CentroB);
    fx.Bool("CentroC", m_CentroC);
    fx.Bool("EventoCentroA", m_EventoCentroA);
    fx.Bool("EventoCentroB", m_EventoCentroB);
    fx.Bool("EventoCentroC", m_EventoCentroC);
    fx.Bool("TrattStampaLocale", m_TrattStampaLocale);
    fx.Bool("TrattLogLocale", m_TrattLogLocale);
    fx.Text("IP_ADDR", m_IP_ADDR);
    fx.Long("POINT_ADDR", m_POINT_ADDR);
    fx.Bool("LAN_WTT", m_LAN_WTT);
    fx.Bool("SpontA", m_SpontA);
    fx.Bool("SpontB", m_SpontB);
    fx.Bool("SpontC", m_SpontC);
    fx.Long("DataSet_Id_A", m_DataSet_Id_A);
    fx.Long("DataSet_Id_B", m_DataSet_Id_B);
    fx.Long("DataSet_Id_C", m_DataSet_Id_C);
}

} // namespace dbpush
