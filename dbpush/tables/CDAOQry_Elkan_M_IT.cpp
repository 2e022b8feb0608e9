// Binding of the saved query Qry_Elkan_M_IT, one member per column.
#include "dbpush/tables/CDAOQry_Elkan_M_IT.h"

namespace dbpush {

CDAOQry_Elkan_M_IT::CDAOQry_Elkan_M_IT(platform::db::Connection &db)
    : CDaoRecordset(db, "[Qry_Elkan_M_IT]")
{}

void CDAOQry_Elkan_M_IT::DoFieldExchange(FieldExchange &fx)
{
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
    fx.Long("SLAVE_ADDR", m_SLAVE_ADDR);
    fx.Long("ID_LINEA", m_ID_LINEA);
    fx.Long("POINT_ADDR", m_POINT_ADDR);
    fx.Long("MinDiLINE_Elkan", m_MinDiLINE_Elkan);
    fx.Long("IndiceCella", m_IndiceCella);
    fx.Long("IndiceSubtelaio", m_IndiceSubtelaio);
    fx.Long("PostoCarta", m_PostoCarta);
    fx.Long("COMM_ADDR", m_COMM_ADDR);
    fx.Long("FREEZE_TIME", m_FREEZE_TIME);
    fx.Long("idTipoScheda", m_idTipoScheda);
    fx.Bool("SpontA", m_SpontA);
    fx.Bool("SpontB", m_SpontB);
    fx.Bool("SpontC", m_SpontC);
}

} // namespace dbpush
