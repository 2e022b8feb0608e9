// Binding of a SELECT on QAUTOM_M_ME, one member per bound column.
#include "dbpush/tables/CDaoQAUTOM_M_ME.h"

namespace dbpush {

CDaoQAUTOM_M_ME::CDaoQAUTOM_M_ME(platform::db::Connection &db)
    : CDaoRecordset(db, "SELECT * FROM QAUTOM_M_ME WHERE TIPOPUNTO=10")
{}

void CDaoQAUTOM_M_ME::DoFieldExchange(FieldExchange &fx)
{
    fx.Long("IndiceMNV", m_IndiceMNV);
    fx.Bool("WTT", m_WTT);
    fx.Long("Gruppo", m_Gruppo);
    fx.Text("Descrizione", m_Descrizione);
    fx.Long("TipoPunto", m_TipoPunto);
    fx.Bool("CentroA", m_CentroA);
    fx.Bool("CentroB", m_CentroB);
    fx.Bool("CentroC", m_CentroC);
    fx.Bool("EventoCentroC", m_EventoCentroC);
    fx.Bool("EventoCentroA", m_EventoCentroA);
    fx.Bool("EventoCentroB", m_EventoCentroB);
    fx.Bool("TrattStampaLocale", m_TrattStampaLocale);
    fx.Bool("TrattLogLocale", m_TrattLogLocale);
    fx.Bool("SpontA", m_SpontA);
    fx.Bool("SpontB", m_SpontB);
    fx.Bool("SpontC", m_SpontC);
}

} // namespace dbpush
