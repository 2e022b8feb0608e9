// Binding of the saved query QUERY_LAN_M_DP; its columns are the LanStatePointColumns.
#include "dbpush/tables/CDaoQuery_LAN_M_DB.h"

namespace dbpush {

CDaoQuery_LAN_M_DB::CDaoQuery_LAN_M_DB(platform::db::Connection &db)
    : LanStatePointColumns(db, "[QUERY_LAN_M_DP]")
{}

} // namespace dbpush
