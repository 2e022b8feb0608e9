// Binding of the saved query QueryBIT32_TSMultiplo, one member per column.
#include "dbpush/tables/CDAOQryBit32_TSMultiplo.h"

namespace dbpush {

CDAOQryBit32_TSMultiplo::CDAOQryBit32_TSMultiplo(platform::db::Connection &db)
    : CDaoRecordset(db, "[QueryBIT32_TSMultiplo]")
{}

void CDAOQryBit32_TSMultiplo::DoFieldExchange(FieldExchange &fx)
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
    fx.Long("IndiceBITS", m_IndiceBITS);
    fx.Long("IndiceCella", m_IndiceCella);
    fx.Long("IndiceSubtelaio", m_IndiceSubtelaio);
    fx.Long("Posizione", m_Posizione);
    fx.Long("PostoCarta", m_PostoCarta);
    fx.Bool("SpontA", m_SpontA);
    fx.Bool("SpontB", m_SpontB);
    fx.Bool("SpontC", m_SpontC);
    fx.Long("TipoPunto", m_TipoPunto);
    fx.Bool("TrattLogLocale", m_TrattLogLocale);
    fx.Bool("TrattStampaLocale", m_TrattStampaLocale);
    fx.Long("TSM_CriterioExtTrigger", m_TSM_CriterioExtTrigger);
    fx.Long("TSM_DurMinImpulso", m_TSM_DurMinImpulso);
    fx.Long("TSM_DurTempoAttesa", m_TSM_DurTempoAttesa);
    fx.Long("TSM_FiltroAntiR", m_TSM_FiltroAntiR);
    fx.Long("TSM_NumBit", m_TSM_NumBit);
    fx.Long("TSM_StatoIngressi", m_TSM_StatoIngressi);
    fx.Long("TSM_StatoRiposoImpulso", m_TSM_StatoRiposoImpulso);
    fx.Long("TSM_TransizFronte", m_TSM_TransizFronte);
    fx.Bool("WTT", m_WTT);
    fx.Long("DataSet_Id_A", m_DataSet_Id_A);
    fx.Long("DataSet_Id_B", m_DataSet_Id_B);
    fx.Long("DataSet_Id_C", m_DataSet_Id_C);
}

} // namespace dbpush
