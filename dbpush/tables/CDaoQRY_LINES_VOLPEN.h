// Binding of the saved query QRY_LINES_VOLPEN, one member per column.
#pragma once

#include "dbpush/tables/CDaoRecordset.h"

#include <cstdint>
#include <string>

namespace dbpush {

class CDaoQRY_LINES_VOLPEN : public CDaoRecordset
{
public:
    explicit CDaoQRY_LINES_VOLPEN(platform::db::Connection &db);

    std::int32_t m_BAUD = 0;
    std::int32_t m_DATA = 0;
    std::int32_t m_idTipoScheda = 0;
    std::int32_t m_IndiceCella = 0;
    std::int32_t m_IndiceSubtelaio = 0;
    std::int32_t m_LINE_Elkan = 0;
    std::int32_t m_PARITY = 0;
    std::int32_t m_PostoCarta = 0;
    std::int32_t m_VOLPEN_ADDR = 0;
    std::int32_t m_SEND_SEQ_TOUT = 0;
    std::int32_t m_SER_TYPE = 0;
    std::int32_t m_STOP = 0;
    std::int32_t m_TMO_POLL = 0;
    std::int32_t m_TMO_SEND = 0;

protected:
    void DoFieldExchange(FieldExchange &fx) override;
};

} // namespace dbpush
