// Binding of the saved query COMP_PROT104GPRS, one member per column.
#pragma once

#include "dbpush/tables/CDaoRecordset.h"

#include <cstdint>
#include <string>

namespace dbpush {

class CCompProt104GPRS : public CDaoRecordset
{
public:
    explicit CCompProt104GPRS(platform::db::Connection &db);

    std::int32_t m_ASYN_MASK_MAP = 0;
    std::int32_t m_BAUD = 0;
    std::int32_t m_CAUSE_LEN = 0;
    std::int32_t m_CENTR_BIND = 0;
    std::int32_t m_COM_ADDR_LEN = 0;
    std::int32_t m_COMM_ADDR = 0;
    std::int32_t m_CPU_SLAVE_OPEN = 0;
    std::int32_t m_DATA = 0;
    std::int32_t m_ID = 0;
    bool m_IP_REM_1_ASSIGNED = false;
    bool m_IP_STDBY_ASSIGNED = false;
    std::int32_t m_IPCP_MASK = 0;
    std::int32_t m_K = 0;
    std::int32_t m_LCP_MASK = 0;
    std::string m_LOGIN;
    std::string m_MODEM_CONN_STR;
    std::string m_MODEM_HNG_UP_STR;
    std::string m_MODEM_INIT_STR;
    std::int32_t m_OBJ_ADDR_LEN = 0;
    bool m_ORIG_ADD_USED = false;
    std::int32_t m_PARITY = 0;
    std::int32_t m_PORT = 0;
    std::string m_PWD;
    std::string m_REM_IP_ADDR_1;
    std::int32_t m_STANDBY_PROT = 0;
    std::string m_STNDBY_IP_ADDR;
    std::int32_t m_STOP = 0;
    std::int32_t m_T0 = 0;
    std::int32_t m_T1 = 0;
    std::int32_t m_T2 = 0;
    std::int32_t m_T3 = 0;
    std::int32_t m_W = 0;

protected:
    void DoFieldExchange(FieldExchange &fx) override;
};

} // namespace dbpush
