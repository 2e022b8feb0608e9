// Binding of the saved query QUERY_LAN_M_ME, one member per column.
#include "dbpush/tables/CDAOQry_LAN_M_ME.h"

namespace dbpush {

CDAOQry_LAN_M_ME::CDAOQry_LAN_M_ME(platform::db::Connection &db)
    : CDaoRecordset(db, "[QUERY_LAN_M_ME]")
{}

void CDAOQry_LAN_M_ME::DoFieldExchange(FieldExchange &fx)
{
    fx.Long("IEC_ADDR", m_IEC_ADDR);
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
    fx.Text("IP_ADDR", m_IP_ADDR);
    fx.Long("POINT_ADDR", m_POINT_ADDR);
    fx.Bool("LAN_WTT", m_LAN_WTT);
    fx.Bool("SpontA", m_SpontA);
    fx.Bool("SpontB", m_SpontB);
    fx.Bool("SpontC", m_SpontC);
}

} // namespace dbpush
