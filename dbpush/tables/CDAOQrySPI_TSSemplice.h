// Binding of the saved query QrySPI_TSSemplice, one member per column.
#pragma once

#include "dbpush/tables/CDaoRecordset.h"

#include <cstdint>
#include <string>

namespace dbpush {

class CDAOQrySPI_TSSemplice : public CDaoRecordset
{
public:
    explicit CDAOQrySPI_TSSemplice(platform::db::Connection &db);

    bool m_CentroA = false;
    bool m_CentroB = false;
    bool m_CentroC = false;
    std::string m_Descrizione;
    bool m_EventoCentroA = false;
    bool m_EventoCentroB = false;
    bool m_EventoCentroC = false;
    std::int32_t m_Gruppo = 0;
    std::int32_t m_idTipoScheda = 0;
    std::int32_t m_IndiceCella = 0;
    std::int32_t m_IndiceSPI = 0;
    std::int32_t m_IndiceSubtelaio = 0;
    std::int32_t m_Posizione = 0;
    std::int32_t m_PostoCarta = 0;
    bool m_SpontA = false;
    bool m_SpontB = false;
    bool m_SpontC = false;
    bool m_TrattLogLocale = false;
    bool m_TrattStampaLocale = false;
    std::int32_t m_TSS_DurStStabile = 0;
    std::int32_t m_TSS_FiltroAntiR = 0;
    std::int32_t m_TSS_NumVariazioni = 0;
    bool m_TSS_SoppOsc = false;
    std::int32_t m_TSS_StatoRiposo = 0;
    bool m_WTT = false;
    std::int32_t m_DataSet_Id_A = 0;
    std::int32_t m_DataSet_Id_B = 0;
    std::int32_t m_DataSet_Id_C = 0;

protected:
    void DoFieldExchange(FieldExchange &fx) override;
};

} // namespace dbpush
