// Binding of the saved query QRY_Elkan_C_DC, one member per column.
#include "dbpush/tables/CDAOQry_Elkan_C_DC.h"

namespace dbpush {

CDAOQry_Elkan_C_DC::CDAOQry_Elkan_C_DC(platform::db::Connection &db)
    : CDaoRecordset(db, "[QRY_Elkan_C_DC]")
{}

void CDAOQry_Elkan_C_DC::DoFieldExchange(FieldExchange &fx)
{
    fx.Long("IndiceDC", m_IndiceDC);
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
    fx.Long("LINE_Elkan", m_LINE_Elkan);
    fx.Long("BAUD", m_BAUD);
    fx.Long("PARITY", m_PARITY);
    fx.Long("STOP", m_STOP);
    fx.Long("DATA", m_DATA);
    fx.Long("SER_TYPE", m_SER_TYPE);
    fx.Long("IndiceCella", m_IndiceCella);
    fx.Long("IndiceSubtelaio", m_IndiceSubtelaio);
    fx.Long("idTipoScheda", m_idTipoScheda);
    fx.Long("PostoCarta", m_PostoCarta);
    fx.Bool("WTT", m_WTT);
    fx.Long("Modalita", m_Modalita);
}

} // namespace dbpush
