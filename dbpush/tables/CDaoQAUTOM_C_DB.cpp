// Binding of a SELECT on DoubleCommand, one member per bound column.
#include "dbpush/tables/CDaoQAUTOM_C_DB.h"

namespace dbpush {

CDaoQAUTOM_C_DB::CDaoQAUTOM_C_DB(platform::db::Connection &db)
    : CDaoRecordset(db, "SELECT * FROM DoubleCommand WHERE TIPOPUNTO=10 OR TIPOPUNTO=20")
{}

void CDaoQAUTOM_C_DB::DoFieldExchange(FieldExchange &fx)
{
    fx.Long("ID", m_ID);
    fx.Long("IndiceDC", m_IndiceDC);
    fx.Text("Descrizione", m_Descrizione);
    fx.Long("TipoPunto", m_TipoPunto);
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
