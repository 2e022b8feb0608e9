// Binding of the saved query QuerySC_TCS2contatti, one member per column.
#pragma once

#include "dbpush/tables/CDaoRecordset.h"

#include <cstdint>
#include <string>

namespace dbpush {

class CDAOQrySC_TCS2Contatti : public CDaoRecordset
{
public:
    explicit CDAOQrySC_TCS2Contatti(platform::db::Connection &db);

    std::int32_t m_IndiceSC = 0;
    std::string m_Descrizione;
    bool m_TrattStampaLocale = false;
    bool m_TrattLogLocale = false;
    std::int16_t m_RangeShort = 0;
    float m_ShortPulse = 0;
    std::int16_t m_RangeLong = 0;
    float m_LongPulse = 0;
    std::int32_t m_IndiceCella = 0;
    std::int32_t m_IndiceSubtelaio = 0;
    std::int32_t m_idTipoScheda = 0;
    std::int32_t m_PostoCarta = 0;
    std::int32_t m_Posizione = 0;
    bool m_CentroA = false;
    bool m_CentroB = false;
    bool m_CentroC = false;
    std::int32_t m_Zona = 0;
    std::int32_t m_AsduType = 0;
    std::int32_t m_Trattamento = 0;
    std::int32_t m_Trigger = 0;
    std::int32_t m_AutomationIndex = 0;
    std::int32_t m_Modalita = 0;
    bool m_WTT = false;

protected:
    void DoFieldExchange(FieldExchange &fx) override;
};

} // namespace dbpush
