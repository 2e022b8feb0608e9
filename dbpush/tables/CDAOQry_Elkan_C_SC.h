// Binding of the saved query QRY_Elkan_C_SC, one member per column.
#pragma once

#include "dbpush/tables/CDaoRecordset.h"

#include <cstdint>
#include <string>

namespace dbpush {

class CDAOQry_Elkan_C_SC : public CDaoRecordset
{
public:
    explicit CDAOQry_Elkan_C_SC(platform::db::Connection &db);

    std::int32_t m_IndiceSC = 0;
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
    std::int32_t m_IndiceSubtelaio = 0;
    std::int32_t m_PostoCarta = 0;
    bool m_WTT = false;
    std::int32_t m_Modalita = 0;

protected:
    void DoFieldExchange(FieldExchange &fx) override;
};

} // namespace dbpush
