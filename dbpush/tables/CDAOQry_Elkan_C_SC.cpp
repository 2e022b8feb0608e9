// Binding of the saved query QRY_Elkan_C_SC, one member per column.
#include "dbpush/tables/CDAOQry_Elkan_C_SC.h"

namespace dbpush {

CDAOQry_Elkan_C_SC::CDAOQry_Elkan_C_SC(platform::db::Connection &db)
    : CDaoRecordset(db, "[QRY_Elkan_C_SC]")
{}

void CDAOQry_Elkan_C_SC::DoFieldExchange(FieldExchange &fx)
{
    fx.Long("IndiceSC", m_IndiceSC);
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
    fx.Long("MinDiLINE_Elkan", m_MinDiLINE_Elkan);
    fx.Long("IndiceSubtelaio", m_IndiceSubtelaio);
    fx.Long("PostoCarta", m_PostoCarta);
    fx.Bool("WTT", m_WTT);
    fx.Long("Modalita", m_Modalita);
}

} // namespace dbpush
