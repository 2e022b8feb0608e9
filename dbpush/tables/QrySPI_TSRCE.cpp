// Binding of the saved query QrySPI_TSRCE, one member per column.
#include "dbpush/tables/QrySPI_TSRCE.h"

namespace dbpush {

QrySPI_TSRCE::QrySPI_TSRCE(platform::db::Connection &db)
    : CDaoRecordset(db, "[QrySPI_TSRCE]")
{}

void QrySPI_TSRCE::DoFieldExchange(FieldExchange &fx)
{
    fx.Long("IndiceSPI", m_IndiceSPI);
    fx.Bool("WTT", m_WTT);
    fx.Long("Gruppo", m_Gruppo);
    fx.Text("Descrizione", m_Descrizione);
    fx.Bool("CentroA", m_CentroA);
    fx.Bool("CentroB", m_CentroB);
    fx.Bool("CentroC", m_CentroC);
    fx.Bool("EventoCentroA", m_EventoCentroA);
    fx.Bool("EventoCentroB", m_EventoCentroB);
    fx.Bool("EventoCentroC", m_EventoCentroC);
    fx.Bool("TrattStampaLocale", m_TrattStampaLocale);
    fx.Bool("TrattLogLocale", m_TrattLogLocale);
    fx.Long("IndiceCella", m_IndiceCella);
    fx.Long("IndiceSubtelaio", m_IndiceSubtelaio);
    fx.Long("PostoCarta", m_PostoCarta);
    fx.Long("Posizione", m_Posizione);
    fx.Long("idTipoScheda", m_idTipoScheda);
    fx.Bool("SpontA", m_SpontA);
    fx.Bool("SpontB", m_SpontB);
    fx.Bool("SpontC", m_SpontC);
    fx.Long("TSS_StatoRiposo", m_TSS_StatoRiposo);
    fx.Long("TSS_FiltroAntiR", m_TSS_FiltroAntiR);
    fx.Long("TSS_TransSupp", m_TSS_TransSupp);
    fx.Bool("CentroAOpen", m_CentroAOpen);
    fx.Bool("CentroBOpen", m_CentroBOpen);
    fx.Bool("CentroCOpen", m_CentroCOpen);
    fx.Bool("EventoCentroAOpen", m_EventoCentroAOpen);
    fx.Bool("EventoCentroBOpen", m_EventoCentroBOpen);
    fx.Bool("EventoCentroCOpen", m_EventoCentroCOpen);
    fx.Bool("SpontAOpen", m_SpontAOpen);
    fx.Bool("SpontBOpen", m_SpontBOpen);
    fx.Bool("SpontCOpen", m_SpontCOpen);
    fx.Bool("TriggerOpen", m_TriggerOpen);
    fx.Bool("TriggerClose", m_TriggerClose);
    fx.Bool("TrattStampaLocaleOpen", m_TrattStampaLocaleOpen);
    fx.Bool("TrattLogLocaleOpen", m_TrattLogLocaleOpen);
    fx.Long("Prio", m_Prio);
    fx.Long("DataSet_Id_A", m_DataSet_Id_A);
    fx.Long("DataSet_Id_B", m_DataSet_Id_B);
    fx.Long("DataSet_Id_C", m_DataSet_Id_C);
}

} // namespace dbpush
