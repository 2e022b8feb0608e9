// Binding of the saved query Qry_Elkan_C_SE, one member per column.
#include "dbpush/tables/CDAOQry_Elkan_C_SE.h"

namespace dbpush {

CDAOQry_Elkan_C_SE::CDAOQry_Elkan_C_SE(platform::db::Connection &db)
    : CDaoRecordset(db, "[Qry_Elkan_C_SE]")
{}

void CDAOQry_Elkan_C_SE::DoFieldExchange(FieldExchange &fx)
{
    fx.Long("IndiceSPC", m_IndiceSPC);
    fx.Text("Descrizione", m_Descrizione);
    fx.Long("TipoPunto", m_TipoPunto);
    fx.Bool("TrattStampaLocale", m_TrattStampaLocale);
    fx.Bool("TrattLogLocale", m_TrattLogLocale);
    fx.Bool("CentroA", m_CentroA);
    fx.Bool("CentroB", m_CentroB);
    fx.Bool("CentroC", m_CentroC);
    fx.Long("Zona", m_Zona);
    fx.Long("SLAVE_ADDR", m_SLAVE_ADDR);
    fx.Long("ID_LINEA", m_ID_LINEA);
    fx.Long("POINT_ADDR", m_POINT_ADDR);
    fx.Long("LOW_FS", m_LOW_FS);
    fx.Long("HI_FS", m_HI_FS);
    fx.Long("MinDiLINE_Elkan", m_MinDiLINE_Elkan);
    fx.Long("IndiceSubtelaio", m_IndiceSubtelaio);
    fx.Long("PostoCarta", m_PostoCarta);
    fx.Long("IEC_Type", m_IEC_Type);
    fx.Text("DescrUnitTecno", m_DescrUnitTecno);
    fx.Long("FondoScalaSupUnitTecno", m_FondoScalaSupUnitTecno);
    fx.Long("FondoScalaInfUnitTecno", m_FondoScalaInfUnitTecno);
    fx.Long("Modalita", m_Modalita);
}

} // namespace dbpush
