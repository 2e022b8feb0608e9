// Binding of the saved query COMP_LINES_ElkanBRIX, one member per column.
#pragma once

#include "dbpush/tables/CDaoRecordset.h"

#include <cstdint>
#include <string>

namespace dbpush {

class CDAO_ConfLineElkanBRIX : public CDaoRecordset
{
public:
    explicit CDAO_ConfLineElkanBRIX(platform::db::Connection &db);

    std::int32_t m_ID = 0;
    std::int32_t m_TYPE = 0;
    std::int32_t m_ID_SK = 0;
    std::int32_t m_LINE_Elkan = 0;
    std::int32_t m_BACKUP = 0;
    std::int32_t m_BAUD = 0;
    std::int32_t m_PARITY = 0;
    std::int32_t m_STOP = 0;
    std::int32_t m_DATA = 0;
    std::int32_t m_IndiceSubtelaio = 0;
    std::int32_t m_PostoCarta = 0;
    std::int32_t m_SER_TYPE = 0;

protected:
    void DoFieldExchange(FieldExchange &fx) override;
};

} // namespace dbpush
