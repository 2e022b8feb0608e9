// Columns of the saved queries QueryDC_TCDoppio and QueryDC_TCDoppio2C, which select the
// same double command columns: one member per column, bound once for both bindings.
#include "dbpush/tables/DoubleCommandColumns.h"

#include <utility>

namespace dbpush {

DoubleCommandColumns::DoubleCommandColumns(platform::db::Connection &db, std::string defaultSql)
    : CDaoRecordset(db, std::move(defaultSql))
{}

void DoubleCommandColumns::DoFieldExchange(FieldExchange &fx)
{
    fx.Long("IndiceDC", m_IndiceDC);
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
