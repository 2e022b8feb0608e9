// Binding of the saved query QUERY_LAN_M_IT, one member per column.
#pragma once

#include "dbpush/tables/CDaoRecordset.h"

#include <cstdint>
#include <string>

namespace dbpush {

class CDaoQry_LAN_M_IT : public CDaoRecordset
{
public:
    explicit CDaoQry_LAN_M_IT(platform::db::Connection &db);

    bool m_CentroA = false;
    bool m_CentroB = false;
    bool m_CentroC = false;
    std::string m_Descrizione;
    bool m_EventoCentroA = false;
    bool m_EventoCentroB = false;
    bool m_EventoCentroC = false;
    std::int32_t m_Gruppo = 0;
    std::int32_t m_IEC_ADDR = 0;
    std::string m_IP_ADDR;
    bool m_LAN_WTT = false;
    std::int32_t m_POINT_ADDR = 0;
    std::int32_t m_TipoPunto = 0;
    bool m_TrattLogLocale = false;
    bool m_TrattStampaLocale = false;
    bool m_WTT = false;
    bool m_SpontA = false;
    bool m_SpontB = false;
    bool m_SpontC = false;

protected:
    void DoFieldExchange(FieldExchange &fx) override;
};

} // namespace dbpush
