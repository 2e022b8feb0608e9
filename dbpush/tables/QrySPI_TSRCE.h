// Binding of the saved query QrySPI_TSRCE, one member per column.
#pragma once

#include "dbpush/tables/CDaoRecordset.h"

#include <cstdint>
#include <string>

namespace dbpush {

class QrySPI_TSRCE : public CDaoRecordset
{
public:
    explicit QrySPI_TSRCE(platform::db::Connection &db);

    std::int32_t m_IndiceSPI = 0;
    bool m_WTT = false;
    std::int32_t m_Gruppo = 0;
    std::string m_Descrizione;
    bool m_CentroA = false;
    bool m_CentroB = false;
    bool m_CentroC = false;
    bool m_EventoCentroA = false;
    bool m_EventoCentroB = false;
    bool m_EventoCentroC = false;
    bool m_TrattStampaLocale = false;
    bool m_TrattLogLocale = false;
    std::int32_t m_IndiceCella = 0;
    std::int32_t m_IndiceSubtelaio = 0;
    std::int32_t m_PostoCarta = 0;
    std::int32_t m_Posizione = 0;
    std::int32_t m_idTipoScheda = 0;
    bool m_SpontA = false;
    bool m_SpontB = false;
    bool m_SpontC = false;
    std::int32_t m_TSS_StatoRiposo = 0;
    std::int32_t m_TSS_FiltroAntiR = 0;
    std::int32_t m_TSS_TransSupp = 0;
    bool m_CentroAOpen = false;
    bool m_CentroBOpen = false;
    bool m_CentroCOpen = false;
    bool m_EventoCentroAOpen = false;
    bool m_EventoCentroBOpen = false;
    bool m_EventoCentroCOpen = false;
    bool m_SpontAOpen = false;
    bool m_SpontBOpen = false;
    bool m_SpontCOpen = false;
    bool m_TriggerOpen = false;
    bool m_TriggerClose = false;
    bool m_TrattStampaLocaleOpen = false;
    bool m_TrattLogLocaleOpen = false;
    std::int32_t m_Prio = 0;
    std::int32_t m_DataSet_Id_A = 0;
    std::int32_t m_DataSet_Id_B = 0;
    std::int32_t m_DataSet_Id_C = 0;

protected:
    void DoFieldExchange(FieldExchange &fx) override;
};

} // namespace dbpush
