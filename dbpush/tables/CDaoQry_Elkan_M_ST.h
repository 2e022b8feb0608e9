// Binding of the saved query Qry_Elkan_M_ST, one member per column.
#pragma once

#include "dbpush/tables/CDaoRecordset.h"

#include <cstdint>
#include <string>

namespace dbpush {

class CDaoQry_Elkan_M_ST : public CDaoRecordset
{
public:
    explicit CDaoQry_Elkan_M_ST(platform::db::Connection &db);

    bool m_CentroA = false;
    bool m_CentroB = false;
    bool m_CentroC = false;
    std::string m_Descrizione;
    bool m_EventoCentroA = false;
    bool m_EventoCentroB = false;
    bool m_EventoCentroC = false;
    std::int32_t m_Gruppo = 0;
    std::int32_t m_ID_LINEA = 0;
    std::int32_t m_IndiceCella = 0;
    std::int32_t m_IndiceSTPI = 0;
    std::int32_t m_IndiceSubtelaio = 0;
    std::int32_t m_MinDiLINE_Elkan = 0;
    std::int32_t m_POINT_ADDR = 0;
    std::int32_t m_PostoCarta = 0;
    std::int32_t m_SLAVE_ADDR = 0;
    std::int32_t m_TipoPunto = 0;
    bool m_TrattLogLocale = false;
    bool m_TrattStampaLocale = false;
    bool m_WTT = false;
    std::int32_t m_COMM_ADDR = 0;
    std::int32_t m_idTipoScheda = 0;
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
