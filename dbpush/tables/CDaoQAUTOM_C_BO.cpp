// Binding of a SELECT on BitString32Bit_Output, one member per bound column.
#include "dbpush/tables/CDaoQAUTOM_C_BO.h"

namespace dbpush {

CDaoQAUTOM_C_BO::CDaoQAUTOM_C_BO(platform::db::Connection &db)
    : CDaoRecordset(db, "SELECT * FROM BitString32Bit_Output WHERE TIPOPUNTO=10")
{}

void CDaoQAUTOM_C_BO::DoFieldExchange(FieldExchange &fx)
{
    fx.Long("ID", m_ID);
    fx.Long("IndiceBITOUT", m_IndiceBITOUT);
    fx.Text("Descrizione", m_Descrizione);
    fx.Long("TipoPunto", m_TipoPunto);
    fx.Bool("TrattStampaLocale", m_TrattStampaLocale);
    fx.Bool("TrattLogLocale", m_TrattLogLocale);
    fx.Bool("CentroA", m_CentroA);
    fx.Bool("CentroB", m_CentroB);
    fx.Bool("CentroC", m_CentroC);
    fx.Long("Zona", m_Zona);
    fx.Long("Modalita", m_Modalita);
    fx.Bool("WTT", m_WTT);
}

} // namespace dbpush
