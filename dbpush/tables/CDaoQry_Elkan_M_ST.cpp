// Binding of the saved query Qry_Elkan_M_ST, one member per column.
#include "dbpush/tables/CDaoQry_Elkan_M_ST.h"

namespace dbpush {

CDaoQry_Elkan_M_ST::CDaoQry_Elkan_M_ST(platform::db::Connection &db)
    : CDaoRecordset(db, "[Qry_Elkan_M_ST]")
{}

void CDaoQry_Elkan_M_ST::DoFieldExchange(FieldExchange &fx)
{
    fx.Bool("CentroA", m_CentroA);
    fx.Bool("CentroB", m_CentroB);
    fx.Bool("CentroC", m_CentroC);
    fx.Text("Descrizione", m_Descrizione);
    fx.Bool("EventoCentroA", m_EventoCentroA);
    fx.Bool("EventoCentroB", m_EventoCentroB);
    fx.Bool("EventoCentroC", m_EventoCentroC);
    fx.Long("Gruppo", m_Gruppo);
    fx.Long("ID_LINEA", m_ID_LINEA);
    fx.Long("IndiceCella", m_IndiceCella);
    fx.Long("IndiceSTPI", m_IndiceSTPI);
    fx.Long("IndiceSubtelaio", m_IndiceSubtelaio);
    fx.Long("MinDiLINE_Elkan", m_MinDiLINE_Elkan);
    fx.Long("POINT_ADDR", m_POINT_ADDR);
    fx.Long("PostoCarta", m_PostoCarta);
    fx.Long("SLAVE_ADDR", m_SLAVE_ADDR);
    fx.Long("TipoPunto", m_TipoPunto);
    fx.Bool("TrattLogLocale", m_TrattLogLocale);
    fx.Bool("TrattStampaLocale", m_TrattStampaLocale);
    fx.Bool("WTT", m_WTT);
    fx.Long("COMM_ADDR", m_COMM_ADDR);
    fx.Long("idTipoScheda", m_idTipoScheda);
    fx.Bool("SpontA", m_SpontA);
    fx.Bool("SpontB", m_SpontB);
    fx.Bool("SpontC", m_SpontC);
    fx.Long("DataSet_Id_A", m_DataSet_Id_A);
    fx.Long("DataSet_Id_B", m_DataSet_Id_B);
    fx.Long("DataSet_Id_C", m_DataSet_Id_C);
}

} // namespace dbpush
