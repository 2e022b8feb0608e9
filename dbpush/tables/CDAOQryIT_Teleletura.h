// Binding of the saved query QueryIT_Telelettura, one member per column.
#pragma once

#include "dbpush/tables/CDaoRecordset.h"

#include <cstdint>
#include <string>

namespace dbpush {

class CDAOQryIT_Teleletura : public CDaoRecordset
{
public:
    explicit CDAOQryIT_Teleletura(platform::db::Connection &db);

    std::int32_t m_IndiceIT = 0;
    bool m_WTT = false;
    std::int32_t m_Gruppo = 0;
    std::string m_Descrizione;
    bool m_CentroA = false;
    bool m_CentroB = false;
    bool m_EventoCentroA = false;
    bool m_EventoCentroB = false;
    bool m_TrattStampaLocale = false;
    bool m_TrattLogLocale = false;
    std::int32_t m_StatoRiposo = 0;
    std::int32_t m_DurMinImpulso = 0;
    bool m_FreezeConAzzeramento = false;
    std::int32_t m_TipoPeriodo = 0;
    std::int32_t m_ValoreFreezeAutomatico = 0;
    std::int32_t m_PeriodoAzzeramento = 0;
    std::int32_t m_PeriodoIntegrazione = 0;
    std::int32_t m_Numeratore = 0;
    std::int32_t m_Denominatore = 0;
    std::int32_t m_FiltroAntiR = 0;
    std::int32_t m_Posizione = 0;
    std::int32_t m_IndiceCella = 0;
    std::int32_t m_IndiceSubtelaio = 0;
    std::int32_t m_idTipoScheda = 0;
    std::int32_t m_PostoCarta = 0;
    bool m_CentroC = false;
    bool m_EventoCentroC = false;
    bool m_SpontA = false;
    bool m_SpontB = false;
    bool m_SpontC = false;

protected:
    void DoFieldExchange(FieldExchange &fx) override;
};

} // namespace dbpush
