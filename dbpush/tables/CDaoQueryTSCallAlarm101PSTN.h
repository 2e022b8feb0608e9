// Binding of a SELECT on QRY_LINE_STATUS_101_PSTN, one member per bound column.
#pragma once

#include "dbpush/tables/CDaoRecordset.h"

#include <cstdint>
#include <string>

namespace dbpush {

class CDaoQueryTSCallAlarm101PSTN : public CDaoRecordset
{
public:
    explicit CDaoQueryTSCallAlarm101PSTN(platform::db::Connection &db);

    std::int32_t m_IndiceSPI = 0;
    bool m_WTT = false;
    std::int32_t m_Gruppo = 0;
    std::string m_Descrizione;
    std::int32_t m_RTU_INDX = 0;
    std::int32_t m_LINE_Elkan = 0;
    std::int32_t m_IndiceCella = 0;
    std::int32_t m_IndiceSubtelaio = 0;
    std::int32_t m_idTipoScheda = 0;
    std::int32_t m_PostoCarta = 0;
    bool m_CentroA = false;
    bool m_CentroB = false;
    bool m_CentroC = false;
    bool m_EventoCentroA = false;
    bool m_EventoCentroB = false;
    bool m_EventoCentroC = false;
    bool m_SpontA = false;
    bool m_SpontB = false;
    bool m_SpontC = false;
    bool m_TrattLogLocale = false;
    bool m_TrattStampaLocale = false;

protected:
    void DoFieldExchange(FieldExchange &fx) override;
};

} // namespace dbpush
