// Binding of the saved query QUERY_LAN_M_ST; its columns are the LanStatePointColumns.
#pragma once

#include "dbpush/tables/LanStatePointColumns.h"

namespace dbpush {

class CDAOQry_LAN_M_ST : public LanStatePointColumns
{
public:
    explicit CDAOQry_LAN_M_ST(platform::db::Connection &db);
};

} // namespace dbpush
