// Binding of the saved query QueryMNV_TMAnalogica, one member per column.
#include "dbpush/tables/CDAOQryMV_TmAnalogica.h"

namespace dbpush {

CDAOQryMV_TmAnalogica::CDAOQryMV_TmAnalogica(platform::db::Connection &db)
    : CDaoRecordset(db, "[QueryMNV_TMAnalogica]")
{}

void CDAOQryMV_TmAnalogica::DoFieldExchange(FieldExchange &fx)
{
    fx.Short("CifreDaStampareDopo", m_CifreDaStampareDopo);
    fx.Short("CifreDaStamparePrima", m_CifreDaStamparePrima);
    fx.Text("Descrizione", m_Descrizione);
    fx.Text("DescrUnitTecno", m_DescrUnitTecno);
    fx.Single("FondoScalaInfUnitTecno", m_FondoScalaInfUnitTecno);
    fx.Single("FondoScalaSupUnitTecno", m_FondoScalaSupUnitTecno);
    fx.Long("Gruppo", m_Gruppo);
    fx.Long("idTipoScheda", m_idTipoScheda);
    fx.Long("IEC_Measure_Type", m_IEC_Measure_Type);
    fx.Long("IndiceCella", m_IndiceCella);
    fx.Long("IndiceMNV", m_IndiceMNV);
    fx.Long("IndiceSubtelaio", m_IndiceSubtelaio);
    fx.Bool("InvioCiclico", m_InvioCiclico);
    fx.Bool("InvioDelta", m_InvioDelta);
    fx.Long("NumCicli", m_NumCicli);
    fx.Long("Posizione", m_Posizione);
    fx.Long("PostoCarta", m_PostoCarta);
    fx.Bool("SpontA", m_SpontA);
    fx.Bool("SpontB", m_SpontB);
    fx.Bool("SpontC", m_SpontC);
    fx.Long("StatoCentroA", m_StatoCentroA);
    fx.Long("StatoCentroB", m_StatoCentroB);
    fx.Long("StatoCentroC", m_StatoCentroC);
    fx.Long("StatoLogLocale", m_StatoLogLocale);
    fx.Long("StatoStampaLocale", m_StatoStampaLocale);
    fx.Single("TMA_AllarmeAltoValore", m_TMA_AllarmeAltoValore);
    fx.Single("TMA_AllarmeBassoValore", m_TMA_AllarmeBassoValore);
    fx.Single("TMA_DataReduction", m_TMA_DataReduction);
    fx.Long("TMA_DataReductionGrp", m_TMA_DataReductionGrp);
    fx.Single("TMA_FiltroAll", m_TMA_FiltroAll);
    fx.Single("TMA_Isteresi", m_TMA_Isteresi);
    fx.Long("TMA_PreAllarmeAltoGrp", m_TMA_PreAllarmeAltoGrp);
    fx.Single("TMA_PreAllarmeAltoValore", m_TMA_PreAllarmeAltoValore);
    fx.Long("TMA_PreAllarmeBassoGrp", m_TMA_PreAllarmeBassoGrp);
    fx.Single("TMA_PreAllarmeBassoValore", m_TMA_PreAllarmeBassoValore);
    fx.Single("TMA_Supervis0", m_TMA_Supervis0);
    fx.Long("TMA_TipoFondoscala", m_TMA_TipoFondoscala);
    fx.Long("TMAFds_Corrente", m_TMAFds_Corrente);
    fx.Long("TMAFds_Tensione", m_TMAFds_Tensione);
    fx.Single("ValCampoIngInf", m_ValCampoIngInf);
    fx.Single("ValCampoIngSup", m_ValCampoIngSup);
    fx.Bool("WTT", m_WTT);
    fx.Long("IEC_Normalized_Type", m_IEC_Normalized_Type);
    fx.Long("DataSet_Id_A", m_DataSet_Id_A);
    fx.Long("DataSet_Id_B", m_DataSet_Id_B);
    fx.Long("DataSet_Id_C", m_DataSet_Id_C);
}

} // namespace dbpush
