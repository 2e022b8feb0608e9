// Binding of the saved query Qry_Elkan_M_ME, one member per column.
#include "dbpush/tables/CDAOQry_Elkan_M_ME.h"

namespace dbpush {

CDAOQry_Elkan_M_ME::CDAOQry_Elkan_M_ME(platform::db::Connection &db)
    : CDaoRecordset(db, "[Qry_Elkan_M_ME]")
{}

void CDAOQry_Elkan_M_ME::DoFieldExchange(FieldExchange &fx)
{
    fx.Long("IndiceMNV", m_IndiceMNV);
    fx.Bool("WTT", m_WTT);
    fx.Long("Gruppo", m_Gruppo);
    fx.Text("Descrizione", m_Descrizione);
    fx.Long("SLAVE_ADDR", m_SLAVE_ADDR);
    fx.Long("ID_LINEA", m_ID_LINEA);
    fx.Long("POINT_ADDR", m_POINT_ADDR);
    fx.Bool("CentroA", m_CentroA);
    fx.Bool("CentroB", m_CentroB);
    fx.Bool("CentroC", m_CentroC);
    fx.Bool("EventoCentroC", m_EventoCentroC);
    fx.Bool("EventoCentroA", m_EventoCentroA);
    fx.Bool("EventoCentroB", m_EventoCentroB);
    fx.Long("LOW_FS", m_LOW_FS);
    fx.Long("HI_FS", m_HI_FS);
    fx.Bool("TrattStampaLocale", m_TrattStampaLocale);
    fx.Bool("TrattLogLocale", m_TrattLogLocale);
    fx.Bool("Trend", m_Trend);
    fx.Long("IndiceCella", m_IndiceCella);
    fx.Long("IndiceSubtelaio", m_IndiceSubtelaio);
    fx.Long("idTipoScheda", m_idTipoScheda);
    fx.Long("PostoCarta", m_PostoCarta);
    fx.Long("COMM_ADDR", m_COMM_ADDR);
    fx.Long("MinDiLINE_Elkan", m_MinDiLINE_Elkan);
    fx.Bool("SpontA", m_SpontA);
    fx.Bool("SpontB", m_SpontB);
    fx.Bool("SpontC", m_SpontC);
}

} // namespace dbpush
