// Binding of a SELECT on QAUTOM_M_ME, one member per bound column.
#pragma once

#include "dbpush/tables/CDaoRecordset.h"

#include <cstdint>
#include <string>

namespace dbpush {

class CDaoQAUTOM_M_ME : public CDaoRecordset
{
public:
    explicit CDaoQAUTOM_M_ME(platform::db::Connection &db);

    std::int32_t m_IndiceMNV = 0;
    bool m_WTT = false;
    std::int32_t m_Gruppo = 0;
    std::string m_Descrizione;
    std::int32_t m_TipoPunto = 0;
    bool m_CentroA = false;
    bool m_CentroB = false;
    bool m_CentroC = false;
    bool m_EventoCentroC = false;
    bool m_EventoCentroA = false;
    bool m_EventoCentroB = false;
    bool m_TrattStampaLocale = false;
    bool m_TrattLogLocale = false;
    bool m_SpontA = false;
    bool m_SpontB = false;
    bool m_SpontC = false;

protected:
    void DoFieldExchange(FieldExchange &fx) override;
};

} // namespace dbpush
