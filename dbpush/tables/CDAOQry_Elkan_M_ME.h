// Binding of the saved query Qry_Elkan_M_ME, one member per column.
#pragma once

#include "dbpush/tables/CDaoRecordset.h"

#include <cstdint>
#include <string>

namespace dbpush {

class CDAOQry_Elkan_M_ME : public CDaoRecordset
{
public:
    explicit CDAOQry_Elkan_M_ME(platform::db::Connection &db);

    std::int32_t m_IndiceMNV = 0;
    bool m_WTT = false;
    std::int32_t m_Gruppo = 0;
    std::string m_Descrizione;
    std::int32_t m_SLAVE_ADDR = 0;
    std::int32_t m_ID_LINEA = 0;
    std::int32_t m_POINT_ADDR = 0;
    bool m_CentroA = false;
    bool m_CentroB = false;
    bool m_CentroC = false;
    bool m_EventoCentroC = false;
    bool m_EventoCentroA = false;
    bool m_EventoCentroB = false;
    std::int32_t m_LOW_FS = 0;
    std::int32_t m_HI_FS = 0;
    bool m_TrattStampaLocale = false;
    bool m_TrattLogLocale = false;
    bool m_Trend = false;
    std::int32_t m_IndiceCella = 0;
    std::int32_t m_IndiceSubtelaio = 0;
    std::int32_t m_idTipoScheda = 0;
    std::int32_t m_PostoCarta = 0;
    std::int32_t m_COMM_ADDR = 0;
    std::int32_t m_MinDiLINE_Elkan = 0;
    bool m_SpontA = false;
    bool m_SpontB = false;
    bool m_SpontC = false;

protected:
    void DoFieldExchange(FieldExchange &fx) override;
};

} // namespace dbpush
