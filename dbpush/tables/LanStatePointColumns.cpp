// Columns of the saved queries QUERY_LAN_M_BO, QUERY_LAN_M_ST and QUERY_LAN_M_DP, which
// select the same columns: one member per column, bound once for the three bindings.
#include "dbpush/tables/LanStatePointColumns.h"

#include <utility>

namespace dbpush {

LanStatePointColumns::LanStatePointColumns(platform::db::Connection &db, std::string defaultSql)
    : CDaoRecordset(db, std::move(defaultSql))
{}

void LanStatePointColumns::DoFieldExchange(FieldExchange &fx)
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
