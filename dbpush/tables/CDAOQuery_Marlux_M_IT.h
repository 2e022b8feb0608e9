// Binding of the saved query QUERY_MARLUX_M_IT, one member per column.
#pragma once

#include "dbpush/tables/CDaoRecordset.h"

#include <cstdint>
#include <string>

namespace dbpush {

class CDAOQuery_Marlux_M_IT : public CDaoRecordset
{
public:
    explicit CDAOQuery_Marlux_M_IT(platform::db::Connection &db);

    std::int32_t m_IndiceIT = 0;
    bool m_WTT = false;
    std::string m_Descrizione;
    std::int32_t m_TipoPunto = 0;
    std::int32_t m_IndiceCella = 0;
    std::int32_t m_IndiceSubtelaio = 0;
    std::int32_t m_idTipoScheda = 0;
    std::int32_t m_PostoCarta = 0;
    std::int32_t m_LINE_Elkan = 0;
    std::int32_t m_SLAVE_ADDR = 0;
    std::int32_t m_POINT_ADDR = 0;
    bool m_CentroA = false;
    bool m_CentroB = false;
    bool m_CentroC = false;
    bool m_EventoCentroA = false;
    bool m_EventoCentroB = false;
    bool m_EventoCentroC = false;
    bool m_TrattStampaLocale = false;
    bool m_TrattLogLocale = false;
    bool m_SpontA = false;
    bool m_SpontB = false;
    bool m_SpontC = false;
    std::int32_t m_Gruppo = 0;

protected:
    void DoFieldExchange(FieldExchange &fx) override;
};

} // namespace dbpush
