// Binding of the saved query QuerySC_TCS1contatto, one member per column.
#include "dbpush/tables/CDAOQrySC_TCS1Contatto.h"

namespace dbpush {

CDAOQrySC_TCS1Contatto::CDAOQrySC_TCS1Contatto(platform::db::Connection &db)
    : CDaoRecordset(db, "[QuerySC_TCS1contatto]")
{}

void CDAOQrySC_TCS1Contatto::DoFieldExchange(FieldExchange &fx)
{
    fx.Bool("CentroA", m_CentroA);
    fx.Bool("CentroB", m_CentroB);
    fx.Bool("CentroC", m_CentroC);
    fx.Text("Descrizione", m_Descrizione);
    fx.Long("idTipoScheda", m_idTipoScheda);
    fx.Long("IndiceCella", m_IndiceCella);
    fx.Long("IndiceSC", m_IndiceSC);
    fx.Long("IndiceSubtelaio", m_IndiceSubtelaio);
    fx.Single("LongPulse", m_LongPulse);
    fx.Long("Posizione", m_Posizione);
    fx.Long("PostoCarta", m_PostoCarta);
    fx.Short("RangeLong", m_RangeLong);
    fx.Short("RangeShort", m_RangeShort);
    fx.Single("ShortPulse", m_ShortPulse);
    fx.Bool("TrattLogLocale", m_TrattLogLocale);
    fx.Bool("TrattStampaLocale", m_TrattStampaLocale);
    fx.Long("Zona", m_Zona);
    fx.Long("AsduType", m_AsduType);
    fx.Long("Trattamento", m_Trattamento);
    fx.Long("Trigger", m_Trigger);
    fx.Long("AutomationIndex", m_AutomationIndex);
    fx.Long("Modalita", m_Modalita);
    fx.Bool("WTT", m_WTT);
}

} // namespace dbpush
