// Binding of the saved query QRY_Elkan_C_RC, one member per column.
#include "dbpush/tables/CDAOQry_Elkan_C_RC.h"

namespace dbpush {

CDAOQry_Elkan_C_RC::CDAOQry_Elkan_C_RC(platform::db::Connection &db)
    : CDaoRecordset(db, "[QRY_Elkan_C_RC]")
{}

void CDAOQry_Elkan_C_RC::DoFieldExchange(FieldExchange &fx)
{
    fx.Long("BAUD", m_BAUD);
    fx.Bool("CentroA", m_CentroA);
    fx.Bool("CentroB", m_CentroB);
    fx.Bool("CentroC", m_CentroC);
    fx.Long("DATA", m_DATA);
    fx.Text("Descrizione", m_Descrizione);
    fx.Long("idTipoScheda", m_idTipoScheda);
    fx.Long("IndiceCella", m_IndiceCella);
    fx.Long("IndiceRSC", m_IndiceRSC);
    fx.Long("IndiceSubtelaio", m_IndiceSubtelaio);
    fx.Long("LINE_Elkan", m_LINE_Elkan);
    fx.Long("PARITY", m_PARITY);
    fx.Long("POINT_ADDR", m_POINT_ADDR);
    fx.Long("PostoCarta", m_PostoCarta);
    fx.Long("SER_TYPE", m_SER_TYPE);
    fx.Long("SLAVE_ADDR", m_SLAVE_ADDR);
    fx.Long("ID_LINEA", m_ID_LINEA);
    fx.Long("STOP", m_STOP);
    fx.Long("TipoPunto", m_TipoPunto);
    fx.Bool("TrattLogLocale", m_TrattLogLocale);
    fx.Bool("TrattStampaLocale", m_TrattStampaLocale);
    fx.Long("Zona", m_Zona);
    fx.Bool("WTT", m_WTT);
    fx.Long("Modalita", m_Modalita);
}

} // namespace dbpush
