// Binding of the saved query QuerySPI_DigitaleCalcolato, one member per column.
#pragma once

#include "dbpush/tables/CDaoRecordset.h"

#include <cstdint>
#include <string>

namespace dbpush {

class CDAOQrySPI_DigCalcolato : public CDaoRecordset
{
public:
    explicit CDAOQrySPI_DigCalcolato(platform::db::Connection &db);

    bool m_CentroA = false;
    bool m_CentroB = false;
    bool m_CentroC = false;
    std::string m_Descrizione;
    bool m_EventoCentroA = false;
    bool m_EventoCentroB = false;
    bool m_EventoCentroC = false;
    std::int32_t m_Gruppo = 0;
    std::int32_t m_ID = 0;
    std::int32_t m_IndiceCella = 0;
    std::int32_t m_IndiceDigCalc = 0;
    std::int32_t m_IndiceSeq = 0;
    std::int32_t m_IndiceSPI = 0;
    std::int32_t m_OperatoreBool = 0;
    bool m_SpontA = false;
    bool m_SpontB = false;
    bool m_SpontC = false;
    std::int32_t m_TipoPunto = 0;
    bool m_TrattLogLocale = false;
    bool m_TrattStampaLocale = false;
    bool m_WTT = false;
    std::int32_t m_DataSet_Id_A = 0;
    std::int32_t m_DataSet_Id_B = 0;
    std::int32_t m_DataSet_Id_C = 0;

protected:
    void DoFieldExchange(FieldExchange &fx) override;
};

} // namespace dbpush
