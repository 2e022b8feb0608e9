// Binding of the saved query QUERY_LAN_M_ST; its columns are the LanStatePointColumns.
#include "dbpush/tables/CDAOQry_LAN_M_ST.h"

namespace dbpush {

CDAOQry_LAN_M_ST::CDAOQry_LAN_M_ST(platform::db::Connection &db)
    : LanStatePointColumns(db, "[QUERY_LAN_M_ST]")
{}

} // namespace dbpush
