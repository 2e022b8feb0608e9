// Columns of the saved queries QueryDC_TCDoppio and QueryDC_TCDoppio2C, which select the
// same double command columns: one member per column, bound once for both bindings.
#pragma once

#include "dbpush/tables/CDaoRecordset.h"

#include <cstdint>
#include <string>

namespace dbpush {

class DoubleCommandColumns : public CDaoRecordset
{
public:
    std::int32_t m_IndiceDC = 0;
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
    std::int32_t m_AsduTypeOn = 0;
    std::int32_t m_TrattamentoOn = 0;
    std::int32_t m_TriggerOn = 0;
    std::int32_t m_AsduTypeOff = 0;
    std::int32_t m_TrattamentoOff = 0;
    std::int32_t m_TriggerOff = 0;
    bool m_WTT = false;
    std::int32_t m_AutomationIndexOn = 0;
    std::int32_t m_AutomationIndexOff = 0;
    std::int32_t m_Modalita = 0;

protected:
    DoubleCommandColumns(platform::db::Connection &db, std::string defaultSql);

    void DoFieldExchange(FieldExchange &fx) override;
};

} // namespace dbpush
