// Binding of a SELECT on SetPointCommand, one member per bound column.
#include "dbpush/tables/CDaoQAUTOM_C_SE.h"

namespace dbpush {

CDaoQAUTOM_C_SE::CDaoQAUTOM_C_SE(platform::db::Connection &db)
    : CDaoRecordset(db, "SELECT * FROM SetPointCommand WHERE TIPOPUNTO=10 OR TIPOPUNTO=20")
{}

void CDaoQAUTOM_C_SE::DoFieldExchange(FieldExchange &fx)
{
    fx.Long("ID", m_ID);
    fx.Long("IndiceSPC", m_IndiceSPC);
    fx.Text("Descrizione", m_Descrizione);
    fx.Long("TipoPunto", m_TipoPunto);
    fx.Bool("TrattStampaLocale", m_TrattStampaLocale);
    fx.Bool("TrattLogLocale", m_TrattLogLocale);
    fx.Bool("CentroA", m_CentroA);
    fx.Bool("CentroB", m_CentroB);
    fx.Bool("CentroC", m_CentroC);
    fx.Long("Zona", m_Zona);
    fx.Long("IEC_Type", m_IEC_Type);
    fx.Text("DescrUnitTecno", m_DescrUnitTecno);
    fx.Long("FondoScalaSupUnitTecno", m_FondoScalaSupUnitTecno);
    fx.Long("FondoScalaInfUnitTecno", m_FondoScalaInfUnitTecno);
    fx.Long("Modalita", m_Modalita);
}

} // namespace dbpush
