// Binding of the saved query QueryMNV_TMDigitale, one member per column.
#include "dbpush/tables/CDAOQryMV_TmDigitale.h"

namespace dbpush {

CDAOQryMV_TmDigitale::CDAOQryMV_TmDigitale(platform::db::Connection &db)
    : CDaoRecordset(db, "[QueryMNV_TMDigitale]")
{}

void CDAOQryMV_TmDigitale::DoFieldExchange(FieldExchange &fx)
{
    fx.Short("CifreDaStampareDopo", m_CifreDaStampareDopo);
    fx.Short("CifreDaStamparePrima", m_CifreDaStamparePrima);
    fx.Text("Descrizione", m_Descrizione);
    fx.Text("DescrUnitTecno", m_DescrUnitTecno);
    fx.Single("FondoScalaInfUnitTecno", m_FondoScalaInfUnitTecno);
    fx.Single("FondoScalaSupUnitTecno", m_FondoScalaSupUnitTecno);
    fx.Long("Gruppo", m_Gruppo);
    fx.Long("Id_OccupazioneC1", m_Id_OccupazioneC1);
    fx.Long("idTipoScheda", m_idTipoScheda);
    fx.Long("IndiceCella", m_IndiceCella);
    fx.Long("IndiceMNV", m_IndiceMNV);
    fx.Long("IndiceSubtelaio", m_IndiceSubtelaio);
    fx.Long("NumCifreOrBit", m_NumCifreOrBit);
    fx.Long("Posizione", m_Posizione);
    fx.Long("PostoCarta", m_PostoCarta);
    fx.Long("StatoCentroA", m_StatoCentroA);
    fx.Long("StatoCentroB", m_StatoCentroB);
    fx.Long("StatoCentroC", m_StatoCentroC);
    fx.Long("StatoLogLocale", m_StatoLogLocale);
    fx.Long("StatoStampaLocale", m_StatoStampaLocale);
    fx.Long("TipoPunto", m_TipoPunto);
    fx.Single("TMD_AllarmeAltoValore", m_TMD_AllarmeAltoValore);
    fx.Single("TMD_AllarmeBassoValore", m_TMD_AllarmeBassoValore);
    fx.Long("TMD_CriterioOrgMoto", m_TMD_CriterioOrgMoto);
    fx.Single("TMD_DataReduction", m_TMD_DataReduction);
    fx.Long("TMD_DataReductionGrp", m_TMD_DataReductionGrp);
    fx.Long("TMD_DurMinImpulso", m_TMD_DurMinImpulso);
    fx.Long("TMD_DurTempoAttesa", m_TMD_DurTempoAttesa);
    fx.Single("TMD_FiltroAll", m_TMD_FiltroAll);
    fx.Long("TMD_FiltroAntiR", m_TMD_FiltroAntiR);
    fx.Single("TMD_Isteresi", m_TMD_Isteresi);
    fx.Long("TMD_PreAllarmeAltoGrp", m_TMD_PreAllarmeAltoGrp);
    fx.Single("TMD_PreAllarmeAltoValore", m_TMD_PreAllarmeAltoValore);
    fx.Long("TMD_PreAllarmeBassoGrp", m_TMD_PreAllarmeBassoGrp);
    fx.Single("TMD_PreAllarmeBassoValore", m_TMD_PreAllarmeBassoValore);
    fx.Long("TMD_StatoIngressi", m_TMD_StatoIngressi);
    fx.Long("TMD_StatoRiposoImpulso", m_TMD_StatoRiposoImpulso);
    fx.Long("TMD_StatoRiposoStato", m_TMD_StatoRiposoStato);
    fx.Long("TMD_Tipo", m_TMD_Tipo);
    fx.Single("ValCampoIngInf", m_ValCampoIngInf);
    fx.Single("ValCampoIngSup", m_ValCampoIngSup);
    fx.Bool("WTT", m_WTT);
    fx.Bool("InvioCiclico", m_InvioCiclico);
    fx.Bool("InvioDelta", m_InvioDelta);
    fx.Long("NumCicli", m_NumCicli);
    fx.Bool("SpontA", m_SpontA);
    fx.Bool("SpontB", m_SpontB);
    fx.Bool("SpontC", m_SpontC);
    fx.Long("IEC_Measure_Type", m_IEC_Measure_Type);
    fx.Long("IEC_Normalized_Type", m_IEC_Normalized_Type);
    fx.Long("DataSet_Id_A", m_DataSet_Id_A);
    fx.Long("DataSet_Id_B", m_DataSet_Id_B);
    fx.Long("DataSet_Id_C", m_DataSet_Id_C);
}

} // namespace dbpush
