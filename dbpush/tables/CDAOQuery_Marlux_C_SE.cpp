// Binding of the saved query QUERY_MARLUX_C_SE, one member per column.
#include "dbpush/tables/CDAOQuery_Marlux_C_SE.h"

namespace dbpush {

CDAOQuery_Marlux_C_SE::CDAOQuery_Marlux_C_SE(platform::db::Connection &db)
    : CDaoRecordset(db, "[QUERY_MARLUX_C_SE]")
{}

void CDAOQuery_Marlux_C_SE::DoFieldExchange(FieldExchange &fx)
{
    fx.Long("IndiceSPC", m_IndiceSPC);
    fx.Text("Descrizione", m_Descrizione);
    fx.Long("TipoPunto", m_TipoPunto);
    fx.Long("IndiceSubtelaio", m_IndiceSubtelaio);
    fx.Long("idTipoScheda", m_idTipoScheda);
    fx.Long("IndiceCella", m_IndiceCella);
    fx.Long("PostoCarta", m_PostoCarta);
    fx.Long("LINE_Elkan", m_LINE_Elkan);
    fx.Long("SLAVE_ADDR", m_SLAVE_ADDR);
    fx.Long("POINT_ADDR", m_POINT_ADDR);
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
