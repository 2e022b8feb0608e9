// Binding of the saved query QueryBit32Out_SegnaliUscita, one member per column.
#pragma once

#include "dbpush/tables/CDaoRecordset.h"

#include <cstdint>
#include <string>

namespace dbpush {

class CDAOQryBit32Out_SegnaliUscita : public CDaoRecordset
{
public:
    explicit CDAOQryBit32Out_SegnaliUscita(platform::db::Connection &db);

    std::int32_t m_IndiceBITOUT = 0;
    std::string m_Descrizione;
    std::int32_t m_TipoPunto = 0;
    bool m_TrattStampaLocale = false;
    bool m_TrattLogLocale = false;
    std::int32_t m_SU_NumBit = 0;
    bool m_SU_UsaCriterioDatoValido = false;
    std::int32_t m_SU_CriterioDatoValido = 0;
    std::int32_t m_SU_DurMinImpulsoDato = 0;
    std::int32_t m_SU_StatoUscite = 0;
    std::int32_t m_IndiceCella = 0;
    std::int32_t m_IndiceSubtelaio = 0;
    std::int32_t m_idTipoScheda = 0;
    std::int32_t m_PostoCarta = 0;
    std::int32_t m_Posizione = 0;
    bool m_CentroA = false;
    bool m_CentroB = false;
    bool m_CentroC = false;
    std::int32_t m_Zona = 0;
    std::int32_t m_Modalita = 0;
    bool m_WTT = false;

protected:
    void DoFieldExchange(FieldExchange &fx) override;
};

} // namespace dbpush
