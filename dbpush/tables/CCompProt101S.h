// Binding of the saved query COMP_PROT101S, one member per column.
#pragma once

#include "dbpush/tables/CDaoRecordset.h"

#include <cstdint>
#include <string>

namespace dbpush {

class CCompProt101S : public CDaoRecordset
{
public:
    explicit CCompProt101S(platform::db::Connection &db);

    std::int32_t m_ACK_E5_USE = 0;
    std::int32_t m_BAUD = 0;
    std::int32_t m_CAUSE_LEN = 0;
    std::int32_t m_COM_ADDR_LEN = 0;
    std::int32_t m_DATA = 0;
    std::int32_t m_LINE_TYPE = 0;
    std::int32_t m_LINK_ADDR = 0;
    std::int32_t m_LINK_ADDR_LEN = 0;
    std::int32_t m_LINK_PROT = 0;
    std::int32_t m_OBJ_ADDR_LEN = 0;
    std::int32_t m_PARITY = 0;
    std::int32_t m_PORT = 0;
    std::int32_t m_STOP = 0;
    std::int32_t m_TYPE = 0;
    std::int32_t m_COM_ADDR_ASDU = 0;
    std::int32_t m_FIX_CARR = 0;
    std::int32_t m_N_RETRY = 0;
    std::int32_t m_PREAM = 0;
    std::int32_t m_RTS_TX = 0;
    std::int32_t m_TX_RTS = 0;
    std::int32_t m_TX_TOUT = 0;
    std::int32_t m_HANG_MODEM = 0;
    std::string m_MODEM_DIAL_STR;
    std::string m_MODEM_INIT_STR;
    std::int32_t m_NUM_RETRY_SPONT = 0;
    std::string m_NUMTEL1;
    std::string m_NUMTEL2;
    std::string m_NUMTEL3;
    std::int32_t m_TMO_HANGH_UP = 0;
    std::int32_t m_TMO_RETRY_SPONT = 0;
    std::int32_t m_TMO_SPONT_CALL = 0;
    bool m_ABIL_PROC_SIC = false;
    std::string m_PASSWD_PROC_SIC;

protected:
    void DoFieldExchange(FieldExchange &fx) override;
};

} // namespace dbpush
