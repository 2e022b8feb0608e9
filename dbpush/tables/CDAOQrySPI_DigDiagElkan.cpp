// Binding of a SELECT on QuerySPI_DigDiagnostica, one member per bound column.
#include "dbpush/tables/CDAOQrySPI_DigDiagElkan.h"

namespace dbpush {

CDAOQrySPI_DigDiagElkan::CDAOQrySPI_DigDiagElkan(platform::db::Connection &db)
    : CDaoRecordset(db, "SELECT * FROM QuerySPI_DigDiagnostica WHERE TipoGuasto >= 1000")
{}

void CDAOQrySPI_DigDiagElkan::DoFieldExchange(FieldExchange &fx)
{
    fx.Long("IndiceSPI", m_IndiceSPI);
    fx.Long("Gruppo", m_Gruppo);
    fx.Text("Descrizione", m_Descrizione);
    fx.Bool("TrattStampaLocale", m_TrattStampaLocale);
    fx.Bool("TrattLogLocale", m_TrattLogLocale);
    fx.Long("IndiceCella", m_IndiceCella);
    fx.Bool("SpontA", m_SpontA);
    fx.Bool("SpontB", m_SpontB);
    fx.Bool("SpontC", m_SpontC);
    fx.Bool("CentroA", m_CentroA);
    fx.Bool("CentroB", m_CentroB);
    fx.Bool("CentroC", m_CentroC);
    fx.Bool("EventoCentroA", m_EventoCentroA);
    fx.Bool("EventoCentroB", m_EventoCentroB);
    fx.Bool("EventoCentroC", m_EventoCentroC);
    fx.Long("idTipoScheda", m_idTipoScheda);
    fx.Long("IndiceSubtelaio", m_IndiceSubtelaio);
    fx.Long("PostoCarta", m_PostoCarta);
    fx.Long("TipoGuasto", m_TipoGuasto);
    fx.Bool("WTT", m_WTT);
    fx.Long("DataSet_Id_A", m_DataSet_Id_A);
    fx.Long("DataSet_Id_B", m_DataSet_Id_B);
    fx.Long("DataSet_Id_C", m_DataSet_Id_C);
}

} // namespace dbpush
