// Binding of a SELECT on IntegratedTotals, one member per bound column.
#include "dbpush/tables/CDaoQAUTOM_M_IT.h"

namespace dbpush {

CDaoQAUTOM_M_IT::CDaoQAUTOM_M_IT(platform::db::Connection &db)
    : CDaoRecordset(db, "SELECT * FROM IntegratedTotals WHERE TIPOPUNTO=10")
{}

void CDaoQAUTOM_M_IT::DoFieldExchange(FieldExchange &fx)
{
    fx.Long("ID", m_ID);
    fx.Long("IndiceIT", m_IndiceIT);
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
    fx.Bool("SpontA", m_SpontA);
    fx.Bool("SpontB", m_SpontB);
    fx.Bool("SpontC", m_SpontC);
}

} // namespace dbpush
