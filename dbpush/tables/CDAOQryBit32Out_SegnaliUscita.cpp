// Binding of the saved query QueryBit32Out_SegnaliUscita, one member per column.
#include "dbpush/tables/CDAOQryBit32Out_SegnaliUscita.h"

namespace dbpush {

CDAOQryBit32Out_SegnaliUscita::CDAOQryBit32Out_SegnaliUscita(platform::db::Connection &db)
    : CDaoRecordset(db, "[QueryBit32Out_SegnaliUscita]")
{}

void CDAOQryBit32Out_SegnaliUscita::DoFieldExchange(FieldExchange &fx)
{
    fx.Long("IndiceBITOUT", m_IndiceBITOUT);
    fx.Text("Descrizione", m_Descrizione);
    fx.Long("TipoPunto", m_TipoPunto);
    fx.Bool("TrattStampaLocale", m_TrattStampaLocale);
    fx.Bool("TrattLogLocale", m_TrattLogLocale);
    fx.Long("SU_NumBit", m_SU_NumBit);
    fx.Bool("SU_UsaCriterioDatoValido", m_SU_UsaCriterioDatoValido);
    fx.Long("SU_CriterioDatoValido", m_SU_CriterioDatoValido);
    fx.Long("SU_DurMinImpulsoDato", m_SU_DurMinImpulsoDato);
    fx.Long("SU_StatoUscite", m_SU_StatoUscite);
    fx.Long("IndiceCella", m_IndiceCella);
    fx.Long("IndiceSubtelaio", m_IndiceSubtelaio);
    fx.Long("idTipoScheda", m_idTipoScheda);
    fx.Long("PostoCarta", m_PostoCarta);
    fx.Long("Posizione", m_Posizione);
    fx.Bool("CentroA", m_CentroA);
    fx.Bool("CentroB", m_CentroB);
    fx.Bool("CentroC", m_CentroC);
    fx.Long("Zona", m_Zona);
    fx.Long("Modalita", m_Modalita);
    fx.Bool("WTT", m_WTT);
}

} // namespace dbpush
