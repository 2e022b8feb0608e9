// Binding of the saved query COMP_PROT104GPRS, one member per column.
#include "dbpush/tables/CCompProt104GPRS.h"

namespace dbpush {

CCompProt104GPRS::CCompProt104GPRS(platform::db::Connection &db)
    : CDaoRecordset(db, "[COMP_PROT104GPRS]")
{}

void CCompProt104GPRS::DoFieldExchange(FieldExchange &fx)
{
    fx.Long("ASYN_MASK_MAP", m_ASYN_MASK_MAP);
    fx.Long("BAUD", m_BAUD);
    fx.Long("CAUSE_LEN", m_CAUSE_LEN);
    fx.Long("CENTR_BIND", m_CENTR_BIND);
    fx.Long("COM_ADDR_LEN", m_COM_ADDR_LEN);
    fx.Long("COMM_ADDR", m_COMM_ADDR);
    fx.Long("CPU_SLAVE_OPEN", m_CPU_SLAVE_OPEN);
    fx.Long("DATA", m_DATA);
    fx.Long("ID", m_ID);
    fx.Bool("IP_REM_1_ASSIGNED", m_IP_REM_1_ASSIGNED);
    fx.Bool("IP_STDBY_ASSIGNED", m_IP_STDBY_ASSIGNED);
    fx.Long("IPCP_MASK", m_IPCP_MASK);
    fx.Long("K", m_K);
    fx.Long("LCP_MASK", m_LCP_MASK);
    fx.Text("LOGIN", m_LOGIN);
    fx.Text("MODEM_CONN_STR", m_MODEM_CONN_STR);
    fx.Text("MODEM_HNG_UP_STR", m_MODEM_HNG_UP_STR);
    fx.Text("MODEM_INIT_STR", m_MODEM_INIT_STR);
    fx.Long("OBJ_ADDR_LEN", m_OBJ_ADDR_LEN);
    fx.Bool("ORIG_ADD_USED", m_ORIG_ADD_USED);
    fx.Long("PARITY", m_PARITY);
    fx.Long("PORT", m_PORT);
    fx.Text("PWD", m_PWD);
    fx.Text("REM_IP_ADDR_1", m_REM_IP_ADDR_1);
    fx.Long("STANDBY_PROT", m_STANDBY_PROT);
    fx.Text("STNDBY_IP_ADDR", m_STNDBY_IP_ADDR);
    fx.Long("STOP", m_STOP);
    fx.Long("T0", m_T0);
    fx.Long("T1", m_T1);
    fx.Long("T2", m_T2);
    fx.Long("T3", m_T3);
    fx.Long("W", m_W);
}

} // namespace dbpush
