// Binding of the saved query QRY_Elkan_M_DP, one member per column.
#pragma once

#include "dbpush/tables/CDaoRecordset.h"

#include <cstdint>
#include <string>

namespace dbpush {

class CDAOQryM_DP_Elkan : public CDaoRecordset
{
public:
    explicit CDAOQryM_DP_Elkan(platform::db::Connection &db);

    std::int32_t m_IndiceDPI = 0;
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
    std::int32_t m_IndiceSubtelaio = 0;
    std::int32_t m_PostoCarta = 0;
    std::int32_t m_MinDiLINE_Elkan = 0;
    std::int32_t m_COMM_ADDR = 0;
    std::int32_t m_idTipoScheda = 0;
    std::int32_t m_IndiceCella = 0;
    bool m_NEGATO = false;
    std::int32_t m_POINT_ADDR = 0;
    std::int32_t m_POINT_ADDR_2 = 0;
    std::int32_t m_SLAVE_ADDR = 0;
    std::int32_t m_ID_LINEA = 0;
    bool m_SpontA = false;
    bool m_SpontB = false;
    bool m_SpontC = false;
    std::int32_t m_DataSet_Id_A = 0;
    std::int32_t m_DataSet_Id_B = 0;
    std::int32_t m_DataSet_Id_C = 0;

protected:
    void DoFieldExchange(FieldExchange &fx) override;
};

} // namespace dbpush
