// Binding of the saved query QRY_TC_CALL_101_PSTN, one member per column.
#include "dbpush/tables/CDaoQueryTCCall101PSTN.h"

namespace dbpush {

CDaoQueryTCCall101PSTN::CDaoQueryTCCall101PSTN(platform::db::Connection &db)
    : CDaoRecordset(db, "[QRY_TC_CALL_101_PSTN]")
{}

void CDaoQueryTCCall101PSTN::DoFieldExchange(FieldExchange &fx)
{
    fx.Long("IndiceSC", m_IndiceSC);
    fx.Text("Descrizione", m_Descrizione);
    fx.Long("TipoPunto", m_TipoPunto);
    fx.Long("Expr1003", m_Expr1003);
    fx.Long("RTU_INDX", m_RTU_INDX);
    fx.Long("LINK_ADDR", m_LINK_ADDR);
    fx.Long("COMM_ADDR", m_COMM_ADDR);
    fx.Long("LINE_Elkan", m_LINE_Elkan);
    fx.Long("IndiceCella", m_IndiceCella);
    fx.Long("IndiceSubtelaio", m_IndiceSubtelaio);
    fx.Long("idTipoScheda", m_idTipoScheda);
    fx.Long("PostoCarta", m_PostoCarta);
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
