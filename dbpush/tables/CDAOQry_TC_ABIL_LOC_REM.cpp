// Binding of the saved query QUERY_TC_ABIL_LOC_REM, one member per column.
#include "dbpush/tables/CDAOQry_TC_ABIL_LOC_REM.h"

namespace dbpush {

CDAOQry_TC_ABIL_LOC_REM::CDAOQry_TC_ABIL_LOC_REM(platform::db::Connection &db)
    : CDaoRecordset(db, "[QUERY_TC_ABIL_LOC_REM]")
{}

void CDAOQry_TC_ABIL_LOC_REM::DoFieldExchange(FieldExchange &fx)
{
    fx.Long("Zona", m_Zona);
    fx.Long("IndiceSC", m_IndiceSC);
    fx.Bool("TS_LOC", m_TS_LOC);
    fx.Long("SPI_REM", m_SPI_REM);
    fx.Long("ADDR_TS_LOC", m_ADDR_TS_LOC);
    fx.Bool("WTT", m_WTT);
    fx.Long("Modalita", m_Modalita);
}

} // namespace dbpush
