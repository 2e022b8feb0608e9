// Binding of the saved query COMP_PROT104S, one member per column.
#include "dbpush/tables/CCompProt104S.h"

namespace dbpush {

CCompProt104S::CCompProt104S(platform::db::Connection &db)
    : CDaoRecordset(db, "[COMP_PROT104S]")
{}

void CCompProt104S::DoFieldExchange(FieldExchange &fx)
{
    fx.Long("CAUSE_LEN", m_CAUSE_LEN);
    fx.Long("CENTR_BIND", m_CENTR_BIND);
    fx.Long("COM_ADDR_LEN", m_COM_ADDR_LEN);
    fx.Long("ID", m_ID);
    fx.Long("OBJ_ADDR_LEN", m_OBJ_ADDR_LEN);
    fx.Long("PORT", m_PORT);
    fx.Text("REM_IP_ADDR_1", m_REM_IP_ADDR_1);
    fx.Text("REM_IP_ADDR_2", m_REM_IP_ADDR_2);
    fx.Text("REM_IP_ADDR_3", m_REM_IP_ADDR_3);
    fx.Text("REM_IP_ADDR_4", m_REM_IP_ADDR_4);
    fx.Text("REM_IP_ADDR_5", m_REM_IP_ADDR_5);
    fx.Text("REM_IP_ADDR_6", m_REM_IP_ADDR_6);
    fx.Text("REM_IP_ADDR_7", m_REM_IP_ADDR_7);
    fx.Text("REM_IP_ADDR_8", m_REM_IP_ADDR_8);
    fx.Text("REM_IP_ADDR_9", m_REM_IP_ADDR_9);
    fx.Text("REM_IP_ADDR_10", m_REM_IP_ADDR_10);
    fx.Long("TMO_TCF", m_TMO_TCF);
    fx.Long("BAUD", m_BAUD);
    fx.Long("DATA", m_DATA);
    fx.Long("PARITY", m_PARITY);
    fx.Long("STOP", m_STOP);
    fx.Long("COMM_ADDR", m_COMM_ADDR);
    fx.Long("T0", m_T0);
    fx.Long("T1", m_T1);
    fx.Long("T2", m_T2);
    fx.Long("T3", m_T3);
    fx.Long("K", m_K);
    fx.Long("W", m_W);
}

} // namespace dbpush
