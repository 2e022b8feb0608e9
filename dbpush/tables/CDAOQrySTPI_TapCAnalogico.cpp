// Binding of the saved query QuerySTPI_TapCAnalogico, one member per column.
#include "dbpush/tables/CDAOQrySTPI_TapCAnalogico.h"

namespace dbpush {

CDAOQrySTPI_TapCAnalogico::CDAOQrySTPI_TapCAnalogico(platform::db::Connection &db)
    : CDaoRecordset(db, "[QuerySTPI_TapCAnalogico]")
{}

void CDAOQrySTPI_TapCAnalogico::DoFieldExchange(FieldExchange &fx)
{
    fx.Bool("CentroA", m_CentroA);
    fx.Bool("CentroB", m_CentroB);
    fx.Bool("CentroC", m_CentroC);
    fx.Text("Descrizione", m_Descrizione);
    fx.Bool("EventoCentroA", m_EventoCentroA);
    fx.Bool("EventoCentroB", m_EventoCentroB);
    fx.Bool("EventoCentroC", m_EventoCentroC);
    fx.Long("Fds_Corrente", m_Fds_Corrente);
    fx.Long("Fds_Tensione", m_Fds_Tensione);
    fx.Long("Gruppo", m_Gruppo);
    fx.Long("idTipoScheda", m_idTipoScheda);
    fx.Long("IndiceCella", m_IndiceCella);
    fx.Long("IndiceSTPI", m_IndiceSTPI);
    fx.Long("IndiceSubtelaio", m_IndiceSubtelaio);
    fx.Long("Max_Count_Range", m_Max_Count_Range);
    fx.Long("Posizione", m_Posizione);
    fx.Long("PostoCarta", m_PostoCarta);
    fx.Bool("SpontA", m_SpontA);
    fx.Bool("SpontB", m_SpontB);
    fx.Bool("SpontC", m_SpontC);
    fx.Single("Supervis0", m_Supervis0);
    fx.Long("TipoFondoscala", m_TipoFondoscala);
    fx.Long("TipoPunto", m_TipoPunto);
    fx.Bool("TrattLogLocale", m_TrattLogLocale);
    fx.Bool("TrattStampaLocale", m_TrattStampaLocale);
    fx.Bool("WTT", m_WTT);
    fx.Long("DataSet_Id_A", m_DataSet_Id_A);
    fx.Long("DataSet_Id_B", m_DataSet_Id_B);
    fx.Long("DataSet_Id_C", m_DataSet_Id_C);
}

} // namespace dbpush
