// Binding of the saved query QueryMNV_TMAnalogica, one member per column.
#pragma once

#include "dbpush/tables/CDaoRecordset.h"

#include <cstdint>
#include <string>

namespace dbpush {

class CDAOQryMV_TmAnalogica : public CDaoRecordset
{
public:
    explicit CDAOQryMV_TmAnalogica(platform::db::Connection &db);

    std::int16_t m_CifreDaStampareDopo = 0;
    std::int16_t m_CifreDaStamparePrima = 0;
    std::string m_Descrizione;
    std::string m_DescrUnitTecno;
    float m_FondoScalaInfUnitTecno = 0;
    float m_FondoScalaSupUnitTecno = 0;
    std::int32_t m_Gruppo = 0;
    std::int32_t m_idTipoScheda = 0;
    std::int32_t m_IEC_Measure_Type = 0;
    std::int32_t m_IndiceCella = 0;
    std::int32_t m_IndiceMNV = 0;
    std::int32_t m_IndiceSubtelaio = 0;
    bool m_InvioCiclico = false;
    bool m_InvioDelta = false;
    std::int32_t m_NumCicli = 0;
    std::int32_t m_Posizione = 0;
    std::int32_t m_PostoCarta = 0;
    bool m_SpontA = false;
    bool m_SpontB = false;
    bool m_SpontC = false;
    std::int32_t m_StatoCentroA = 0;
    std::int32_t m_StatoCentroB = 0;
    std::int32_t m_StatoCentroC = 0;
    std::int32_t m_StatoLogLocale = 0;
    std::int32_t m_StatoStampaLocale = 0;
    float m_TMA_AllarmeAltoValore = 0;
    float m_TMA_AllarmeBassoValore = 0;
    float m_TMA_DataReduction = 0;
    std::int32_t m_TMA_DataReductionGrp = 0;
    float m_TMA_FiltroAll = 0;
    float m_TMA_Isteresi = 0;
    std::int32_t m_TMA_PreAllarmeAltoGrp = 0;
    float m_TMA_PreAllarmeAltoValore = 0;
    std::int32_t m_TMA_PreAllarmeBassoGrp = 0;
    float m_TMA_PreAllarmeBassoValore = 0;
    float m_TMA_Supervis0 = 0;
    std::int32_t m_TMA_TipoFondoscala = 0;
    std::int32_t m_TMAFds_Corrente = 0;
    std::int32_t m_TMAFds_Tensione = 0;
    float m_ValCampoIngInf = 0;
    float m_ValCampoIngSup = 0;
    bool m_WTT = false;
    std::int32_t m_IEC_Normalized_Type = 0;
    std::int32_t m_DataSet_Id_A = 0;
    std::int32_t m_DataSet_Id_B = 0;
    std::int32_t m_DataSet_Id_C = 0;

protected:
    void DoFieldExchange(FieldExchange &fx) override;
};

} // namespace dbpush
