// Binding of the saved query QueryZONE, one member per column.
#pragma once

#include "dbpush/tables/CDaoRecordset.h"

#include <cstdint>
#include <string>

namespace dbpush {

class CDAOQuery_ZONE : public CDaoRecordset
{
public:
    explicit CDAOQuery_ZONE(platform::db::Connection &db);

    std::int32_t m_Zona = 0;
    std::int32_t m_IndiceSC = 0;
    bool m_TS_LOC = false;
    std::int32_t m_SPI_REM = 0;
    std::int32_t m_ADDR_TS_LOC = 0;
    std::int32_t m_DataSet_Id_A = 0;
    std::int32_t m_DataSet_Id_B = 0;
    std::int32_t m_DataSet_Id_C = 0;

protected:
    void DoFieldExchange(FieldExchange &fx) override;
};

} // namespace dbpush
