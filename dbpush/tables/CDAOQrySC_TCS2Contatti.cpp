// Binding of the saved query QuerySC_TCS2contatti, one member per column.
#include "dbpush/tables/CDAOQrySC_TCS2Contatti.h"

namespace dbpush {

CDAOQrySC_TCS2Contatti::CDAOQrySC_TCS2Contatti(platform::db::Connection &db)
    : CDaoRecordset(db, "[QuerySC_TCS2contatti]")
{}

void CDAOQrySC_TCS2Contatti::DoFieldExchange(FieldExchange &fx)
{
    fx.Long("IndiceSC", m_IndiceSC);
    fx.Text("Descrizione", m_Descrizione);
    fx.Bool("TrattStampaLocale", m_TrattStampaLocale);
    fx.Bool("TrattLogLocale", m_TrattLogLocale);
    fx.Short("RangeShort", m_RangeShort);
    fx.Single("ShortPulse", m_ShortPulse);
    fx.Short("RangeLong", m_RangeLong);
    fx.Single("LongPulse", m_LongPulse);
    fx.Long("IndiceCella", m_IndiceCella);
    fx.Long("IndiceSubtelaio", m_IndiceSubtelaio);
    fx.Long("idTipoScheda", m_idTipoScheda);
    fx.Long("PostoCarta", m_PostoCarta);
    fx.Long("Posizione", m_Posizione);
    fx.Bool("CentroA", m_CentroA);
    fx.Bool("CentroB", m_CentroB);
    fx.Bool("CentroC", m_CentroC);
    fx.Long("Zona", m_Zona);
    fx.Long("AsduType", m_AsduType);
    fx.Long("Trattamento", m_Trattamento);
    fx.Long("Trigger", m_Trigger);
    fx.Long("AutomationIndex", m_AutomationIndex);
    fx.Long("Modalita", m_Modalita);
    fx.Bool("WTT", m_WTT);
}

} // namespace dbpush
