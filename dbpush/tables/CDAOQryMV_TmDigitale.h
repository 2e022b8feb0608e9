// Binding of the saved query QueryMNV_TMDigitale, one member per column.
#pragma once

#include "dbpush/tables/CDaoRecordset.h"

#include <cstdint>
#include <string>

namespace dbpush {

class CDAOQryMV_TmDigitale : public CDaoRecordset
{
public:
    explicit CDAOQryMV_TmDigitale(platform::db::Connection &db);

    std::int16_t m_CifreDaStampareDopo = 0;
    std::int16_t m_CifreDaStamparePrima = 0;
    std::string m_Descrizione;
    std::string m_DescrUnitTecno;
    float m_FondoScalaInfUnitTecno = 0;
    float m_FondoScalaSupUnitTecno = 0;
    std::int32_t m_Gruppo = 0;
    std::int32_t m_Id_OccupazioneC1 = 0;
    std::int32_t m_idTipoScheda = 0;
    std::int32_t m_IndiceCella = 0;
    std::int32_t m_IndiceMNV = 0;
    std::int32_t m_IndiceSubtelaio = 0;
    std::int32_t m_NumCifreOrBit = 0;
    std::int32_t m_Posizione = 0;
    std::int32_t m_PostoCarta = 0;
    std::int32_t m_StatoCentroA = 0;
    std::int32_t m_StatoCentroB = 0;
    std::int32_t m_StatoCentroC = 0;
    std::int32_t m_StatoLogLocale = 0;
    std::int32_t m_StatoStampaLocale = 0;
    std::int32_t m_TipoPunto = 0;
    float m_TMD_AllarmeAltoValore = 0;
    float m_TMD_AllarmeBassoValore = 0;
    std::int32_t m_TMD_CriterioOrgMoto = 0;
    float m_TMD_DataReduction = 0;
    std::int32_t m_TMD_DataReductionGrp = 0;
    std::int32_t m_TMD_DurMinImpulso = 0;
    std::int32_t m_TMD_DurTempoAttesa = 0;
    float m_TMD_FiltroAll = 0;
    std::int32_t m_TMD_FiltroAntiR = 0;
    float m_TMD_Isteresi = 0;
    std::int32_t m_TMD_PreAllarmeAltoGrp = 0;
    float m_TMD_PreAllarmeAltoValore = 0;
    std::int32_t m_TMD_PreAllarmeBassoGrp = 0;
    float m_TMD_PreAllarmeBassoValore = 0;
    std::int32_t m_TMD_StatoIngressi = 0;
    std::int32_t m_TMD_StatoRiposoImpulso = 0;
    std::int32_t m_TMD_StatoRiposoStato = 0;
    std::int32_t m_TMD_Tipo = 0;
    float m_ValCampoIngInf = 0;
    float m_ValCampoIngSup = 0;
    bool m_WTT = false;
    bool m_InvioCiclico = false;
    bool m_InvioDelta = false;
    std::int32_t m_NumCicli = 0;
    bool m_SpontA = false;
    bool m_SpontB = false;
    bool m_SpontC = false;
    std::int32_t m_IEC_Measure_Type = 0;
    std::int32_t m_IEC_Normalized_Type = 0;
    std::int32_t m_DataSet_Id_A = 0;
    std::int32_t m_DataSet_Id_B = 0;
    std::int32_t m_DataSet_Id_C = 0;

protected:
    void DoFieldExchange(FieldExchange &fx) override;
};

} // namespace dbpush
