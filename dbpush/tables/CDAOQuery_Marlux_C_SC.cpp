// Binding of the saved query QUERY_MARLUX_C_SC, one member per column.
#include "dbpush/tables/CDAOQuery_Marlux_C_SC.h"

namespace dbpush {

CDAOQuery_Marlux_C_SC::CDAOQuery_Marlux_C_SC(platform::db::Connection &db)
    : CDaoRecordset(db, "[QUERY_MARLUX_C_SC]")
{}

void CDAOQuery_Marlux_C_SC::DoFieldExchange(FieldExchange &fx)
{
    fx.Long("IndiceSC", m_IndiceSC);
    fx.Text("Descrizione", m_Descrizione);
    fx.Long("TipoPunto", m_TipoPunto);
    fx.Long("IndiceCella", m_IndiceCella);
    fx.Long("IndiceSubtelaio", m_IndiceSubtelaio);
    fx.Long("idTipoScheda", m_idTipoScheda);
    fx.Long("PostoCarta", m_PostoCarta);
    fx.Long("SLAVE_ADDR", m_SLAVE_ADDR);
    fx.Long("POINT_ADDR", m_POINT_ADDR);
    fx.Long("PT_BIT", m_PT_BIT);
    fx.Long("LINE_Elkan", m_LINE_Elkan);
    fx.Bool("TrattStampaLocale", m_TrattStampaLocale);
    fx.Bool("TrattLogLocale", m_TrattLogLocale);
    fx.Bool("CentroA", m_CentroA);
    fx.Bool("CentroB", m_CentroB);
    fx.Bool("CentroC", m_CentroC);
    fx.Long("Zona", m_Zona);
    fx.Bool("WTT", m_WTT);
    fx.Long("Modalita", m_Modalita);
}

} // namespace dbpush
