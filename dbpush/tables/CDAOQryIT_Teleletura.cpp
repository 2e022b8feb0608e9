// Binding of the saved query QueryIT_Telelettura, one member per column.
#include "dbpush/tables/CDAOQryIT_Teleletura.h"

namespace dbpush {

CDAOQryIT_Teleletura::CDAOQryIT_Teleletura(platform::db::Connection &db)
    : CDaoRecordset(db, "[QueryIT_Telelettura]")
{}

void CDAOQryIT_Teleletura::DoFieldExchange(FieldExchange &fx)
{
    fx.Long("IndiceIT", m_IndiceIT);
    fx.Bool("WTT", m_WTT);
    fx.Long("Gruppo", m_Gruppo);
    fx.Text("Descrizione", m_Descrizione);
    fx.Bool("CentroA", m_CentroA);
    fx.Bool("CentroB", m_CentroB);
    fx.Bool("EventoCentroA", m_EventoCentroA);
    fx.Bool("EventoCentroB", m_EventoCentroB);
    fx.Bool("TrattStampaLocale", m_TrattStampaLocale);
    fx.Bool("TrattLogLocale", m_TrattLogLocale);
    fx.Long("StatoRiposo", m_StatoRiposo);
    fx.Long("DurMinImpulso", m_DurMinImpulso);
    fx.Bool("FreezeConAzzeramento", m_FreezeConAzzeramento);
    fx.Long("TipoPeriodo", m_TipoPeriodo);
    fx.Long("ValoreFreezeAutomatico", m_ValoreFreezeAutomatico);
    fx.Long("PeriodoAzzeramento", m_PeriodoAzzeramento);
    fx.Long("PeriodoIntegrazione", m_PeriodoIntegrazione);
    fx.Long("Numeratore", m_Numeratore);
    fx.Long("Denominatore", m_Denominatore);
    fx.Long("FiltroAntiR", m_FiltroAntiR);
    fx.Long("Posizione", m_Posizione);
    fx.Long("IndiceCella", m_IndiceCella);
    fx.Long("IndiceSubtelaio", m_IndiceSubtelaio);
    fx.Long("idTipoScheda", m_idTipoScheda);
    fx.Long("PostoCarta", m_PostoCarta);
    fx.Bool("CentroC", m_CentroC);
    fx.Bool("EventoCentroC", m_EventoCentroC);
    fx.Bool("SpontA", m_SpontA);
    fx.Bool("SpontB", m_SpontB);
    fx.Bool("SpontC", m_SpontC);
}

} // namespace dbpush
