// Binding of the saved query QUERY_LAN_M_IT, one member per column.
#include "dbpush/tables/CDaoQry_LAN_M_IT.h"

namespace dbpush {

CDaoQry_LAN_M_IT::CDaoQry_LAN_M_IT(platform::db::Connection &db)
    : CDaoRecordset(db, "[QUERY_LAN_M_IT]")
{}

void CDaoQry_LAN_M_IT::DoFieldExchange(FieldExchange &fx)
{
    fx.Bool("CentroA", m_CentroA);
    fx.Bool("CentroB", m_CentroB);
    fx.Bool("CentroC", m_CentroC);
    fx.Text("Descrizione", m_Descrizione);
    fx.Bool("EventoCentroA", m_EventoCentroA);
    fx.Bool("EventoCentroB", m_EventoCentroB);
    fx.Bool("EventoCentroC", m_EventoCentroC);
    fx.Long("Gruppo", m_Gruppo);
    fx.Long("IEC_ADDR", m_IEC_ADDR);
    fx.Text("IP_ADDR", m_IP_ADDR);
    fx.Bool("LAN_WTT", m_LAN_WTT);
    fx.Long("POINT_ADDR", m_POINT_ADDR);
    fx.Long("TipoPunto", m_TipoPunto);
    fx.Bool("TrattLogLocale", m_TrattLogLocale);
    fx.Bool("TrattStampaLocale", m_TrattStampaLocale);
    fx.Bool("WTT", m_WTT);
    fx.Bool("SpontA", m_SpontA);
    fx.Bool("SpontB", m_SpontB);
    fx.Bool("SpontC", m_SpontC);
}

} // namespace dbpush
