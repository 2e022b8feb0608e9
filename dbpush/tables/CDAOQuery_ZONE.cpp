// Binding of the saved query QueryZONE, one member per column.
#include "dbpush/tables/CDAOQuery_ZONE.h"

namespace dbpush {

CDAOQuery_ZONE::CDAOQuery_ZONE(platform::db::Connection &db)
    : CDaoRecordset(db, "[QueryZONE]")
{}

void CDAOQuery_ZONE::DoFieldExchange(FieldExchange &fx)
{
    fx.Long("Zona", m_Zona);
    fx.Long("IndiceSC", m_IndiceSC);
    fx.Bool("TS_LOC", m_TS_LOC);
    fx.Long("SPI_REM", m_SPI_REM);
    fx.Long("ADDR_TS_LOC", m_ADDR_TS_LOC);
    fx.Long("DataSet_Id_A", m_DataSet_Id_A);
    fx.Long("DataSet_Id_B", m_DataSet_Id_B);
    fx.Long("DataSet_Id_C", m_DataSet_Id_C);
}

} // namespace dbpush
