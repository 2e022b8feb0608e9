// Binding of a SELECT on SinglePointInformation, one member per bound column.
#include "dbpush/tables/CDaoQrySpSbloccoSpont.h"

namespace dbpush {

CDaoQrySpSbloccoSpont::CDaoQrySpSbloccoSpont(platform::db::Connection &db)
    : CDaoRecordset(db, "SELECT * FROM SinglePointInformation"
                        " WHERE TIPOPUNTO = 11 OR TIPOPUNTO = 12 OR TIPOPUNTO = 13")
{}

void CDaoQrySpSbloccoSpont::DoFieldExchange(FieldExchange &fx)
{
    fx.Long("ID", m_ID);
    fx.Long("IndiceSPI", m_IndiceSPI);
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
    fx.Long("DataSet_Id_A", m_DataSet_Id_A);
    fx.Long("DataSet_Id_B", m_DataSet_Id_B);
    fx.Long("DataSet_Id_C", m_DataSet_Id_C);
}

} // namespace dbpush
