// Binding of the saved query QUERY_SLAVE_BRIX, one member per column.
#include "dbpush/tables/CDAO_BrixRem.h"

namespace dbpush {

CDAO_BrixRem::CDAO_BrixRem(platform::db::Connection &db)
    : CDaoRecordset(db, "[QUERY_SLAVE_BRIX]")
{}

void CDAO_BrixRem::DoFieldExchange(FieldExchange &fx)
{
    fx.Long("ID_LINEA", m_ID_LINEA);
    fx.Long("SLAVE_ADDR", m_SLAVE_ADDR);
}

} // namespace dbpush
