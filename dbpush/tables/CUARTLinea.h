// The two serial lines A and B of the CPU card: one row of the table Ilvar_SerialeA/B.
#pragma once

#include "dbpush/tables/CGenericTable.h"

#include <cstdint>
#include <string>

namespace dbpush {

class CUARTLinea : public CGenericTable
{
public:
    explicit CUARTLinea(platform::db::Connection &db);

    std::int32_t m_VelocitaA = 0;
    std::int32_t m_BitDatiA = 0;
    std::int32_t m_ParitaA = 0;
    std::int32_t m_BitStopA = 0;
    std::int32_t m_NumRetryA = 0;
    std::int32_t m_TimeRitrasmA = 0;
    std::int32_t m_VelocitaB = 0;
    std::int32_t m_BitDatiB = 0;
    std::int32_t m_ParitaB = 0;
    std::int32_t m_BitStopB = 0;
    std::int32_t m_NumRetryB = 0;
    std::int32_t m_TimeRitrasmB = 0;

    // The whole one-row table, read-only; true when it holds its row.
    bool OpenByKey(int key, int option) override;

protected:
    void DoFieldExchange(FieldExchange &fx) override;
};

} // namespace dbpush
