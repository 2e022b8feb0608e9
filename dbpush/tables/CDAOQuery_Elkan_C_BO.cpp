// Binding of the saved query Qry_4S_C_BO, one member per column.
#include "dbpush/tables/CDAOQuery_Elkan_C_BO.h"

namespace dbpush {

CDAOQuery_Elkan_C_BO::CDAOQuery_Elkan_C_BO(platform::db::Connection &db)
    : CDaoRecordset(db, "[Qry_4S_C_BO]")
{}

void CDAOQuery_Elkan_C_BO::DoFieldExchange(FieldExchange &fx)
{
    fx.Long("IndiceBITOUT", m_IndiceBITOUT);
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
    fx.Long("IndiceCella", m_IndiceCella);
    fx.Long("IndiceSubtelaio", m_IndiceSubtelaio);
    fx.Long("PostoCarta", m_PostoCarta);
    fx.Long("Modalita", m_Modalita);
    fx.Bool("WTT", m_WTT);
}

} // namespace dbpush
