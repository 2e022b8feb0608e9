// Binding of the saved query COMP_PROT101S, one member per column.
#include "dbpush/tables/CCompProt101S.h"

namespace dbpush {

CCompProt101S::CCompProt101S(platform::db::Connection &db)
    : CDaoRecordset(db, "[COMP_PROT101S]")
{}

void CCompProt101S::DoFieldExchange(FieldExchange &fx)
{
    fx.Long("ACK_E5_USE", m_ACK_E5_USE);
    fx.Long("BAUD", m_BAUD);
    fx.Long("CAUSE_LEN", m_CAUSE_LEN);
    fx.Long("COM_ADDR_LEN", m_COM_ADDR_LEN);
    fx.Long("DATA", m_DATA);
    fx.Long("LINE_TYPE", m_LINE_TYPE);
    fx.Long("LINK_ADDR", m_LINK_ADDR);
    fx.Long("LINK_ADDR_LEN", m_LINK_ADDR_LEN);
    fx.Long("LINK_PROT", m_LINK_PROT);
    fx.Long("OBJ_ADDR_LEN", m_OBJ_ADDR_LEN);
    fx.Long("PARITY", m_PARITY);
    fx.Long("PORT", m_PORT);
    fx.Long("STOP", m_STOP);
    fx.Long("TYPE", m_TYPE);
    fx.Long("COM_ADDR_ASDU", m_COM_ADDR_ASDU);
    fx.Long("FIX_CARR", m_FIX_CARR);
    fx.Long("N_RETRY", m_N_RETRY);
    fx.Long("PREAM", m_PREAM);
    fx.Long("RTS_TX", m_RTS_TX);
    fx.Long("TX_RTS", m_TX_RTS);
    fx.Long("TX_TOUT", m_TX_TOUT);
    fx.Long("HANG_MODEM", m_HANG_MODEM);
    fx.Text("MODEM_DIAL_STR", m_MODEM_DIAL_STR);
    fx.Text("MODEM_INIT_STR", m_MODEM_INIT_STR);
    fx.Long("NUM_RETRY_SPONT", m_NUM_RETRY_SPONT);
    fx.Text("NUMTEL1", m_NUMTEL1);
    fx.Text("NUMTEL2", m_NUMTEL2);
    fx.Text("NUMTEL3", m_NUMTEL3);
    fx.Long("TMO_HANGH_UP", m_TMO_HANGH_UP);
    fx.Long("TMO_RETRY_SPONT", m_TMO_RETRY_SPONT);
    fx.Long("TMO_SPONT_CALL", m_TMO_SPONT_CALL);
    fx.Bool("ABIL_PROC_SIC", m_ABIL_PROC_SIC);
    fx.Text("PASSWD_PROC_SIC", m_PASSWD_PROC_SIC);
}

} // namespace dbpush
