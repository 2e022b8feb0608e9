// Binding of the saved query QuerySTPI_TapCDigitale, one member per column.
#include "dbpush/tables/CDAOQrySTPI_TapCDigitale.h"

namespace dbpush {

CDAOQrySTPI_TapCDigitale::CDAOQrySTPI_TapCDigitale(platform::db::Connection &db)
    : CDaoRecordset(db, "[QuerySTPI_TapCDigitale]")
{}

void CDAOQrySTPI_TapCDigitale::DoFieldExchange(FieldExchange &fx)
{
    fx.Long("IndiceSTPI", m_IndiceSTPI);
    fx.Bool("WTT", m_WTT);
    fx.Long("Gruppo", m_Gruppo);
    fx.Text("Descrizione", m_Descrizione);
    fx.Long("TipoPunto", m_TipoPunto);
    fx.Bool("CentroA", m_CentroA);
    fx.Bool("CentroB", m_CentroB);
    fx.Bool("EventoCentroA", m_EventoCentroA);
    fx.Bool("EventoCentroB", m_EventoCentroB);
    fx.Bool("TrattStampaLocale", m_TrattStampaLocale);
    fx.Bool("TrattLogLocale", m_TrattLogLocale);
    fx.Long("TCD_Tipo", m_TCD_Tipo);
    fx.Long("NumCifreOrBit", m_NumCifreOrBit);
    fx.Long("Posizione", m_Posizione);
    fx.Long("FiltroAntiR", m_FiltroAntiR);
    fx.Long("CriterioOrgMoto", m_CriterioOrgMoto);
    fx.Long("OrgMotoStatoRiposoImpulso", m_OrgMotoStatoRiposoImpulso);
    fx.Long("OrgMotoStatoRiposoStato", m_OrgMotoStatoRiposoStato);
    fx.Long("OrgMotoDurMinImpulso", m_OrgMotoDurMinImpulso);
    fx.Long("DurTempoAttesa", m_DurTempoAttesa);
    fx.Long("StatoIngressi", m_StatoIngressi);
    fx.Long("CriterioErrore", m_CriterioErrore);
    fx.Long("ErroreStatoRiposoImpulso", m_ErroreStatoRiposoImpulso);
    fx.Long("ErroreStatoRiposoStato", m_ErroreStatoRiposoStato);
    fx.Long("ErroreDurMinImpulso", m_ErroreDurMinImpulso);
    fx.Long("IndiceCella", m_IndiceCella);
    fx.Long("IndiceSubtelaio", m_IndiceSubtelaio);
    fx.Long("idTipoScheda", m_idTipoScheda);
    fx.Long("PostoCarta", m_PostoCarta);
    fx.Long("FormatoCriterio", m_FormatoCriterio);
    fx.Bool("CentroC", m_CentroC);
    fx.Bool("EventoCentroC", m_EventoCentroC);
    fx.Bool("SpontA", m_SpontA);
    fx.Bool("SpontB", m_SpontB);
    fx.Bool("SpontC", m_SpontC);
    fx.Long("DataSet_Id_A", m_DataSet_Id_A);
    fx.Long("DataSet_Id_B", m_DataSet_Id_B);
    fx.Long("DataSet_Id_C", m_DataSet_Id_C);
}

} // namespace dbpush
