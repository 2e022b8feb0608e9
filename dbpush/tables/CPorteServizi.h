// The TCP/IP ports of the RTU services: one row of the table PorteTCP/IP.
#pragma once

#include "dbpush/tables/CGenericTable.h"

#include <cstdint>
#include <string>

namespace dbpush {

class CPorteServizi : public CGenericTable
{
public:
    explicit CPorteServizi(platform::db::Connection &db);

    std::int32_t m_Telecontrollo = 0;
    std::int32_t m_Stampante = 0;
    std::int32_t m_ConfVisualEth = 0;
    std::int32_t m_LocalScada = 0;
    std::int32_t m_Automazione = 0;

    // The whole one-row table, read-only; true when it holds its row.
    bool OpenByKey(int key, int option) override;
    // Opens the table for writing; a database error is shown. True in every case.
    bool OpenForWrite();

protected:
    void DoFieldExchange(FieldExchange &fx) override;
};

} // namespace dbpush
