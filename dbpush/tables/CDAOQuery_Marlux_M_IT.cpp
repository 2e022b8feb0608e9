// Binding of the saved query QUERY_MARLUX_M_IT, one member per column.
#include "dbpush/tables/CDAOQuery_Marlux_M_IT.h"

namespace dbpush {

CDAOQuery_Marlux_M_IT::CDAOQuery_Marlux_M_IT(platform::db::Connection &db)
    : CDaoRecordset(db, "[QUERY_MARLUX_M_IT]")
{}

void CDAOQuery_Marlux_M_IT::DoFieldExchange(FieldExchange &fx)
{
    fx.Long("IndiceIT", m_IndiceIT);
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
}

} // namespace dbpush
