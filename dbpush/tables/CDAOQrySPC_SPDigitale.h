// Binding of the saved query QuerySPC_SPDigitale, one member per column.
#pragma once

#include "dbpush/tables/CDaoRecordset.h"

#include <cstdint>
#include <string>

namespace dbpush {

class CDAOQrySPC_SPDigitale : public CDaoRecordset
{
public:
    explicit CDAOQrySPC_SPDigitale(platform::db::Connection &db);

    std::int32_t m_IndiceSPC = 0;
    std::string m_Descrizione;
    bool m_TrattStampaLocale = false;
    bool m_TrattLogLocale = false;
    std::int32_t m_SPD_Tipo = 0;
    std::int32_t m_NumCifreBCD = 0;
    std::int32_t m_NumBitBINARIO = 0;
    std::int32_t m_SPD_StatoUscite = 0;
    std::int32_t m_SPD_TimeoutAggLinea = 0;
    std::int32_t m_SPD_VarMaxAcc = 0;
    std::int32_t m_SPD_CriterioConvalida = 0;
    std::int32_t m_SPD_CriterioDatoValido = 0;
    std::int32_t m_SPD_DurMinImpulsoDato = 0;
    std::int32_t m_IndiceCella = 0;
    std::int32_t m_IndiceSubtelaio = 0;
    std::int32_t m_idTipoScheda = 0;
    std::int32_t m_PostoCarta = 0;
    std::int32_t m_Posizione = 0;
    bool m_CentroA = false;
    bool m_CentroB = false;
    bool m_SPD_UsaTimeout = false;
    bool m_CentroC = false;
    std::int32_t m_Zona = 0;
    std::int32_t m_IEC_Type = 0;
    std::string m_DescrUnitTecno;
    std::int32_t m_FondoScalaSupUnitTecno = 0;
    std::int32_t m_FondoScalaInfUnitTecno = 0;
    std::int32_t m_Modalita = 0;

protected:
    void DoFieldExchange(FieldExchange &fx) override;
};

} // namespace dbpush
