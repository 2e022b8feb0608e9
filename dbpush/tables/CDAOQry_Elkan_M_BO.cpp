// Binding of the saved query QRY_Elkan_M_BO, one member per column.
#include "dbpush/tables/CDAOQry_Elkan_M_BO.h"

namespace dbpush {

CDAOQry_Elkan_M_BO::CDAOQry_Elkan_M_BO(platform::db::Connection &db)
    : CDaoRecordset(db, "[QRY_Elkan_M_BO]")
{}

void CDAOQry_Elkan_M_BO::DoFieldExchange(FieldExchange &fx)
{
    fx.Long("BAUD", m_BAUD);
    fx.Bool("CentroA", m_CentroA);
    fx.Bool("CentroB", m_CentroB);
    fx.Bool("CentroC", m_CentroC);
    fx.Long("DATA", m_DATA);
    fx.Text("Descrizione", m_Descrizione);
    fx.Bool("EventoCentroA", m_EventoCentroA);
    fx.Bool("EventoCentroB", m_EventoCentroB);
    fx.Bool("EventoCentroC", m_EventoCentroC);
    fx.Long("Gruppo", m_Gruppo);
    fx.Long("idTipoScheda", m_idTipoScheda);
    fx.Long("IndiceBITS", m_IndiceBITS);
    fx.Long("IndiceCella", m_IndiceCella);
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
    fx.Bool("WTT", m_WTT);
    fx.Long("COMM_ADDR", m_COMM_ADDR);
    fx.Bool("SpontA", m_SpontA);
    fx.Bool("SpontB", m_SpontB);
    fx.Bool("SpontC", m_SpontC);
    fx.Long("DataSet_Id_A", m_DataSet_Id_A);
    fx.Long("DataSet_Id_B", m_DataSet_Id_B);
    fx.Long("DataSet_Id_C", m_DataSet_Id_C);
}

} // namespace dbpush
