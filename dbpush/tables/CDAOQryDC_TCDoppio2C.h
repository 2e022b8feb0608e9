// Binding of the saved query QueryDC_TCDoppio2C; its columns are the DoubleCommandColumns.
#pragma once

#include "dbpush/tables/DoubleCommandColumns.h"

namespace dbpush {

class CDAOQryDC_TCDoppio2C : public DoubleCommandColumns
{
public:
    explicit CDAOQryDC_TCDoppio2C(platform::db::Connection &db);
};

} // namespace dbpush
