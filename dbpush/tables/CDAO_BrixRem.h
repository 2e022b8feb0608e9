// Binding of the saved query QUERY_SLAVE_BRIX, one member per column.
#pragma once

#include "dbpush/tables/CDaoRecordset.h"

#include <cstdint>
#include <string>

namespace dbpush {

class CDAO_BrixRem : public CDaoRecordset
{
public:
    explicit CDAO_BrixRem(platform::db::Connection &db);

    std::int32_t m_ID_LINEA = 0;
    std::int32_t m_SLAVE_ADDR = 0;

protected:
    void DoFieldExchange(FieldExchange &fx) override;
};

} // namespace dbpush
