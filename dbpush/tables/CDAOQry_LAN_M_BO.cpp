// Binding of the saved query QUERY_LAN_M_BO; its columns are the LanStatePointColumns.
#include "dbpush/tables/CDAOQry_LAN_M_BO.h"

namespace dbpush {

CDAOQry_LAN_M_BO::CDAOQry_LAN_M_BO(platform::db::Connection &db)
    : LanStatePointColumns(db, "[QUERY_LAN_M_BO]")
{}

} // namespace dbpush
