// Binding of the saved query QUERY_LAN_M_BO; its columns are the LanStatePointColumns.
#pragma once

#include "dbpush/tables/LanStatePointColumns.h"

namespace dbpush {

class CDAOQry_LAN_M_BO : public LanStatePointColumns
{
public:
    explicit CDAOQry_LAN_M_BO(platform::db::Connection &db);
};

} // namespace dbpush
