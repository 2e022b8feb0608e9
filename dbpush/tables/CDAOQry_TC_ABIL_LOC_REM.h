// Binding of the saved query QUERY_TC_ABIL_LOC_REM, one member per column.
#pragma once

#include "dbpush/tables/CDaoRecordset.h"

#include <cstdint>
#include <string>

namespace dbpush {

class CDAOQry_TC_ABIL_LOC_REM : public CDaoRecordset
{
public:
    explicit CDAOQry_TC_ABIL_LOC_REM(platform::db::Connection &db);

    std::int32_t m_Zona = 0;
    std::int32_t m_IndiceSC = 0;
    bool m_TS_LOC = false;
    std::int32_t m_SPI_REM = 0;
    std::int32_t m_ADDR_TS_LOC = 0;
    bool m_WTT = false;
    std::int32_t m_Modalita = 0;

protected:
    void DoFieldExchange(FieldExchange &fx) override;
};

} // namespace dbpush
