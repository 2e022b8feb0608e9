// Binding of the saved query QueryDC_TCDoppio2C; its columns are the DoubleCommandColumns.
#include "dbpush/tables/CDAOQryDC_TCDoppio2C.h"

namespace dbpush {

CDAOQryDC_TCDoppio2C::CDAOQryDC_TCDoppio2C(platform::db::Connection &db)
    : DoubleCommandColumns(db, "[QueryDC_TCDoppio2C]")
{}

} // namespace dbpush
