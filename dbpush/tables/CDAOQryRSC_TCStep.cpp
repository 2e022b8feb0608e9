// Binding of the saved query QueryRSC_TCStep, one member per column.
#include "dbpush/tables/CDAOQryRSC_TCStep.h"

namespace dbpush {

CDAOQryRSC_TCStep::CDAOQryRSC_TCStep(platform::db::Connection &db)
    : CDaoRecordset(db, "[QueryRSC_TCStep]")
{}

void CDAOQryRSC_TCStep::DoFieldExchange(FieldExchange &fx)
{
    fx.Long("IndiceRSC", m_IndiceRSC);
    fx.Text("Descrizione", m_Descrizione);
    fx.Bool("TrattStampaLocale", m_TrattStampaLocale);
    fx.Bool("TrattLogLocale", m_TrattLogLocale);
    fx.Bool("CentroA", m_CentroA);
    fx.Bool("CentroB", m_CentroB);
    fx.Bool("CentroC", m_CentroC);
    fx.Short("RangeShort", m_RangeShort);
    fx.Single("ShortPulse", m_ShortPulse);
    fx.Short("RangeLong", m_RangeLong);
    fx.Single("LongPulse", m_LongPulse);
    fx.Long("Posizione", m_Posizione);
    fx.Long("IndiceCella", m_IndiceCella);
    fx.Long("IndiceSubtelaio", m_IndiceSubtelaio);
    fx.Long("idTipoScheda", m_idTipoScheda);
    fx.Long("Zona", m_Zona);
    fx.Long("PostoCarta", m_PostoCarta);
    fx.Long("AsduTypeOn", m_AsduTypeOn);
    fx.Long("TrattamentoOn", m_TrattamentoOn);
    fx.Long("TriggerOn", m_TriggerOn);
    fx.Long("AsduTypeOff", m_AsduTypeOff);
    fx.Long("TrattamentoOff", m_TrattamentoOff);
    fx.Long("TriggerOff", m_TriggerOff);
    fx.Bool("WTT", m_WTT);
    fx.Long("AutomationIndexOn", m_AutomationIndexOn);
    fx.Long("AutomationIndexOff", m_AutomationIndexOff);
    fx.Long("Modalita", m_Modalita);
}

} // namespace dbpush
