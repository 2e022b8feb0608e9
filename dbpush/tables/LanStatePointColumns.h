// Columns of the saved queries QUERY_LAN_M_BO, QUERY_LAN_M_ST and QUERY_LAN_M_DP, which
// select the same columns: one member per column, bound once for the three bindings.
#pragma once

#include "dbpush/tables/CDaoRecordset.h"

#include <cstdint>
#include <string>

namespace dbpush {

class LanStatePointColumns : public CDaoRecordset
{
public:
    std::int32_t m_IEC_ADDR = 0;
    bool m_WTT = false;
    std::int32_t m_Gruppo = 0;
    std::string m_Descrizione;
    std::int32_t m_TipoPunto = 0;
    bool m_CentroA = false;
    bool m_CentroB = false;
    bool m_CentroC = false;
    bool m_EventoCentroA = false;
    bool m_EventoCentroB = false;
    bool m_EventoCentroC = false;
    bool m_TrattStampaLocale = false;
    bool m_TrattLogLocale = false;
    std::string m_IP_ADDR;
    std::int32_t m_POINT_ADDR = 0;
    bool m_LAN_WTT = false;
    bool m_SpontA = false;
    bool m_SpontB = false;
    bool m_SpontC = false;
    std::int32_t m_DataSet_Id_A = 0;
    std::int32_t m_DataSet_Id_B = 0;
    std::int32_t m_DataSet_Id_C = 0;

protected:
    LanStatePointColumns(platform::db::Connection &db, std::string defaultSql);

    void DoFieldExchange(FieldExchange &fx) override;
};

} // namespace dbpush
