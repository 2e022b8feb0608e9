// Binding of the saved query Qry_4S_C_BO, one member per column.
#pragma once

#include "dbpush/tables/CDaoRecordset.h"

#include <cstdint>
#include <string>

namespace dbpush {

class CDAOQuery_Elkan_C_BO : public CDaoRecordset
{
public:
    explicit CDAOQuery_Elkan_C_BO(platform::db::Connection &db);

    std::int32_t m_IndiceBITOUT = 0;
    std::string m_Descrizione;
    std::int32_t m_TipoPunto = 0;
    bool m_TrattStampaLocale = false;
    bool m_TrattLogLocale = false;
    bool m_CentroA = false;
    bool m_CentroB = false;
    bool m_CentroC = false;
    std::int32_t m_Zona = 0;
    std::int32_t m_SLAVE_ADDR = 0;
    std::int32_t m_ID_LINEA = 0;
    std::int32_t m_POINT_ADDR = 0;
    std::int32_t m_MinDiLINE_Elkan = 0;
    std::int32_t m_IndiceCella = 0;
    std::int32_t m_IndiceSubtelaio = 0;
    std::int32_t m_PostoCarta = 0;
    std::int32_t m_Modalita = 0;
    bool m_WTT = false;

protected:
    void DoFieldExchange(FieldExchange &fx) override;
};

} // namespace dbpush
