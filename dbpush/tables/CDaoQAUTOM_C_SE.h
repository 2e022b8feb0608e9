// Binding of a SELECT on SetPointCommand, one member per bound column.
#pragma once

#include "dbpush/tables/CDaoRecordset.h"

#include <cstdint>
#include <string>

namespace dbpush {

class CDaoQAUTOM_C_SE : public CDaoRecordset
{
public:
    explicit CDaoQAUTOM_C_SE(platform::db::Connection &db);

    std::int32_t m_ID = 0;
    std::int32_t m_IndiceSPC = 0;
    std::string m_Descrizione;
    std::int32_t m_TipoPunto = 0;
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
