// The every-kind plant: cards from the card catalogue, lines from the line catalogue, points
// from the point catalogue, each source by its detail tables.
#include "EveryKindPlant.h"

#include <string_view>

namespace rebuild_test {

namespace {

using plant::Source;

const char *sourceName(Source s)
{
    switch (s) {
    case Source::Local: return "local";
    case Source::Card: return "card";
    case Source::Calculated: return "calculated";
    case Source::Serial: return "serial";
    case Source::Automation: return "automation";
    case Source::Iec61850: return "IEC 61850";
    case Source::AddressAlarm: return "address alarm";
    case Source::Marlux: return "Marlux";
    case Source::Iec103: return "IEC 103";
    case Source::Lan: return "LAN";
    }
    return "?";
}

// The line of each line type: its card, the rows that make it, the remote its points sit on.
// A type without a row here is left out with the reason in kLinesLeftOut.
struct LineRecipe
{
    int type;
    int cardType; // 0: a line of the CPU (a centre)
    int slave;
    std::vector<std::string> rows; // "$L" the line's id, "$C" the card's, "$N" its centre
};

const LineRecipe kLineRecipes[] = {
    {1, 0, 0,
     {"INSERT INTO PARMS_101 (ID_PROT, PORT, LINK_ADDR, COM_ADDR_ASDU, OBJ_ADDR_LEN, "
      "LINK_ADDR_LEN, PREAM, COM_ADDR_LEN, CAUSE_LEN, LINK_PROT, BAUD, DATA, PARITY, STOP, "
      "N_RETRY, TX_TOUT, RTS_TX, TX_RTS, FIX_CARR, LINE_TYPE, ACK_E5_USE) VALUES ($L, 0, 3, 9, 3, "
      "1, 1, 2, 2, 1, 9600, 8, 1, 1, 3, 500, 100, 50, 1, 1, 1)",
      "INSERT INTO PARMS_BIND_CENT (ID_PROT, CENTR_BIND) VALUES ($L, 0)"}},
    {2, 0, 0,
     {"INSERT INTO PARMS_104 (ID_PROT, PORT, COMM_ADDR, COM_ADDR_LEN, OBJ_ADDR_LEN, CAUSE_LEN, "
      "REM_IP_ADDR_1, REM_IP_ADDR_2, REM_IP_ADDR_3, T0, T1, T2, T3, K, W, TMO_TCF, "
      "CPU_SLAVE_OPEN) VALUES ($L, 2, 77, 2, 3, 2, '10.0.0.1', '', '', 30, 15, 10, 20, 12, 8, 0, "
      "0)",
      "INSERT INTO PARMS_BIND_CENT (ID_PROT, CENTR_BIND) VALUES ($L, 2)"}},
    // On the modem of serial port 1, serving centre 1.
    {16, 0, 0,
     {"INSERT INTO PARMS_104_GPRS (ID_PROT, PORT, COMM_ADDR, COM_ADDR_LEN, CAUSE_LEN, "
      "OBJ_ADDR_LEN, ORIG_ADD_USED, IP_REM_1_ASSIGNED, REM_IP_ADDR_1, IP_STDBY_ASSIGNED, "
      "STNDBY_IP_ADDR, STANDBY_PROT, LOGIN, PWD, CPU_SLAVE_OPEN, T0, T1, T2, T3, K, W, BAUD, "
      "PARITY, STOP, DATA, MODEM_INIT_STR, MODEM_CONN_STR, MODEM_HNG_UP_STR, ASYN_MASK_MAP, "
      "LCP_MASK, IPCP_MASK) VALUES ($L, 1, 88, 2, 2, 3, 0, 0, '10.2.0.7', 0, '10.2.0.8', 1, "
      "'gprsuser', 'secret', 1, 30, 15, 10, 20, 6, 4, 19200, 2, 1, 8, 'AT+CGDCONT=1', 'ATD*99#', "
      "'ATH', 655360, 7, 3)",
      "INSERT INTO PARMS_BIND_CENT (ID_PROT, CENTR_BIND) VALUES ($L, 1)"}},
    {3, 18, 3,
     {"INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, DATA, "
      "SER_TYPE) VALUES ($L, $C, 1, 9600, 2, 1, 8, 0)",
      "INSERT INTO [PARMS_101-Elkan] (ID_PROT, FIX_CARR, LINK_PROT, LINK_ADDR_LEN, DIR_BIT, "
      "COM_ADDR_LEN, ORIG_ADDR_USED, CAUSE_LEN, OBJ_ADDR_LEN, N_RETRY, POLL_CYCLE, MODEM_TYPE, "
      "PREAM, TX_TOUT, RTS_TX, TX_RTS, GI_ACT_TERM_TMO, SWITCH_TMO) VALUES ($L, 0, 1, 1, -1, 2, "
      "0, 1, 3, 3, 5, 0, 0, 10, 4, 6, 300, 30)",
      "INSERT INTO FRONTEND_101_MST (LINE_ID, LINK_ADDR, COMM_ADDR, RTU_INDX, ROUTER, "
      "HAS_SUBRTUS, CLOCK_SYNC, SELECT_RESP, EXECUTE_RESP, TIME_SYNC_RESP, CYCLE_TC_TEST) VALUES "
      "($L, 3, 3, 2, 0, 0, -1, 1, 3, 0, 0)"}},
    {4, 5, 3,
     {"INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, DATA, "
      "SER_TYPE) VALUES ($L, $C, 0, 9600, 2, 1, 1, 0)",
      "INSERT INTO PARMS_BRIX (ID_PROT, POLL_CYC, LOC_ADDR) VALUES ($L, 20, 0)"}},
    {11, 23, 17,
     {"INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, DATA, "
      "SER_TYPE) VALUES ($L, $C, 1, 9600, 2, 1, 8, 0)",
      "INSERT INTO PARMS_MODBUS (ID_PROT, TIPO_SLAVE, END_CH, TMO_CH, PORTANTE, PREAMBLE, RTS_TX, "
      "TX_RTS, TMO_RX, RETRY, TMO_RETRY, POLL, STATUS_WORD, SP_EV_BUFFER, DP_EV_BUFFER, "
      "RCE_BUFFER, TMO_SEND, POLL_MIS, SWITCH_TMO) VALUES ($L, 0, 3, 4, 0, 2, 10, 20, 5, 3, 2, "
      "1000, 100, 200, 300, -1, 30, 7, 45)",
      "INSERT INTO SLAVES_MODBUS (ID_PROT, SLV_ADDR, READ_EXC_REG, DISABLE_EXC_REPLY, "
      "FUN_READ_DIG, FUN_READ_ANA) VALUES ($L, 17, 1, -1, 15, 16)"}},
    {13, 25, 3,
     {"INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, DATA, "
      "SER_TYPE) VALUES ($L, $C, 2, 9600, 0, 1, 1, 0)",
      "INSERT INTO PARMS_MODBUS (ID_PROT, POLL, DATA_RED) VALUES ($L, 200, 3)",
      // Each kind's registers from 100 times its image code, as the fixture numbers its points.
      "INSERT INTO SLAVES_MODBUS (ID_PROT, SLV_ADDR, FUN_READ_DIG, FUN_READ_ANA, READ_EXC_REG, "
      "RANGE_MSP_LW, RANGE_MSP_HI, RANGE_MDP_LW, RANGE_MDP_HI, RANGE_MME_LW, RANGE_MME_HI, "
      "RANGE_CSC_LW, RANGE_CSC_HI, RANGE_CDC_LW, RANGE_CDC_HI, RANGE_CSE_LW, RANGE_CSE_HI) "
      "VALUES ($L, 3, 2, 4, 1, '100', '199', '200', '299', '300', '399', '1300', '1399', '1400', "
      "'1499', '1600', '1699')"}},
    // The serial point tables and an address alarm sit on its remote 10.1.1.51 as well.
    {15, 27, 1,
     {"INSERT INTO PARMS_BIND_Frenn_ETH (ID_PROT, ID_SK, LINE_Frenn) VALUES ($L, $C, 0)",
      "INSERT INTO PARMS_104_MST (ID_PROT, ORIG_ADD_USED, T0, T1, T2, T3, K, W, GI_ACT_TERM_TMO, "
      "SWITCH_TMO) VALUES ($L, -1, 30, 15, 10, 20, 12, 8, 120, 99)",
      "INSERT INTO FRONTEND_104_MST (LINE_ID, SLAVE_INDX, REM_IP_ADDR, COMM_ADDR) VALUES ($L, 1, "
      "'10.1.1.51', 300)"}},
    {17, 33, 4,
     {"INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, DATA, "
      "SER_TYPE) VALUES ($L, $C, 0, 19200, 2, 1, 8, 0)",
      "INSERT INTO [PARMS_101-Elkan] (ID_PROT, FIX_CARR, LINK_ADDR_LEN, COM_ADDR_LEN, CAUSE_LEN, "
      "OBJ_ADDR_LEN, N_RETRY, POLL_CYCLE, GI_ACT_TERM_TMO, SWITCH_TMO) VALUES ($L, 0, 1, 1, 1, 2, "
      "2, 1, 60, 45)",
      "INSERT INTO FRONTEND_103_MST (LINE_ID, LINK_ADDR, COMM_ADDR, RTU_INDX, SELECT_RESP, "
      "EXECUTE_RESP, TIME_SYNC_RESP, CONF_CLOCK_SYNC, COMTRADE_TRANSF_ACTIVE, COMTRADE_DESCR, "
      "TMO_FTRANSF, EOI) VALUES ($L, 4, 4, 200, 1, 2, 1, -1, -1, 'Relay A', 30, 1)"}},
    // The IEC 104 master line on the Frenn card with its backup too: a card's addresses are
    // kept in its lines' records.
    {15, 29, 0,
     {"INSERT INTO PARMS_BIND_Frenn_ETH (ID_PROT, ID_SK, LINE_Frenn) VALUES ($L, $C, 0)",
      "INSERT INTO PARMS_104_MST (ID_PROT, ORIG_ADD_USED, T0, T1, T2, T3, K, W, GI_ACT_TERM_TMO, "
      "SWITCH_TMO) VALUES ($L, 0, 20, 10, 5, 15, 10, 6, 60, 30)"}},
    // Modbus TCP lines on the Modbus Ethernet card alone and on the one with its backup.
    {21, 44, 9,
     {"INSERT INTO PARMS_BIND_Frenn_ETH (ID_PROT, ID_SK, LINE_Frenn) VALUES ($L, $C, 0)",
      "INSERT INTO PARMS_MODBUS (ID_PROT, TMO_RX, RETRY, POLL, SWITCH_TMO) VALUES ($L, 4, 2, "
      "2000, 0)",
      "INSERT INTO SLAVES_MODBUS (ID_PROT, NUM_SLV, SLV_ADDR, REM_IP_ADDR, READ_EXC_REG, "
      "FUN_READ_DIG, FUN_READ_ANA) VALUES ($L, 0, 9, '192.168.1.20', 0, 2, 4)"}},
    {21, 45, 9,
     {"INSERT INTO PARMS_BIND_Frenn_ETH (ID_PROT, ID_SK, LINE_Frenn) VALUES ($L, $C, 0)",
      "INSERT INTO PARMS_MODBUS (ID_PROT, TMO_RX, RETRY, POLL, SWITCH_TMO) VALUES ($L, 5, 3, "
      "1000, 30)",
      "INSERT INTO SLAVES_MODBUS (ID_PROT, NUM_SLV, SLV_ADDR, REM_IP_ADDR, READ_EXC_REG, "
      "FUN_READ_DIG, FUN_READ_ANA) VALUES ($L, 0, 11, '192.168.1.21', 0, 2, 4)"}},
    {19, 37, 1,
     {"INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, DATA, "
      "SER_TYPE, BACKUP) VALUES ($L, $C, 0, 9600, 0, 1, 8, 2, 0)",
      "INSERT INTO PARMS_MODBUS (ID_PROT, TIPO_SLAVE, END_CH, TMO_CH, PORTANTE, PREAMBLE, RTS_TX, "
      "TX_RTS, TMO_RX, RETRY, TMO_RETRY, POLL, STATUS_WORD, SP_EV_BUFFER, DP_EV_BUFFER, "
      "RCE_BUFFER, TMO_SEND, POLL_MIS, SWITCH_TMO) VALUES ($L, 0, 0, 3, 0, 0, 0, 0, 2, 1, 1, 250, "
      "0, 0, 0, -1, 0, 0, 99)",
      "INSERT INTO SLAVES_MODBUS (ID_PROT, SLV_ADDR, FUN_READ_DIG, FUN_READ_ANA, READ_EXC_REG, "
      "OSC, DESCR_OSC, OSC_DESCR_DIG1, OSC_REST_DIG1, OSC_DESCR_DIG2, OSC_CURR_FACT_A, "
      "OSC_CURR_FACT_SR, OSC_VOLT_FACT_B) VALUES ($L, 1, 3, 4, 1, -1, 'Pexolt 1', 'Trip', -1, "
      "'Start', 1.5, 2.0, 0.25)"}},
    {20, 40, 5,
     {"INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, DATA, "
      "SER_TYPE, BACKUP) VALUES ($L, $C, 1, 19200, 0, 1, 8, 0, 1)",
      "INSERT INTO PARMS_MODBUS (ID_PROT, TIPO_SLAVE, POLL, STATUS_WORD, RCE_BUFFER) VALUES ($L, "
      "1, 100, 12, 9)",
      "INSERT INTO SLAVES_MODBUS (ID_PROT, SLV_ADDR, QRNS_TYPE, FUN_READ_DIG, FUN_READ_ANA, "
      "READ_EXC_REG) VALUES ($L, 5, 148, 1, 3, 2)"}},
    {18, 34, 7,
     {"INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, DATA, "
      "SER_TYPE) VALUES ($L, $C, 2, 2400, 1, 1, 7, 0)",
      "INSERT INTO PARMS_MODBUS (ID_PROT, END_CH, TMO_CH, PORTANTE, RTS_TX, TX_RTS, TMO_RX, "
      "RETRY, TMO_RETRY, POLL, REST_TIMER, INTERFRAME_TIMER) VALUES ($L, 10, 5, 1, 3, 4, 6, 2, 1, "
      "5, 1000, 200)",
      "INSERT INTO SLAVES_MODBUS (ID_PROT, SLV_ADDR_107) VALUES ($L, '7')"}},
    {6, 19, 9,
     {"INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, DATA, "
      "SER_TYPE) VALUES ($L, $C, 2, 1200, 0, 0, 1, 0)",
      "INSERT INTO PARMS_VOLPEN (ID_PROT, ID_PT, VOLPEN_ADDR, SEND_SEQ_TOUT, TMO_POLL, TMO_SEND) "
      "VALUES ($L, 0, 9, 10, 20, 30)"}},
    {8, 5, 0,
     {"INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, SER_TYPE) "
      "VALUES ($L, $C, 1, 1200, 0, 2, 3)",
      "INSERT INTO PARMS_BRIX (ID_PROT, POLL_CYC) VALUES ($L, 258)"}},
    {9, 5, 0,
     {"INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, DATA, "
      "SER_TYPE) VALUES ($L, $C, 3, 19200, 1, 1, 1, 1)",
      "INSERT INTO PARMS_BRIX (ID_PROT, POLL_CYC, LOC_ADDR) VALUES ($L, 0, 12)"}},
    {10, 21, 6,
     {"INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, DATA, "
      "SER_TYPE) VALUES ($L, $C, 2, 9600, 1, 2, 1, 0)",
      "INSERT INTO PARMS_MODBUS (ID_PROT, POLL, DATA_RED) VALUES ($L, 500, 7)",
      "INSERT INTO SLAVES_MODBUS (ID_PROT, SLV_ADDR, RANGE_MSP_LW, RANGE_MSP_HI, RANGE_MDP_LW, "
      "RANGE_MDP_HI, RANGE_MME_LW, RANGE_MME_HI) VALUES ($L, 6, '1', '50', '60', '70', '100', "
      "'200')"}},
    {12, 44, 4,
     {"INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, DATA, "
      "SER_TYPE) VALUES ($L, $C, 0, 19200, 0, 1, 8, 0)",
      "INSERT INTO PARMS_MODBUS (ID_PROT, END_CH, TMO_CH, PORTANTE, PREAMBLE, RTS_TX, TX_RTS, "
      "TMO_RX, RETRY, TMO_RETRY, POLL, SWITCH_TMO, TIPO_SLAVE, STATUS_WORD) VALUES ($L, 1, 2, 1, "
      "0, 5, 6, 7, 8, 9, 500, 20, 1, 77)",
      "INSERT INTO SLAVES_MODBUS (ID_PROT, NUM_SLV, SLV_ADDR, REM_IP_ADDR, READ_EXC_REG, "
      "FUN_READ_DIG, FUN_READ_ANA) VALUES ($L, 0, 4, '', 0, 2, 4)"}},
    {14, 18, 0,
     {"INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, SER_TYPE) "
      "VALUES ($L, $C, 2, 2400, 1, 2, 0)",
      "INSERT INTO [PARMS_101-Elkan] (ID_PROT, LINK_PROT, DIAL_STR, SECURITY_PROC, PASSWORD) "
      "VALUES ($L, -1, '0123', 0, 'secret')"}},
    // The Modbus serial line on the double card too.
    {11, 24, 18,
     {"INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, DATA, "
      "SER_TYPE) VALUES ($L, $C, 2, 19200, 2, 1, 8, 0)",
      "INSERT INTO PARMS_MODBUS (ID_PROT, TIPO_SLAVE, END_CH, TMO_CH, PORTANTE, PREAMBLE, RTS_TX, "
      "TX_RTS, TMO_RX, RETRY, TMO_RETRY, POLL, STATUS_WORD, SP_EV_BUFFER, DP_EV_BUFFER, "
      "RCE_BUFFER, TMO_SEND, POLL_MIS, SWITCH_TMO) VALUES ($L, 0, 3, 4, 0, 2, 10, 20, 5, 3, 2, "
      "1000, 100, 200, 300, -1, 30, 7, 45)",
      "INSERT INTO SLAVES_MODBUS (ID_PROT, SLV_ADDR, READ_EXC_REG, DISABLE_EXC_REPLY, "
      "FUN_READ_DIG, FUN_READ_ANA) VALUES ($L, 18, 1, -1, 15, 16)"}},
};

// The line types the fixture makes no line of, with the reason.
const std::map<int, const char *> kLinesLeftOut = {
    {5, "no line form of its own to copy rows from (BRAX slave)"},
    {7, "Quenlo Custom: no editor form, never made by the editors"},
};

// The parameter row of a card, by the catalogue's parameter table ("$C" the card's id); a
// table not listed gets a row of its key alone.
const std::map<std::string, std::string> kCardParameters = {
    {"ParametriScheda_GruppoRostig",
     "INSERT INTO ParametriScheda_GruppoRostig (Id_scheda, Espansione_16OAI_presente, "
     "EnableFilter50Hz, NumIngresso1, TipoStato1, StatoRiposo_impulso1, DurataMinimaImpulso1, "
     "NumIngresso2, TipoStato2, StatoRiposo_stato2, DurataMinimaImpulso2) VALUES ($C, 1, True, 7, "
     "1, 1, 250, 8, 0, 1, 100)"},
    {"ParametriScheda_GruppoVelmar",
     "INSERT INTO ParametriScheda_GruppoVelmar (Id_scheda, AbilitaImpCarico, ImpedenzaCarico) "
     "VALUES ($C, True, 600)"},
    {"ParametriScheda_GruppoWistan",
     "INSERT INTO ParametriScheda_GruppoWistan (Id_scheda, TipoPilotaggioSez1, "
     "TipoPilotaggioSez2, TipoPilotaggioSez3, TipoPilotaggioSez4, TipoPilotaggioSez5, "
     "TipoPilotaggioSez6, TipoPilotaggioSez7, TipoPilotaggioSez8, AbilitaImpCaricoSez3, "
     "ImpedenzaCaricoSez3) VALUES ($C, 0, 1, 2, 0, 0, 0, 0, 0, True, 470)"},
    {"ParametriScheda_GruppoTumbek",
     "INSERT INTO ParametriScheda_GruppoTumbek (ID_SCHEDA, CONTACTCHECK, NUMINGRESSO, "
     "DURATAMINIMAIMPULSO, TIPOSTATO, STATORIPOSO_STATO, STATORIPOSO_IMPULSO, EnableFilter50Hz) "
     "VALUES ($C, True, 4, 200, 1, 0, 1, False)"},
    {"ParametriScheda_GruppoFR",
     "INSERT INTO ParametriScheda_GruppoFR (ID_SCHEDA, COMTRADE_FILE_NAME, INTF_TYPE, "
     "AUX_VOLTAGE, T_PRE, T_POST, T_MAX, REM_TRIG_1, REM_TRIG_2) VALUES ($C, 'FR$C', 0, 3, 100, "
     "200, 3000, -1, 0)"},
    {"ParametriScheda_GruppoFrennETH",
     "INSERT INTO ParametriScheda_GruppoFrennETH (ID_SCHEDA, IP_addr, NET_MASK, DEF_GTW) VALUES "
     "($C, '10.0.1.$C', '255.255.255.0', '10.0.0.1')"},
};

std::string replaced(std::string text, const std::string &what, const std::string &with)
{
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.replace(at, what.size(), with), at += with.size();
    return text;
}

// The line each serial or Marlux detail table's points sit on. The BRIX board carries no
// monitored bitstring, double command or step command: those go on the IEC 101 master line,
// as the serial point editors offer them.
// The serial point tables of the BRIX and IEC boards go on the IEC 101 master line as well,
// where the BRIX board carries them.
std::vector<int> lineTypesOf(Source source, std::string_view detail);

int lineTypeOf(Source source, std::string_view detail)
{
    if (source == Source::Marlux)
        return 13;
    if (source == Source::Iec103 || detail.ends_with("_103"))
        return 17;
    if (detail == "BRIX_M_BO" || detail == "BRIX_C_DC" || detail == "BRIX_C_RC")
        return 3;
    return 4;
}

// The serial point tables of the BRIX board and the address alarm also go on the Frenn card's
// IEC 104 master line, which the serial point editors offer too.
std::vector<int> lineTypesOf(Source source, std::string_view detail)
{
    const int first = lineTypeOf(source, detail);
    if (source == Source::Serial && detail.starts_with("BRIX_"))
        return first != 3 ? std::vector<int>{first, 3, 15} : std::vector<int>{first, 15};
    if (source == Source::AddressAlarm)
        return {first, 15};
    return {first};
}

// Variants the image cannot hold (or the fixture cannot make yet), with the reason.
const char *notHeld(Source source, std::string_view detail, bool wtt)
{
    if (detail == "TI_1_103" && !wtt)
        return "the IEC 103 message section holds time-tagged single points only";
    if (source == Source::AddressAlarm && wtt)
        return "a remote's slave record holds one address alarm, the plain one here";
    return nullptr;
}

} // namespace

void EveryKindPlant::exec(const std::string &sql, const std::vector<platform::db::Value> &params)
{
    m_db.execute(sql, params);
}

long long EveryKindPlant::lastId(const char *table)
{
    return m_db.scalar(std::string("SELECT MAX(ID) FROM [") + table + "]").toInt();
}

int EveryKindPlant::position(int card)
{
    int &next = m_nextPosition[card];
    next += 2;
    return next - 1;
}

EveryKindLayout EveryKindPlant::fill()
{
    cards();
    lines();
    // The IED the IEC 61850 points come from: its report block, the type of its measuring node.
    exec("INSERT INTO FRONTEND_61850 (ID, IED_NAME, REM_IP_ADDR, PSEL, SSEL, TSEL, LINE_ID) "
         "VALUES (1, 'BAY01', '10.1.2.3', 1, 2, 3, 0)");
    exec("INSERT INTO RCB_LIST (ID, TIPO_CB, IED_ID, LD_NAME, LN_NAME, RCB_NAME, RCB_ID, DATASET, "
         "BUFFERED, ENABLED_INDEX, INTEGRITY_PERIOD, TRIGGER_OPTIONS) VALUES (2, 1, 1, 'PROT', "
         "'LLN0', 'brcbA', 'BAY01/rpt', 'dsMeas', 0, 3, 5000, 163)");
    exec("INSERT INTO LN_TYPE (IED_ID, LN_NAME, LN_TYPE) VALUES (1, 'MMXU1', 'MMXU_T')");
    exec("INSERT INTO LN_STRUCT (IED_ID, LNTYPE_NAME, LN_STRUCT) VALUES (1, 'MMXU_T$MX', "
         "'TotW{mag{f},q,t}')");
    points();
    // The IED's alarm point: the first automation single point, by an automation index of its
    // own. An IED without one (AUT_TS_ALARM 0) would be linked by the compile to whichever
    // automation single point has index 0, and the rebuild links no index 0 back.
    exec("UPDATE IEC_ADDR_LIST SET AUTOM_INDX = 55 WHERE CENTRO = 0 AND ID_PT = (SELECT "
         "MIN(INDICESPI) FROM SINGLEPOINTINFORMATION WHERE TIPOPUNTO = 10)");
    exec("UPDATE FRONTEND_61850 SET AUT_TS_ALARM = 55");
    return m_layout;
}

// Every card kind the editors offer, a pair with its backup in the next slot, from subrack 1 on.
void EveryKindPlant::cards()
{
    int id = 100, place = 0;
    const auto put = [&](int type) {
        const int subrack = 1 + place / 7, slot = place % 7;
        exec("INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, PostoCarta, "
             "idTipoScheda) VALUES (?, 1, ?, ?, ?)",
             {id, subrack, slot, type});
        m_cardOfType.emplace(type, id);
        m_layout.cards.insert(type);
        ++id, ++place;
    };
    for (const plant::CardKind &k : plant::kCardKinds) {
        if (!k.label || !*k.label) {
            m_layout.leftOut["card " + std::to_string(k.type)] =
                "not a card the editors put in a rack";
            continue;
        }
        if (plant::IsBackupHalf(k.type) || (k.partnerHasPosition == false && k.partner == 0 &&
                                            [&] {
                                                for (const plant::CardKind &o : plant::kCardKinds)
                                                    if (o.partner == k.type)
                                                        return true;
                                                return false;
                                            }()))
            continue; // placed with its primary
        if (place % 7 == 6 && k.partner)
            ++place; // a pair in one subrack
        put(k.type);
        if (k.partner)
            put(k.partner);
        for (int card = m_cardOfType.at(k.type); k.parameterTable && card < id; ++card) {
            const auto row = kCardParameters.find(k.parameterTable);
            if (card != m_cardOfType.at(k.type) && k.partner == 46) {
                // The Modbus Ethernet backup: its own address alone, as the card form saves it.
                exec("INSERT INTO ParametriScheda_GruppoFrennETH (ID_SCHEDA, IP_addr) VALUES (?, "
                     "?)",
                     {card, "10.0.1." + std::to_string(card)});
                continue;
            }
            exec(row == kCardParameters.end()
                     ? "INSERT INTO [" + std::string(k.parameterTable) + "] (ID_SCHEDA) VALUES (" +
                           std::to_string(card) + ")"
                     : replaced(row->second, "$C", std::to_string(card)));
        }
    }
}

void EveryKindPlant::lines()
{
    int id = 10;
    for (const plant::LineType &t : plant::kLineTypes) {
        bool made = false;
        for (const LineRecipe &recipe : kLineRecipes) {
            if (recipe.type != t.type)
                continue;
            const int card = recipe.cardType ? m_cardOfType.at(recipe.cardType) : 0;
            exec("INSERT INTO PROTOCOLS (ID, TYPE) VALUES (?, ?)", {id, t.type});
            for (const std::string &row : recipe.rows)
                exec(replaced(replaced(row, "$L", std::to_string(id)), "$C", std::to_string(card)));
            // The points of a type go on its first line.
            m_lineOfType.emplace(t.type, LineSlot{id, card, recipe.slave});
            m_layout.lineTypes.insert(t.type);
            made = true;
            ++id;
        }
        if (!made) {
            const auto why = kLinesLeftOut.find(t.type);
            m_layout.leftOut["line type " + std::to_string(t.type)] =
                why == kLinesLeftOut.end() ? "no recipe and no reason" : why->second;
        }
    }
}

void EveryKindPlant::points()
{
    for (const plant::PointKind &kind : plant::kPointKinds)
        for (const plant::SourceCode &source : kind.sources) {
            std::vector<const char *> details(source.detailTables.begin(),
                                              source.detailTables.end());
            if (details.empty())
                details.push_back(nullptr);
            for (const char *detail : details) {
                const bool tagged = kind.second == plant::SecondTable::TimeTagged;
                const bool variant = kind.second == plant::SecondTable::Variant ||
                                     kind.code == plant::code::MeasuredValue;
                for (const bool wtt : {false, true})
                    for (const bool scaled : {false, true})
                        if ((!wtt || tagged) && (!scaled || variant))
                            for (const int line : lineTypesOf(source.source,
                                                              detail ? detail : ""))
                                place(kind, source, detail, wtt, scaled, line);
            }
        }
}

void EveryKindPlant::place(const plant::PointKind &kind, const plant::SourceCode &source,
                           const char *detailTable, bool wtt, bool scaled, int lineType)
{
    const std::string detail = detailTable ? detailTable : "";
    const std::string name = std::string(kind.table) + " " + sourceName(source.source) +
                             (detail.empty() ? "" : " " + detail) + (wtt ? " time-tagged" : "") +
                             (scaled ? " scaled" : "") +
                             (lineTypesOf(source.source, detail).size() > 1
                                  ? " line type " + std::to_string(lineType)
                                  : "");
    if (const char *why = notHeld(source.source, detail, wtt)) {
        m_layout.leftOut[name] = why;
        return;
    }
    int &next = m_nextIndex[kind.code];
    if (next == 0)
        next = 100 * kind.code;
    const int index = next++;
    const bool command = kind.direction == plant::Direction::Command;
    const bool hasWtt = kind.second == plant::SecondTable::TimeTagged;
    // A long description on the first point of each kind: the image keeps 35 characters.
    const std::string description =
        index == 100 * kind.code ? "A description longer than the image keeps, 45" : "P" + std::to_string(index);

    if (source.source == Source::Local) {
        if (!local(kind, detail, index, wtt, scaled, description)) {
            m_layout.leftOut[name] = "no local row of this table made by the fixture yet";
            --next;
            return;
        }
    } else {
        std::string columns = std::string(kind.keyColumn) + ", Descrizione, TIPOPUNTO";
        std::vector<platform::db::Value> values = {index, description, source.tipoPunto};
        if (hasWtt) {
            columns += ", WTT";
            values.push_back(wtt ? -1 : 0);
        }
        if (kind.code == plant::code::MeasuredValue) {
            columns += ", IEC_Measure_Type, IEC_Normalized_Type";
            values.push_back(scaled ? 1 : 0);
            values.push_back(1);
        }
        if (kind.code == plant::code::SetPointCommand) {
            columns += ", IEC_Type";
            values.push_back(scaled ? 1 : 0);
        }
        std::string marks = "?";
        for (std::size_t i = 1; i < values.size(); ++i)
            marks += ", ?";
        exec("INSERT INTO [" + std::string(kind.table) + "] (" + columns + ") VALUES (" + marks + ")",
             values);
        // The detail rows name the point by its ID, or by its index where the table has none.
        const long long id = m_db.hasColumn(kind.table, "ID") ? lastId(kind.table) : index;
        const auto line = [&](int type) -> const LineSlot * {
            const auto l = m_lineOfType.find(type);
            return l == m_lineOfType.end() ? nullptr : &l->second;
        };
        const std::string pointAddress = std::to_string(index);
        switch (source.source) {
        case Source::Automation:
            if (detail == "AUTOM_M_ME")
                exec("INSERT INTO AUTOM_M_ME (ID_PT, TrattStampaLocale) VALUES (?, -1)", {id});
            break;
        case Source::Iec61850:
            if (detail == "IEC61850_M_ME") {
                exec("INSERT INTO IEC61850_M_ME (ID_PT, SUP_VAL, INF_VAL) VALUES (?, 100.0, 0.0)",
                     {id});
                // Its attribute in the IED's report dataset, a member of its own.
                exec("INSERT INTO EXP_FCDA (IED_ID, ID_TS, CONTRIB, DATASET, EXP_FCDA, VAR_NAME, "
                     "POS, POS_IN_EXP_FCDA, TIPO_PT) VALUES (1, ?, 0, 'PROT/LLN0$dsMeas', "
                     "'MMXU1.MX.TotW', 'MMXU1$MX$TotW$mag$f', ?, 0, 3)",
                     {index, int(m_nextIndex[kind.code] - 100 * kind.code)});
            }
            break;
        case Source::Calculated:
            exec("INSERT INTO DigitaleCalcolato (IndiceDigCalc, IndiceSPI, OperatoreBool, "
                 "IndiceCella) VALUES (?, ?, 3, 1)",
                 {index, id});
            // Its contributors: the single points placed before it, plain and time-tagged.
            exec("INSERT INTO Contribuenti_DigitaleCalcolato (IndiceDigCalc, ID_SPI) SELECT ?, ID "
                 "FROM SINGLEPOINTINFORMATION WHERE ID < ? AND TIPOPUNTO <> 2 ORDER BY ID LIMIT 2",
                 {index, id});
            break;
        case Source::Card:
            if (command) {
                // The service commands of the double IEC 101 card: the general interrogation
                // and, time-tagged, the switch to the backup.
                exec(std::string("UPDATE ParametriScheda_GruppoElkanC SET ") +
                         (wtt ? "ID_TC_SW" : "ID_TC_SCAN") + " = ? WHERE ID_SCHEDA = ?",
                     {id, m_cardOfType.at(31)});
                break;
            }
            exec("INSERT INTO DIGITALEDIAGNOSTICA (INDICESPI, ID_SCHEDA, TIPOGUASTO) VALUES (?, 1, "
                 "11)",
                 {id});
            break;
        case Source::Lan:
            exec("INSERT INTO [" + detail + "] (ID_PT, IP_ADDR, POINT_ADDR) VALUES (?, "
                 "'192.168.1.7', ?)",
                 {id, index});
            break;
        case Source::AddressAlarm: {
            const LineSlot *l = line(lineType);
            exec("INSERT INTO TABELLA_ALLIND_BRIX (ID_LINEA, SLAVE_ADDR, ID_PT) VALUES (?, ?, ?)",
                 {l->line, l->slave, id});
            break;
        }
        case Source::Serial:
        case Source::Marlux:
        case Source::Iec103: {
            const LineSlot *l = line(lineType);
            if (!l) {
                m_layout.leftOut[name] = "its line is not made";
                break;
            }
            if (detail == "BO_103" || detail == "ME_I_103" || detail == "ME_II_103" ||
                detail == "GC_1_103")
                exec("INSERT INTO [" + detail + "] (" +
                         (detail == "GC_1_103" ? "ID_PT" : "ID_PT_1") +
                         ", ID_LINEA, SLAVE_ADDR, COMM_ADDR, FUN_TYPE, INFO_NUMBER) VALUES (?, ?, "
                         "?, ?, 160, ?)",
                     {detail == "GC_1_103" ? id : (long long)index, l->line, l->slave, l->slave,
                      index % 250});
            else if (detail.ends_with("_103"))
                exec("INSERT INTO [" + detail + "] (ID_PT, ID_LINEA, SLAVE_ADDR, COMM_ADDR, "
                     "FUN_TYPE, INFO_NUMBER) VALUES (?, ?, ?, ?, 160, ?)",
                     {id, l->line,
                      l->slave, l->slave, index % 250});
            else if (detail == "BRIX_M_DP")
                exec("INSERT INTO BRIX_M_DP (ID_PT, ID_LINEA, SLAVE_ADDR, POINT_ADDR, POINT_ADDR_2) "
                     "VALUES (?, ?, ?, ?, ?)",
                     {id, l->line, l->slave, index, index + 1000});
            else
                exec("INSERT INTO [" + detail + "] (ID_PT, ID_LINEA, SLAVE_ADDR, POINT_ADDR) "
                     "VALUES (?, ?, ?, ?)",
                     {id, l->line, l->slave, index});
            break;
        }
        case Source::Local:
            break;
        }
    }
    exec("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR, TREAT, DATASET_ID, "
         "AUTOM_INDX) VALUES (?, 0, ?, 7, 1, 0, 0)",
         {index, m_iecAddress++});
    const char *centre = m_db.hasColumn(kind.table, "CentroA") ? "CentroA = -1" : "STATOCENTROA = 1";
    exec("UPDATE [" + std::string(kind.table) + "] SET " + centre + " WHERE " + kind.keyColumn +
         " = ?",
         {index});
    m_layout.points.push_back({kind.code, source.source, detail, index, wtt, scaled});
}

// The local rows of each detail table, as the point editors save them: "$I" the point index,
// "$W" the time tag (-1/0), "$S" scaled (1/0), "$D" the description, "$C" the card, "$P" and
// "$Q" two free inputs of it, "$X" the point's ID (the row before it inserted the point).
struct LocalRecipe
{
    const char *detail;
    std::vector<std::string> rows;
};

const LocalRecipe kLocalRecipes[] = {
    {"TS_SEMPLICE",
     {"INSERT INTO QueryTS_Semplice (IndiceSPI, WTT, Descrizione, TipoPunto, ID_scheda, "
      "Posizione, TSS_StatoRiposo, TSS_FiltroAntiR) VALUES ($I, $W, '$D', 0, $C, $P, 1, 20)"}},
    {"TS_RCE",
     {"INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, WTT, Descrizione, TIPOPUNTO) VALUES ($I, "
      "$W, '$D', 0)",
      "INSERT INTO OCCUPAZIONEPOSIZIONEPUNTI (ID_SCHEDA, POSIZIONE) VALUES ($C, $P)",
      "INSERT INTO TS_RCE (INDICESPI, Id_Occupazione, TriggerOpen, TriggerClose, Prio, "
      "TSS_TransSupp, TSS_FiltroAntiR, TSS_StatoRiposo, CENTROOPEN, EVENTOOPEN) VALUES ($X, "
      "(SELECT MAX(ID_OCCUPAZIONE) FROM OCCUPAZIONEPOSIZIONEPUNTI), -1, 0, 0, 50, 30, 0, 1, 1)"}},
    {"TS_DOPPIO",
     {"INSERT INTO QueryTS_Doppio (IndiceDPI, WTT, Descrizione, TipoPunto, ID_schedaC1, "
      "ID_schedaC2, PosizioneC1, PosizioneC2, TSD_C1_StatoRiposo, TSD_C2_StatoRiposo, "
      "TSD_FiltroAntiR) VALUES ($I, $W, '$D', 0, $C, $C, $P, $Q, 1, 0, 20)"}},
    {"TAPCHANGERANALOGICO",
     {"INSERT INTO Query_TapChangerAnalogico (IndiceSTPI, WTT, Descrizione, TipoPunto, "
      "ID_scheda, Posizione, TipoFondoscala, Fds_Corrente, Supervis0, Max_Count_Range) VALUES "
      "($I, $W, '$D', 0, $C, $P, 1, 3, 3.0, 20)"}},
    {"TAPCHANGERDIGITALE",
     {"INSERT INTO Query_TapChangerDigitale (IndiceSTPI, WTT, Descrizione, TipoPunto, "
      "ID_scheda, Posizione, TCD_Tipo, NumCifreOrBit, FiltroAntiR, FormatoCriterio, "
      "CriterioOrgMoto, OrgMotoStatoRiposoImpulso, OrgMotoDurMinImpulso, StatoIngressi) VALUES "
      "($I, $W, '$D', 0, $C, $P, 1, 6, 300, 0, 1, 1, 120, 5)"}},
    {"TELELETTURA",
     {"INSERT INTO Query_Telelettura (IndiceIT, WTT, Descrizione, TipoPunto, ID_schedaC1, "
      "ID_schedaC2, PosizioneC1, PosizioneC2, StatoRiposo, FreezeConAzzeramento, "
      "DurMinImpulso, TipoPeriodo, ValoreFreezeAutomatico, PeriodoAzzeramento, Numeratore, "
      "Denominatore, FiltroAntiR) VALUES ($I, $W, '$D', 0, $C, $C, $P, $Q, 1, 1, 100, 0, 15, "
      "60, 3, 2, 20)"}},
    {"TELESEGNALEMULTIPLO",
     {"INSERT INTO QueryTS_Multiplo (IndiceBITS, WTT, Descrizione, TipoPunto, ID_scheda, "
      "Posizione, TSM_NumBit, TSM_FiltroAntiR, TSM_CriterioExtTrigger, TSM_StatoRiposoImpulso, "
      "TSM_DurMinImpulso, TSM_StatoIngressi) VALUES ($I, $W, '$D', 0, $C, $P, 16, 25, 1, 1, "
      "120, 3)"}},
    {"TELEMISURAANALOGICA",
     {"INSERT INTO QueryTM_Analogica (IndiceMNV, WTT, Descrizione, TipoPunto, ID_scheda, "
      "Posizione, DescrUnitTecno, FondoScalaSupUnitTecno, FondoScalaInfUnitTecno, "
      "CifreDaStamparePrima, CifreDaStampareDopo, StatoStampaLocale, StatoLogLocale, "
      "TMA_TipoFondoscala, TMAFds_Corrente, TMA_AllarmeAltoValore, TMA_PreAllarmeAltoValore, "
      "TMA_PreAllarmeBassoValore, TMA_AllarmeBassoValore, TMA_Isteresi, TMA_FiltroAll, "
      "TMA_Supervis0, TMA_DataReduction, TMA_PreAllarmeAltoGrp, TMA_PreAllarmeBassoGrp, "
      "TMA_DataReductionGrp, IEC_Measure_Type, IEC_Normalized_Type) VALUES ($I, $W, '$D', 0, "
      "$C, $P, 'kV', 100.0, 0.0, 3, 1, 1, 2, 1, 8, 900.0, 100.0, 0.0, -1.0, 5.0, 2.5, 50.0, "
      "50.0, 1, 2, 3, $S, 1)"}},
    {"TELEMISURADIGITALE",
     {"INSERT INTO QueryTM_Digitale (IndiceMNV, WTT, Descrizione, TipoPunto, ID_scheda, "
      "Posizione, DescrUnitTecno, FondoScalaSupUnitTecno, FondoScalaInfUnitTecno, "
      "CifreDaStamparePrima, CifreDaStampareDopo, TMD_Tipo, NumCifreOrBit, TMD_FiltroAntiR, "
      "TMD_CriterioOrgMoto, TMD_StatoRiposoImpulso, TMD_DurMinImpulso, TMD_StatoIngressi, "
      "TMD_AllarmeAltoValore, TMD_PreAllarmeAltoValore, TMD_PreAllarmeBassoValore, "
      "TMD_AllarmeBassoValore, TMD_Isteresi, TMD_FiltroAll, TMD_DataReduction, "
      "TMD_PreAllarmeAltoGrp, TMD_PreAllarmeBassoGrp, TMD_DataReductionGrp, IEC_Measure_Type, "
      "IEC_Normalized_Type) VALUES ($I, $W, '$D', 0, $C, $P, 'A', 500.0, 0.0, 4, 0, 2, 12, 25, "
      "1, 0, 120, 1, 90.0, -1.0, -1.0, -1.0, 0.0, -1.0, 10.0, 0, 0, 0, $S, 1)"}},
    {"TELECOMANDOSINGOLO1CONTATTO",
     {"INSERT INTO QueryTS_1contatto (IndiceSC, Descrizione, TipoPunto, Zona, AsduType, "
      "Trattamento, Trigger, AutomationIndex, Modalita, WTT, ShortPulse, LongPulse, RangeShort, "
      "RangeLong, Posizione, ID_scheda) VALUES ($I, '$D', 0, 0, 0, 0, 0, 0, 1, $W, 0.7, 2.0, 0, "
      "0, $P, $C)"}},
    {"TELECOMANDOSINGOLO2CONTATTI",
     {"INSERT INTO QueryTS_2contatti (IndiceSC, Descrizione, TipoPunto, Zona, AsduType, "
      "Trattamento, Trigger, AutomationIndex, Modalita, WTT, ShortPulse, LongPulse, RangeShort, "
      "RangeLong, PosizioneC1, PosizioneC2, ID_schedaC1, ID_schedaC2) VALUES ($I, '$D', 0, 0, 0, "
      "0, 0, 0, 0, $W, 0.5, 1.0, 0, 0, $P, $Q, $C, $C)"}},
    {"TELECOMANDOSINGOLOCONTINUO",
     {"INSERT INTO SINGLECOMMAND (INDICESC, Descrizione, TIPOPUNTO, Modalita, WTT, Zona, "
      "AsduType, AutomationIndex, Trattamento, Trigger) VALUES ($I, '$D', 0, 0, $W, 0, -1, 0, 0, "
      "0)",
      "INSERT INTO OCCUPAZIONEPOSIZIONEPUNTI (ID_SCHEDA, POSIZIONE, SEZIONEMISTA) VALUES ($C, "
      "$P, 0)",
      // Its feedback: the first local single point.
      "INSERT INTO TELECOMANDOSINGOLOCONTINUO (INDICESC, Id_Occupazione, INDICESP) VALUES ($X, "
      "(SELECT MAX(ID_OCCUPAZIONE) FROM OCCUPAZIONEPOSIZIONEPUNTI), (SELECT MIN(ID) FROM "
      "SINGLEPOINTINFORMATION WHERE TIPOPUNTO = 0))"}},
    {"TELECOMANDODOPPIO",
     {"INSERT INTO QueryTC_Doppio (IndiceDC, Descrizione, TipoPunto, Zona, AsduTypeOn, "
      "TrattamentoOn, TriggerOn, AutomationIndexOn, AsduTypeOff, TrattamentoOff, TriggerOff, "
      "AutomationIndexOff, Modalita, WTT, ShortPulse, LongPulse, RangeShort, RangeLong, "
      "PosizioneC1, PosizioneC2, ID_schedaC1, ID_schedaC2) VALUES ($I, '$D', 0, 0, -1, 0, 0, 0, "
      "-1, 0, 0, 0, 1, $W, 0.7, 1.5, 0, 0, $P, $Q, $C, $C)"}},
    {"TELECOMANDODOPPIO2C",
     {"INSERT INTO DOUBLECOMMAND (INDICEDC, Descrizione, TIPOPUNTO, Modalita, WTT, ZONA) VALUES "
      "($I, '$D', 0, 1, $W, 0)",
      "INSERT INTO OCCUPAZIONEPOSIZIONEPUNTI (ID_SCHEDA, POSIZIONE, SEZIONEMISTA) VALUES ($C, "
      "$P, 0), ($C, $Q, 0)",
      "INSERT INTO TELECOMANDODOPPIO2C (IndiceDC, Id_OccupazioneC1, Id_OccupazioneC2, ShortPulse, "
      "LongPulse, RangeShort, RangeLong) VALUES ($X, (SELECT MAX(ID_OCCUPAZIONE) - 1 FROM "
      "OCCUPAZIONEPOSIZIONEPUNTI), (SELECT MAX(ID_OCCUPAZIONE) FROM OCCUPAZIONEPOSIZIONEPUNTI), "
      "0.7, 1.5, 0, 0)"}},
    {"SETPOINTAUMENTADIMINUISCI",
     {"INSERT INTO SETPOINTCOMMAND (INDICESPC, DESCRIZIONE, TIPOPUNTO, ZONA, IEC_Type, "
      "FondoScalaSupUnitTecno, FondoScalaInfUnitTecno, Modalita) VALUES ($I, '$D', 0, 0, $S, "
      "99.9, -50, 0)",
      "INSERT INTO OCCUPAZIONEPOSIZIONEPUNTI (ID_SCHEDA, POSIZIONE, SEZIONEMISTA) VALUES ($C, "
      "$P, 0), ($C, $Q, 0)",
      // Its alarm and execution points: the first two local single points.
      "INSERT INTO SETPOINTAUMENTADIMINUISCI (INDICESPC, ID_OCCUPAZIONEC1, ID_OCCUPAZIONEC2, "
      "IdSpAlarm, IdSpEs, DURATAMAXSETPOINT) VALUES ($X, (SELECT MAX(ID_OCCUPAZIONE) - 1 FROM "
      "OCCUPAZIONEPOSIZIONEPUNTI), (SELECT MAX(ID_OCCUPAZIONE) FROM OCCUPAZIONEPOSIZIONEPUNTI), "
      "(SELECT MIN(ID) FROM SINGLEPOINTINFORMATION WHERE TIPOPUNTO = 0), (SELECT MAX(ID) FROM "
      "(SELECT ID FROM SINGLEPOINTINFORMATION WHERE TIPOPUNTO = 0 ORDER BY ID LIMIT 2)), 15)"}},
    {"TELECOMANDOSTEP",
     {"INSERT INTO QueryTC_Step (IndiceRSC, Descrizione, TipoPunto, Zona, AsduTypeOn, "
      "TrattamentoOn, TriggerOn, AutomationIndexOn, AsduTypeOff, TrattamentoOff, TriggerOff, "
      "AutomationIndexOff, Modalita, WTT, ShortPulse, LongPulse, RangeShort, RangeLong, "
      "PosizioneC1, PosizioneC2, ID_schedaC1, ID_schedaC2, SezioneMista1, SezioneMista2) VALUES "
      "($I, '$D', 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, 2, $W, 0.7, 1.5, 0, 0, $P, $Q, $C, $C, 0, 0)"}},
    {"SETPOINTDIGITALE",
     {"INSERT INTO QuerySP_Digitale (IndiceSPC, Descrizione, TipoPunto, Zona, IEC_Type, "
      "FondoScalaSupUnitTecno, FondoScalaInfUnitTecno, Modalita, SPD_Tipo, NumCifreBCD, "
      "NumBitBINARIO, SPD_StatoUscite, SPD_CriterioConvalida, SPD_UsaTimeout, "
      "SPD_TimeoutAggLinea, SPD_VarMaxAcc, SPD_CriterioDatoValido, SPD_DurMinImpulsoDato, "
      "Posizione, ID_scheda) VALUES ($I, '$D', 0, 0, $S, 0, 0, 1, 2, 0, 8, 1, 1, -1, 5, 3, 1, "
      "130, $P, $C)"}},
    {"SETPOINTANALOGICO",
     {"INSERT INTO SETPOINTCOMMAND (INDICESPC, DESCRIZIONE, TIPOPUNTO, ZONA, IEC_Type, "
      "FondoScalaSupUnitTecno, FondoScalaInfUnitTecno, Modalita) VALUES ($I, '$D', 0, 0, $S, "
      "99.9, -50, 0)",
      "INSERT INTO OCCUPAZIONEPOSIZIONEPUNTI (ID_SCHEDA, POSIZIONE, SEZIONEMISTA) VALUES ($C, "
      "$P, 0)",
      "INSERT INTO SETPOINTANALOGICO (INDICESPC, ID_OCCUPAZIONE, Range, SPA_CriterioConvalida, "
      "SPA_UsaTimeout, SPA_TimeoutAggLinea, SPA_VarMaxAcc, SPA_CriterioDatoValido, MULTI) "
      "VALUES ($X, (SELECT MAX(ID_OCCUPAZIONE) FROM OCCUPAZIONEPOSIZIONEPUNTI), 10, 0, 0, 0, 0, "
      "0, 0)"}},
    {"SEGNALIUSCITA",
     {"INSERT INTO QuerySegnaliUscita (IndiceBITOUT, Descrizione, TipoPunto, Modalita, WTT, "
      "SU_NumBit, SU_UsaCriterioDatoValido, SU_CriterioDatoValido, SU_DurMinImpulsoDato, "
      "SU_StatoUscite, Posizione, ID_scheda) VALUES ($I, '$D', 0, 1, $W, 16, -1, 1, 170, 2, $P, "
      "$C)"}},
};

bool EveryKindPlant::local(const plant::PointKind &kind, const std::string &detail, int index,
                           bool wtt, bool scaled, const std::string &description)
{
    const LocalRecipe *recipe = nullptr;
    for (const LocalRecipe &r : kLocalRecipes)
        if (detail == r.detail)
            recipe = &r;
    if (!recipe)
        return false;
    // The local points on Haspel cards of their own, in the last subracks.
    if (m_localCard == 0 || m_nextPosition[m_localCard] >= kLocalInputs) {
        m_localCard = m_localCard == 0 ? 200 : m_localCard + 1;
        exec("INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, PostoCarta, "
             "idTipoScheda) VALUES (?, 1, ?, ?, 3)",
             {m_localCard, 10 + (m_localCard - 200) / 7, (m_localCard - 200) % 7});
        exec("INSERT INTO ParametriScheda_GruppoHaspel (ID_SCHEDA) VALUES (?)", {m_localCard});
    }
    const int input = position(m_localCard);
    std::string id;
    for (const std::string &row : recipe->rows) {
        std::string sql = row;
        for (const auto &[what, with] :
             std::vector<std::pair<std::string, std::string>>{
                 {"$I", std::to_string(index)},
                 {"$W", wtt ? "-1" : "0"},
                 {"$S", scaled ? "1" : "0"},
                 {"$D", description},
                 {"$C", std::to_string(m_localCard)},
                 {"$P", std::to_string(input)},
                 {"$Q", std::to_string(input + 1)},
                 {"$X", id}})
            sql = replaced(sql, what, with);
        exec(sql);
        if (id.empty())
            id = std::to_string(lastId(kind.table));
    }
    return true;
}

} // namespace rebuild_test
