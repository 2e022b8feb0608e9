// Binding of the saved query COMP_PROT104S, one member per column.
#pragma once

#include "dbpush/tables/CDaoRecordset.h"

#include <cstdint>
#include <string>

namespace dbpush {

class CCompProt104S : public CDaoRecordset
{
public:
    explicit CCompProt104S(platform::db::Connection &db);

    std::int32_t m_CAUSE_LEN = 0;
    std::int32_t m_CENTR_BIND = 0;
    std::int32_t m_COM_ADDR_LEN = 0;
    std::int32_t m_ID = 0;
    std::int32_t m_OBJ_ADDR_LEN = 0;
    std::int32_t m_PORT = 0;
    std::string m_REM_IP_ADDR_1;
    std::string m_REM_IP_ADDR_2;
    std::string m_REM_IP_ADDR_3;
    std::string m_REM_IP_ADDR_4;
    std::string m_REM_IP_ADDR_5;
    std::string m_REM_IP_ADDR_6;
    std::string m_REM_IP_ADDR_7;
    std::string m_REM_IP_ADDR_8;
    std::string m_REM_IP_ADDR_9;
    std::string m_REM_IP_ADDR_10;
    std::int32_t m_TMO_TCF = 0;
    std::int32_t m_BAUD = 0;
    std::int32_t m_DATA = 0;
    std::int32_t m_PARITY = 0;
    std::int32_t m_STOP = 0;
    std::int32_t m_COMM_ADDR = 0;
    std::int32_t m_T0 = 0;
    std::int32_t m_T1 = 0;
    std::int32_t m_T2 = 0;
    std::int32_t m_T3 = 0;
    std::int32_t m_K = 0;
    std::int32_t m_W = 0;

protected:
    void DoFieldExchange(FieldExchange &fx) override;
};

} // namespace dbpush
