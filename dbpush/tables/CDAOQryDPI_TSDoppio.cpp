// Binding of the saved query QryDPI_TSDoppio, one member per column.
#include "dbpush/tables/CDAOQryDPI_TSDoppio.h"

namespace dbpush {

CDAOQryDPI_TSDoppio::CDAOQryDPI_TSDoppio(platform::db::Connection &db)
    : CDaoRecordset(db, "[QryDPI_TSDoppio]")
{}

void CDAOQryDPI_TSDoppio::DoFieldExchange(FieldExchange &fx)
{
    fx.Long("IndiceDPI", m_IndiceDPI);
    fx.Long("Gruppo", m_Gruppo);
    fx.Text("Descrizione", m_Descrizione);
    fx.Bool("TrattStampaLocale", m_TrattStampaLocale);
    fx.Bool("TrattLogLocale", m_TrattLogLocale);
    fx.Long("IndiceCella", m_IndiceCella);
    fx.Long("IndiceSubtelaio", m_IndiceSubtelaio);
    fx.Long("idTipoScheda", m_idTipoScheda);
    fx.Long("PostoCarta", m_PostoCarta);
    fx.Long("PosizioneC1", m_PosizioneC1);
    fx.Long("TSD_C1_StatoRiposo", m_TSD_C1_StatoRiposo);
    fx.Long("PosizioneC2", m_PosizioneC2);
    fx.Long("TSD_C2_StatoRiposo", m_TSD_C2_StatoRiposo);
    fx.Long("TSD_FiltroAntiR", m_TSD_FiltroAntiR);
    fx.Bool("CentroA", m_CentroA);
    fx.Bool("CentroB", m_CentroB);
    fx.Bool("EventoCentroA", m_EventoCentroA);
    fx.Bool("EventoCentroB", m_EventoCentroB);
    fx.Bool("WTT", m_WTT);
    fx.Single("TSD_FiltroSopStInter", m_TSD_FiltroSopStInter);
    fx.Bool("CentroC", m_CentroC);
    fx.Bool("EventoCentroC", m_EventoCentroC);
    fx.Long("ContribuenteCH", m_ContribuenteCH);
    fx.Bool("SpontA", m_SpontA);
    fx.Bool("SpontB", m_SpontB);
    fx.Bool("SpontC", m_SpontC);
    fx.Long("DataSet_Id_A", m_DataSet_Id_A);
    fx.Long("DataSet_Id_B", m_DataSet_Id_B);
    fx.Long("DataSet_Id_C", m_DataSet_Id_C);
}

} // namespace dbpush
