// Binding of the saved query QrySPI_TSSemplice, one member per column.
#include "dbpush/tables/CDAOQrySPI_TSSemplice.h"

namespace dbpush {

CDAOQrySPI_TSSemplice::CDAOQrySPI_TSSemplice(platform::db::Connection &db)
    : CDaoRecordset(db, "[QrySPI_TSSemplice]")
{}

void CDAOQrySPI_TSSemplice::DoFieldExchange(FieldExchange &fx)
{
    fx.Bool("CentroA", m_CentroA);
    fx.Bool("CentroB", m_CentroB);
    fx.Bool("CentroC", m_CentroC);
    fx.Text("Descrizione", m_Descrizione);
    fx.Bool("EventoCentroA", m_EventoCentroA);
    fx.Bool("EventoCentroB", m_EventoCentroB);
    fx.Bool("EventoCentroC", m_EventoCentroC);
    fx.Long("Gruppo", m_Gruppo);
    fx.Long("idTipoScheda", m_idTipoScheda);
    fx.Long("IndiceCella", m_IndiceCella);
    fx.Long("IndiceSPI", m_IndiceSPI);
    fx.Long("IndiceSubtelaio", m_IndiceSubtelaio);
    fx.Long("Posizione", m_Posizione);
    fx.Long("PostoCarta", m_PostoCarta);
    fx.Bool("SpontA", m_SpontA);
    fx.Bool("SpontB", m_SpontB);
    fx.Bool("SpontC", m_SpontC);
    fx.Bool("TrattLogLocale", m_TrattLogLocale);
    fx.Bool("TrattStampaLocale", m_TrattStampaLocale);
    fx.Long("TSS_DurStStabile", m_TSS_DurStStabile);
    fx.Long("TSS_FiltroAntiR", m_TSS_FiltroAntiR);
    fx.Long("TSS_NumVariazioni", m_TSS_NumVariazioni);
    fx.Bool("TSS_SoppOsc", m_TSS_SoppOsc);
    fx.Long("TSS_StatoRiposo", m_TSS_StatoRiposo);
    fx.Bool("WTT", m_WTT);
    fx.Long("DataSet_Id_A", m_DataSet_Id_A);
    fx.Long("DataSet_Id_B", m_DataSet_Id_B);
    fx.Long("DataSet_Id_C", m_DataSet_Id_C);
}

} // namespace dbpush
