// Binding of the saved query QueryDC_TCDoppio; its columns are the DoubleCommandColumns.
#pragma once

#include "dbpush/tables/DoubleCommandColumns.h"

namespace dbpush {

class CDAOQryDC_TCDoppio : public DoubleCommandColumns
{
public:
    explicit CDAOQryDC_TCDoppio(platform::db::Connection &db);
};

} // namespace dbpush
