// Binding of the saved query QueryDC_TCDoppio; its columns are the DoubleCommandColumns.
#include "dbpush/tables/CDAOQryDC_TCDoppio.h"

namespace dbpush {

CDAOQryDC_TCDoppio::CDAOQryDC_TCDoppio(platform::db::Connection &db)
    : DoubleCommandColumns(db, "[QueryDC_TCDoppio]")
{}

} // namespace dbpush
