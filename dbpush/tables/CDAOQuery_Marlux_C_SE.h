// Binding of the saved query QUERY_MARLUX_C_SE, one member per column.
#pragma once

#include "dbpush/tables/CDaoRecordset.h"

#include <cstdint>
#include <string>

namespace dbpush {

class CDAOQuery_Marlux_C_SE : public CDaoRecordset
{
public:
    explicit CDAOQuery_Marlux_C_SE(platform::db::Connection &db);

    std::int32_t m_IndiceSPC = 0;
    std::string m_Descrizione;
    std::int32_t m_TipoPunto = 0;
    std::int32_t m_IndiceSubtelaio = 0;
    std::int32_t m_idTipoScheda = 0;
    std::int32_t m_IndiceCella = 0;
    std::int32_t m_PostoCarta = 0;
    std::int32_t m_LINE_Elkan = 0;
    std::int32_t m_SLAVE_ADDR = 0;
    std::int32_t m_POINT_ADDR = 0;
    bool m_TrattStampaLocale = false;
    bool m_TrattLogLocale = false;
    bool m_CentroA = false;
    bool m_CentroB = false;
    bool m_CentroC = false;
    std::int32_t m_Zona = 0;
    std::int32_t m_IEC_Type = 0;
    std::string m_DescrUnitTecno;
    std::int32_t m_FondoScalaSupUnitTecno = 0;
    std::int32_t m_FondoScalaInfUnitTecno = 0;
    std::int32_t m_Modalita = 0;

protected:
    void DoFieldExchange(FieldExchange &fx) override;
};

} // namespace dbpush
