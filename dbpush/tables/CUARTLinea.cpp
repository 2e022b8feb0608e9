// The two serial lines A and B of the CPU card: one row of the table Ilvar_SerialeA/B.
#include "dbpush/tables/CUARTLinea.h"

namespace dbpush {

CUARTLinea::CUARTLinea(platform::db::Connection &db)
    : CGenericTable(db, "[Ilvar_SerialeA/B]")
{}

void CUARTLinea::DoFieldExchange(FieldExchange &fx)
{
    fx.Long("Velocit\u00e0A", m_VelocitaA);
    fx.Long("BitDatiA", m_BitDatiA);
    fx.Long("Parit\u00e0A", m_ParitaA);
    fx.Long("BitStopA", m_BitStopA);
    fx.Long("NumRetryA", m_NumRetryA);
    fx.Long("TimeRitrasmA", m_TimeRitrasmA);
    fx.Long("Velocit\u00e0B", m_VelocitaB);
    fx.Long("BitDatiB", m_BitDatiB);
    fx.Long("Parit\u00e0B", m_ParitaB);
    fx.Long("BitStopB", m_BitStopB);
    fx.Long("NumRetryB", m_NumRetryB);
    fx.Long("TimeRitrasmB", m_TimeRitrasmB);
}

bool CUARTLinea::OpenByKey(int, int)
{
    return OpenWholeTable();
}

} // namespace dbpush
