// Binding of the saved query QUERY_LAN_M_DP; its columns are the LanStatePointColumns.
#pragma once

#include "dbpush/tables/LanStatePointColumns.h"

namespace dbpush {

class CDaoQuery_LAN_M_DB : public LanStatePointColumns
{
public:
    explicit CDaoQuery_LAN_M_DB(platform::db::Connection &db);
};

} // namespace dbpush
