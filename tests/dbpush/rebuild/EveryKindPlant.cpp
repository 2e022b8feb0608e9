// The every-kind plant: cards from the card catalogue, lines from the line catalogue, points
// from the point catalogue, each source by its detail tables, each row as its editor saves it.
#include "EveryKindPlant.h"

#include <algorithm>
#include <string_view>
#include <utility>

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

std::string replaced(std::string text, const std::string &what, const std::string &with)
{
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.replace(at, what.size(), with), at += with.size();
    return text;
}

// Columns and their SQL values, in the order the row names them.
using Columns = std::vector<std::pair<std::string, std::string>>;

// An INSERT of `columns`, each replaced by the value `set` gives it, and `set`'s others added.
std::string insertRow(const std::string &table, Columns columns, const Columns &set)
{
    for (const auto &s : set) {
        const auto at = std::find_if(columns.begin(), columns.end(),
                                     [&s](const auto &c) { return c.first == s.first; });
        if (at != columns.end())
            at->second = s.second;
        else
            columns.push_back(s);
    }
    std::string names, values;
    for (const auto &c : columns) {
        names += (names.empty() ? "" : ", ") + c.first;
        values += (values.empty() ? "" : ", ") + c.second;
    }
    return "INSERT INTO [" + table + "] (" + names + ") VALUES (" + values + ")";
}

// The parameter row the serial Modbus line form saves for a new line of `type`, its own
// defaults changed by `set` ("$L" the line's id).
std::string modbusParameters(int type, const Columns &set)
{
    Columns c = {{"ID_PROT", "$L"},      {"TIPO_SLAVE", type == 12 ? "2" : "0"},
                 {"STATUS_WORD", "-1"},  {"SP_EV_BUFFER", "-1"},
                 {"DP_EV_BUFFER", "-1"}, {"RCE_BUFFER", "-1"},
                 {"TMO_SEND", "30"},     {"PREAMBLE", "0"},
                 {"RETRY", "3"},         {"PORTANTE", "1"},
                 {"TMO_RETRY", "10"},    {"RTS_TX", "50"},
                 {"TX_RTS", "50"},       {"TMO_RX", "5"},
                 {"SWITCH_TMO", type == 18 ? "120" : "60"},
                 {"POLL", type == 18 ? "1" : "5000"}};
    if (type == 18)
        c.insert(c.end(), {{"INTERFRAME_TIMER", "100"}, {"REST_TIMER", "1000"}});
    c.insert(c.end(), {{"POLL_MIS", "4"}, {"DATA_RED", "1"}, {"TMO_CH", "50"}, {"END_CH", "0"}});
    return insertRow("PARMS_MODBUS", c, set);
}

// A slave of the serial Modbus line form, number 0, with what the form saves of a new slave
// changed by `set`: no backup address and no register ranges, the read functions 2 and 4 (their
// lists show on a Modbus slave line only), the oscillography factors 1 and the digital texts the
// form proposes.
std::string modbusSlave(const Columns &set)
{
    Columns c = {{"ID_PROT", "$L"}, {"NUM_SLV", "0"}, {"QRNS_TYPE", "0"}, {"SLV_ADDR_BCK", "NULL"}};
    for (const char *kind : {"MSP", "MDP", "MBO", "MME", "MIT", "CSC", "CDC", "CSE", "CBO"})
        for (const char *side : {"_LW", "_HI"})
            c.push_back({std::string("RANGE_") + kind + side, "NULL"});
    c.insert(c.end(), {{"FUN_READ_DIG", "2"},
                       {"FUN_READ_ANA", "4"},
                       {"READ_EXC_REG", "0"},
                       {"DISABLE_EXC_REPLY", "0"},
                       {"OSC", "0"},
                       {"DESCR_OSC", "NULL"}});
    for (const char *f : {"CURR_FACT_A", "CURR_FACT_B", "CURR_FACT_PR", "CURR_FACT_SR",
                          "VOLT_FACT_A", "VOLT_FACT_B", "VOLT_FACT_PR", "VOLT_FACT_SR"})
        c.push_back({std::string("OSC_") + f, "1.0"});
    const char *const texts[] = {"Breaker Status", "lh", "tlh", "DI", "DR", "T", "I2T"};
    for (int d = 1; d <= 7; ++d) {
        c.push_back({"OSC_DESCR_DIG" + std::to_string(d), std::string("'") + texts[d - 1] + "'"});
        c.push_back({"OSC_REST_DIG" + std::to_string(d), "0"});
    }
    return insertRow("SLAVES_MODBUS", c, set);
}

// The line of each line type: its card, the rows that make it, what its points store as their
// remote. A type without a row here is left out with the reason in kLinesLeftOut.
struct LineRecipe
{
    int type;
    int cardType; // 0: a line of the CPU (a centre)
    int slave;    // SLAVE_ADDR of its points, as the serial point editors store it
    int comm;     // the remote's common address (IEC 101 and 104 master lines), else 0
    std::vector<std::string> rows; // "$L" the line's id, "$C" the card's
};

const std::vector<LineRecipe> &lineRecipes()
{
    static const std::vector<LineRecipe> recipes = {
        // A leased line, as the IEC 101 slave form saves one (its dial-up page's defaults
        // included), serving centre A on port A with a common address of one byte.
        {1, 0, 0, 0,
         {"INSERT INTO PARMS_101 (ID_PROT, PORT, BAUD, PARITY, STOP, DATA, LINE_TYPE, LINK_PROT, "
          "LINK_ADDR_LEN, LINK_ADDR, COM_ADDR_LEN, CAUSE_LEN, OBJ_ADDR_LEN, COM_ADDR_ASDU, "
          "ACK_E5_USE, FIX_CARR, PREAM, N_RETRY, TX_TOUT, RTS_TX, TX_RTS, NUMTEL1, NUMTEL2, "
          "NUMTEL3, TMO_RETRY_SPONT, NUM_RETRY_SPONT, TMO_HANGH_UP, MODEM_INIT_STR, "
          "MODEM_DIAL_STR, HANG_MODEM, TMO_SPONT_CALL, ABIL_PROC_SIC, PASSWD_PROC_SIC) VALUES "
          "($L, 0, 9600, 1, 1, 8, 0, 1, 1, 3, 1, 2, 3, 9, 2, 1, 1, 3, 20, 100, 50, '', '', '', "
          "30, 3, 20, 'AT', 'ATDT', 1, 30, -1, 'KLUVERAN')",
          "INSERT INTO PARMS_BIND_CENT (ID_PROT, CENTR_BIND) VALUES ($L, 0)"}},
        {2, 0, 0, 0,
         {"INSERT INTO PARMS_104 (ID_PROT, PORT, COMM_ADDR, COM_ADDR_LEN, OBJ_ADDR_LEN, "
          "CAUSE_LEN, REM_IP_ADDR_1, REM_IP_ADDR_2, REM_IP_ADDR_3, T0, T1, T2, T3, K, W, "
          "TMO_TCF, CPU_SLAVE_OPEN) VALUES ($L, 2, 77, 2, 3, 2, '10.0.0.1', '', '', 30, 15, 10, "
          "20, 12, 8, 0, 0)",
          "INSERT INTO PARMS_BIND_CENT (ID_PROT, CENTR_BIND) VALUES ($L, 2)"}},
        // On the modem of serial port B, serving centre B, with the originator address; the
        // link options and async map are the ones the form always saves.
        {16, 0, 0, 0,
         {"INSERT INTO PARMS_104_GPRS (ID_PROT, PORT, COMM_ADDR, COM_ADDR_LEN, CAUSE_LEN, "
          "OBJ_ADDR_LEN, ORIG_ADD_USED, IP_REM_1_ASSIGNED, REM_IP_ADDR_1, IP_STDBY_ASSIGNED, "
          "STNDBY_IP_ADDR, STANDBY_PROT, LOGIN, PWD, CPU_SLAVE_OPEN, T0, T1, T2, T3, K, W, "
          "BAUD, PARITY, STOP, DATA, MODEM_INIT_STR, MODEM_CONN_STR, MODEM_HNG_UP_STR, "
          "ASYN_MASK_MAP, LCP_MASK, IPCP_MASK) VALUES ($L, 1, 88, 2, 2, 3, -1, 0, '10.2.0.7', 0, "
          "'10.2.0.8', 1, 'gprsuser', 'secret', 1, 30, 15, 10, 20, 6, 4, 19200, 2, 1, 8, "
          "'AT+CGDCONT=1', 'ATD*99#', 'ATH', 655360, 31, 3)",
          "INSERT INTO PARMS_BIND_CENT (ID_PROT, CENTR_BIND) VALUES ($L, 1)"}},
        {3, 18, 3, 3,
         {"INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, DATA, "
          "SER_TYPE) VALUES ($L, $C, 1, 9600, 2, 0, 1, 0)",
          "INSERT INTO [PARMS_101-Elkan] (ID_PROT, FIX_CARR, LINK_PROT, LINK_ADDR_LEN, DIR_BIT, "
          "COM_ADDR_LEN, ORIG_ADDR_USED, CAUSE_LEN, OBJ_ADDR_LEN, N_RETRY, POLL_CYCLE, "
          "MODEM_TYPE, PREAM, TX_TOUT, RTS_TX, TX_RTS, GI_ACT_TERM_TMO, SWITCH_TMO) VALUES ($L, "
          "0, 1, 1, -1, 2, 0, 1, 3, 3, 5, 0, 0, 10, 4, 6, 300, 30)",
          "INSERT INTO FRONTEND_101_MST (LINE_ID, LINK_ADDR, COMM_ADDR, RTU_INDX, ROUTER, "
          "HAS_SUBRTUS, CLOCK_SYNC, SELECT_RESP, EXECUTE_RESP, TIME_SYNC_RESP, CYCLE_TC_TEST) "
          "VALUES ($L, 3, 3, 2, 0, 0, -1, 1, 3, 0, 0)"}},
        // The BRIX master's remote is the link address its point editors take.
        {4, 5, 3, 0,
         {"INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, DATA, "
          "SER_TYPE) VALUES ($L, $C, 0, 9600, 1, 0, 1, 0)",
          "INSERT INTO PARMS_BRIX (ID_PROT, POLL_CYC, LOC_ADDR) VALUES ($L, 500, 0)"}},
        {11, 23, 17, 0,
         {"INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, DATA, "
          "SER_TYPE) VALUES ($L, $C, 1, 9600, 2, 0, 1, 0)",
          modbusParameters(11, {{"TMO_CH", "4"}, {"RTS_TX", "10"}, {"TX_RTS", "20"},
                                {"TMO_RETRY", "2"}, {"POLL", "1000"}, {"STATUS_WORD", "100"},
                                {"SP_EV_BUFFER", "200"}, {"DP_EV_BUFFER", "300"},
                                {"POLL_MIS", "7"}, {"SWITCH_TMO", "45"}}),
          modbusSlave({{"SLV_ADDR", "17"}, {"READ_EXC_REG", "1"}, {"DISABLE_EXC_REPLY", "1"}})}},
        {13, 25, 3, 0,
         {"INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, DATA, "
          "SER_TYPE) VALUES ($L, $C, 2, 9600, 0, 0, 1, 1)",
          modbusParameters(13, {{"POLL", "200"}, {"DATA_RED", "3"}}),
          // Each kind's registers: the Marlux point editors take their addresses from these.
          modbusSlave({{"SLV_ADDR", "3"}, {"FUN_READ_DIG", "1"}, {"FUN_READ_ANA", "3"},
                       {"READ_EXC_REG", "1"}, {"RANGE_MSP_LW", "'100'"},
                       {"RANGE_MSP_HI", "'199'"}, {"RANGE_MDP_LW", "'200'"},
                       {"RANGE_MDP_HI", "'299'"}, {"RANGE_MME_LW", "'300'"},
                       {"RANGE_MME_HI", "'399'"}, {"RANGE_CSC_LW", "'1300'"},
                       {"RANGE_CSC_HI", "'1399'"}, {"RANGE_CDC_LW", "'1400'"},
                       {"RANGE_CDC_HI", "'1499'"}, {"RANGE_CSE_LW", "'1600'"},
                       {"RANGE_CSE_HI", "'1699'"}})}},
        // The serial point tables and an address alarm sit on its remote 10.1.1.51 as well.
        {15, 27, 1, 300,
         {"INSERT INTO PARMS_BIND_Frenn_ETH (ID_PROT, ID_SK, LINE_Frenn) VALUES ($L, $C, 0)",
          "INSERT INTO PARMS_104_MST (ID_PROT, ORIG_ADD_USED, T0, T1, T2, T3, K, W, "
          "GI_ACT_TERM_TMO, SWITCH_TMO) VALUES ($L, -1, 30, 15, 10, 20, 12, 8, 120, 99)",
          "INSERT INTO FRONTEND_104_MST (LINE_ID, SLAVE_INDX, REM_IP_ADDR, COMM_ADDR) VALUES "
          "($L, 1, '10.1.1.51', 300)"}},
        {17, 33, 4, 0,
         {"INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, DATA, "
          "SER_TYPE) VALUES ($L, $C, 0, 19200, 2, 0, 1, 0)",
          "INSERT INTO [PARMS_101-Elkan] (ID_PROT, FIX_CARR, LINK_ADDR_LEN, COM_ADDR_LEN, "
          "CAUSE_LEN, OBJ_ADDR_LEN, N_RETRY, POLL_CYCLE, GI_ACT_TERM_TMO, SWITCH_TMO) VALUES ($L, "
          "0, 1, 1, 1, 2, 2, 1, 60, 45)",
          "INSERT INTO FRONTEND_103_MST (LINE_ID, LINK_ADDR, COMM_ADDR, RTU_INDX, SELECT_RESP, "
          "EXECUTE_RESP, TIME_SYNC_RESP, CONF_CLOCK_SYNC, COMTRADE_TRANSF_ACTIVE, COMTRADE_DESCR, "
          "TMO_FTRANSF, EOI) VALUES ($L, 4, 4, 200, 1, 2, 1, -1, -1, 'Relay A', 30, 1)"}},
        // The IEC 104 master line on the Frenn card with its backup too, with a remote of its
        // own: a card's addresses are kept in its lines' records.
        {15, 29, 1, 301,
         {"INSERT INTO PARMS_BIND_Frenn_ETH (ID_PROT, ID_SK, LINE_Frenn) VALUES ($L, $C, 0)",
          "INSERT INTO PARMS_104_MST (ID_PROT, ORIG_ADD_USED, T0, T1, T2, T3, K, W, "
          "GI_ACT_TERM_TMO, SWITCH_TMO) VALUES ($L, 0, 20, 10, 5, 15, 10, 6, 60, 30)",
          "INSERT INTO FRONTEND_104_MST (LINE_ID, SLAVE_INDX, REM_IP_ADDR, COMM_ADDR) VALUES "
          "($L, 1, '10.1.2.52', 301)"}},
        // Modbus TCP lines on the Modbus Ethernet card alone and on the one with its backup;
        // their points name the slave by its number, the form's slot the engineer chose (the
        // slot before it on the first line holds a slave without points).
        {21, 44, 2, 0,
         {"INSERT INTO PARMS_BIND_Frenn_ETH (ID_PROT, ID_SK, LINE_Frenn) VALUES ($L, $C, 0)",
          "INSERT INTO PARMS_MODBUS (ID_PROT, TMO_RX, RETRY, POLL, SWITCH_TMO) VALUES ($L, 4, 2, "
          "2000, 0)",
          "INSERT INTO SLAVES_MODBUS (ID_PROT, NUM_SLV, SLV_ADDR, SLV_ADDR_BCK, REM_IP_ADDR, "
          "READ_EXC_REG, FUN_READ_DIG, FUN_READ_ANA) VALUES ($L, 0, 8, NULL, '192.168.1.19', 0, "
          "2, 4)",
          "INSERT INTO SLAVES_MODBUS (ID_PROT, NUM_SLV, SLV_ADDR, SLV_ADDR_BCK, REM_IP_ADDR, "
          "READ_EXC_REG, FUN_READ_DIG, FUN_READ_ANA) VALUES ($L, 2, 9, NULL, '192.168.1.20', 0, "
          "2, 4)"}},
        {21, 45, 1, 0,
         {"INSERT INTO PARMS_BIND_Frenn_ETH (ID_PROT, ID_SK, LINE_Frenn) VALUES ($L, $C, 0)",
          "INSERT INTO PARMS_MODBUS (ID_PROT, TMO_RX, RETRY, POLL, SWITCH_TMO) VALUES ($L, 5, 3, "
          "1000, 30)",
          "INSERT INTO SLAVES_MODBUS (ID_PROT, NUM_SLV, SLV_ADDR, SLV_ADDR_BCK, REM_IP_ADDR, "
          "READ_EXC_REG, FUN_READ_DIG, FUN_READ_ANA) VALUES ($L, 1, 11, NULL, '192.168.1.21', 0, "
          "2, 4)"}},
        {19, 37, 1, 0,
         {"INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, DATA, "
          "SER_TYPE) VALUES ($L, $C, 0, 9600, 0, 0, 1, 2)",
          modbusParameters(19, {{"TMO_CH", "3"}, {"TMO_RX", "2"}, {"RETRY", "1"},
                                {"TMO_RETRY", "1"}, {"POLL", "250"}, {"SWITCH_TMO", "99"}}),
          modbusSlave({{"SLV_ADDR", "1"}, {"OSC", "1"}, {"DESCR_OSC", "'Pexolt 1'"},
                       {"OSC_DESCR_DIG1", "'Trip'"}, {"OSC_REST_DIG1", "1"},
                       {"OSC_DESCR_DIG2", "'Start'"}, {"OSC_CURR_FACT_A", "1.5"},
                       {"OSC_CURR_FACT_SR", "2.0"}, {"OSC_VOLT_FACT_B", "0.25"}})}},
        {20, 40, 5, 0,
         {"INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, DATA, "
          "SER_TYPE) VALUES ($L, $C, 1, 19200, 0, 0, 1, 0)",
          modbusParameters(20, {{"POLL", "100"}, {"STATUS_WORD", "12"}, {"RCE_BUFFER", "9"}}),
          modbusSlave({{"SLV_ADDR", "5"}, {"QRNS_TYPE", "148"}})}},
        {18, 34, 7, 0,
         {"INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, DATA, "
          "SER_TYPE) VALUES ($L, $C, 2, 2400, 1, 0, 0, 1)",
          modbusParameters(18, {{"END_CH", "10"}, {"TMO_CH", "0"}, {"PORTANTE", "1"},
                                {"RTS_TX", "3"}, {"TX_RTS", "4"}, {"TMO_RX", "6"},
                                {"RETRY", "2"}, {"TMO_RETRY", "1"}, {"POLL", "5"},
                                {"REST_TIMER", "1000"}, {"INTERFRAME_TIMER", "200"}}),
          modbusSlave({{"SLV_ADDR_107", "'7'"}})}},
        {6, 19, 9, 0,
         {"INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, DATA, "
          "SER_TYPE) VALUES ($L, $C, 2, 1200, 0, 0, 1, 0)",
          "INSERT INTO PARMS_VOLPEN (ID_PROT, ID_PT, VOLPEN_ADDR, SEND_SEQ_TOUT, TMO_POLL, "
          "TMO_SEND) VALUES ($L, 0, 9, 10, 20, 30)"}},
        // A BRAX slave line is its binding alone, as its form saves it.
        {5, 5, 255, 0,
         {"INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, DATA, "
          "SER_TYPE) VALUES ($L, $C, 2, 9600, 1, 0, 1, 0)"}},
        // The BRAX master's points keep the remote 255 and the BRIX slave's 1, as their
        // editors store them; only the slave line has a local address.
        {8, 5, 255, 0,
         {"INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, DATA, "
          "SER_TYPE) VALUES ($L, $C, 1, 9600, 1, 0, 1, 0)",
          "INSERT INTO PARMS_BRIX (ID_PROT, POLL_CYC, LOC_ADDR) VALUES ($L, 1000, 0)"}},
        {9, 5, 1, 0,
         {"INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, DATA, "
          "SER_TYPE) VALUES ($L, $C, 3, 19200, 1, 0, 1, 1)",
          "INSERT INTO PARMS_BRIX (ID_PROT, POLL_CYC, LOC_ADDR) VALUES ($L, 1000, 40)"}},
        {10, 21, 6, 0,
         {"INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, DATA, "
          "SER_TYPE) VALUES ($L, $C, 2, 9600, 1, 1, 1, 0)",
          modbusParameters(10, {{"POLL", "500"}, {"DATA_RED", "7"}}),
          // The DCS slave's registers of each kind, which its point editors keep to, and the
          // backup address the form asks for on the double card. A second slave, with a range
          // but no points, follows it.
          modbusSlave({{"SLV_ADDR", "6"}, {"SLV_ADDR_BCK", "16"}, {"RANGE_MSP_LW", "'1'"},
                       {"RANGE_MSP_HI", "'50'"}, {"RANGE_MDP_LW", "'60'"},
                       {"RANGE_MDP_HI", "'70'"}, {"RANGE_MME_LW", "'100'"},
                       {"RANGE_MME_HI", "'200'"}, {"RANGE_CSC_LW", "'300'"},
                       {"RANGE_CSC_HI", "'320'"}, {"RANGE_CSE_LW", "'400'"},
                       {"RANGE_CSE_HI", "'420'"}}),
          modbusSlave({{"NUM_SLV", "1"}, {"SLV_ADDR", "7"}, {"SLV_ADDR_BCK", "17"},
                       {"RANGE_MSP_LW", "'1'"}, {"RANGE_MSP_HI", "'8'"}})}},
        {12, 44, 4, 0,
         {"INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, DATA, "
          "SER_TYPE) VALUES ($L, $C, 0, 19200, 0, 0, 1, 0)",
          modbusParameters(12, {{"END_CH", "1"}, {"TMO_CH", "0"}, {"RTS_TX", "5"},
                                {"TX_RTS", "6"}, {"TMO_RX", "7"}, {"RETRY", "8"},
                                {"TMO_RETRY", "9"}, {"POLL", "500"}, {"SWITCH_TMO", "20"},
                                {"STATUS_WORD", "77"}}),
          // The read functions its commands are written with, which its form offers.
          modbusSlave({{"SLV_ADDR", "4"}, {"FUN_READ_DIG", "1"}, {"FUN_READ_ANA", "3"}})}},
        // A dial-up IEC 101 master line as its form saves a new one, with one remote.
        {14, 18, 5, 5,
         {"INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, DATA, "
          "SER_TYPE) VALUES ($L, $C, 2, 2400, 0, 0, 1, 0)",
          "INSERT INTO [PARMS_101-Elkan] (ID_PROT, LINK_PROT, GI_ACT_TERM_TMO, LINK_ADDR_LEN, "
          "CAUSE_LEN, COM_ADDR_LEN, OBJ_ADDR_LEN, DIR_BIT, FIX_CARR, PREAM, MODEM_TYPE, "
          "POLL_CYCLE, DCD_PRESENT, INIT_STR, DIAL_STR, DIAG_CALL_CYCLE, RECALL_DELAY, "
          "RECALL_RETRY, TMAX_CONN, TMAX_CALL, DELAY_CALL, N_RETRY, TX_TOUT, RTS_TX, TX_RTS, "
          "HANGUP_TMO, SWITCH_TMO, HANGUP_MODE, SECURITY_PROC, PASSWORD, TS_LINE_STATUS_PSTN) "
          "VALUES ($L, 0, 10, 2, 1, 2, 2, -1, 1, 0, 1, 1, -1, 'AT', 'ATDT', 7, 30, 3, 60, 10, "
          "30, 1, 10, 10, 10, 10, 60, 1, -1, 'KLUVERAN', 0)",
          "INSERT INTO FRONTEND_101_PSTN (TELEPHON_NUMBER, LINK_ADDR, COMM_ADDR, EOI, "
          "ID_TC_CALL, ID_TS_CALL_ALARM, LINE_ID, RTU_INDX) VALUES ('0612345', 5, 5, 0, 0, 0, "
          "$L, 1)"}},
        // The Modbus serial line on the double card too.
        {11, 24, 18, 0,
         {"INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, DATA, "
          "SER_TYPE) VALUES ($L, $C, 2, 19200, 2, 0, 1, 0)",
          modbusParameters(11, {{"TMO_CH", "4"}, {"POLL", "1000"}, {"SWITCH_TMO", "45"}}),
          // With the backup address its form asks for on the double card.
          modbusSlave({{"SLV_ADDR", "18"}, {"SLV_ADDR_BCK", "28"}, {"READ_EXC_REG", "1"}})}},
        // And on the Modbus Ethernet card's second serial port, whose short floats travel in
        // the card's record as plain measurements.
        {11, 44, 19, 0,
         {"INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, DATA, "
          "SER_TYPE) VALUES ($L, $C, 1, 9600, 0, 0, 1, 0)",
          modbusParameters(11, {}), modbusSlave({{"SLV_ADDR", "19"}})}},
    };
    return recipes;
}

// The line types the fixture makes no line of, with the reason.
const std::map<int, const char *> kLinesLeftOut = {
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

// The line types whose serial point editors offer each serial table, with the lines' rules of
// the editors: the BRIX, BRAX and IEC 101 master lines take any address, the Modbus DCS keeps
// to its slave's ranges, the Pexolt and QRNS lines to their devices' registers. An editor whose
// address check refuses every address of a line type (single command, set point and bitstring
// on a Pexolt line) or that lists no register of it (commands on a QRNS line) places nothing
// there.
struct SerialEditor
{
    const char *table;
    std::vector<int> lineTypes;
};

const SerialEditor kSerialEditors[] = {
    {"BRIX_M_SP", {3, 4, 5, 8, 9, 10, 11, 12, 14, 15, 19, 20, 21}},
    {"BRIX_M_DP", {3, 4, 5, 8, 9, 10, 11, 12, 14, 15, 21}},
    {"BRIX_M_ME", {3, 4, 5, 8, 9, 10, 11, 12, 14, 15, 19, 20, 21}},
    {"BRIX_M_BO", {3, 14, 15, 20}},
    {"BRIX_M_ST", {3, 4, 5, 8, 9, 14, 15}},
    // On an IEC 1107 line the energy counters' editor, time-tagged only.
    {"BRIX_M_IT", {3, 4, 5, 8, 9, 14, 15, 18}},
    {"BRIX_C_SC", {3, 4, 5, 8, 9, 10, 11, 12, 14, 15, 21}},
    {"BRIX_C_DC", {3, 14, 15}},
    {"BRIX_C_RC", {3, 14, 15}},
    {"BRIX_C_SE", {3, 4, 5, 8, 9, 10, 11, 12, 14, 15, 21}},
    {"BRIX_C_BO", {3, 11, 12, 14, 15, 21}},
    // One alarm for each remote with serial points, as the address-alarm editor lists them.
    {"TABELLA_ALLIND_BRIX", {3, 4, 5, 8, 9, 10, 11, 12, 14, 15, 18, 19, 20, 21}},
};

const std::vector<int> *serialLineTypes(std::string_view table)
{
    for (const SerialEditor &e : kSerialEditors)
        if (table == e.table)
            return &e.lineTypes;
    return nullptr;
}

// The registers a device of a line type has for a table's points: the Pexolt devices' single
// points and measurements, the QRNS-M device's single points, measurements and
// bitstring; empty for a line that takes any address.
std::vector<int> deviceRegisters(int lineType, std::string_view table)
{
    if (lineType == 19) {
        if (table == "BRIX_M_SP")
            return {112000, 112001, 112002, 112003, 112004, 112005, 112006, 112007,
                    120000, 120001, 120002};
        if (table == "BRIX_M_ME")
            return {12, 150, 503, 1006, 1090, 1110, 1111, 1112, 1113, 1114, 2014, 2460};
    }
    if (lineType == 20) {
        if (table == "BRIX_M_SP")
            return {25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36};
        if (table == "BRIX_M_ME")
            return {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 22, 23, 24};
        if (table == "BRIX_M_BO")
            return {9};
    }
    return {};
}

// The first register of a Modbus DCS slave's range for a table's points, 0 for none.
int dcsRangeLow(std::string_view table)
{
    if (table == "BRIX_M_SP")
        return 1;
    if (table == "BRIX_M_DP")
        return 60;
    if (table == "BRIX_M_ME")
        return 100;
    if (table == "BRIX_C_SC")
        return 300;
    if (table == "BRIX_C_SE")
        return 400;
    return 0;
}

// The status read function the serial single and double point editors store by line type.
const char *statusReadFunction(int lineType)
{
    return lineType == 11 || lineType == 21 ? "1" : lineType == 12 ? "5" : "0";
}

// Variants the image cannot hold (or the fixture cannot make yet), with the reason.
const char *notHeld(std::string_view detail, bool wtt, int lineType)
{
    if (detail == "TI_1_103" && !wtt)
        return "the IEC 103 message section holds time-tagged single points only";
    if (detail == "BRIX_M_IT" && lineType == 18 && !wtt)
        return "the IEC 1107 counters' editor makes time-tagged totals only";
    if (detail == "BRIX_C_SE" && wtt)
        return "the serial set point editor has no time-tagged variant";
    return nullptr;
}

// The IEC 103 measurands objects as their editors make them: ASDU 3 in its four variants, each
// with the information number its variant takes and the slots it uses, and ASDU 9 with nine.
struct MeasurandObject
{
    const char *table;
    int asduType; // ME_I_103.ASDU_TYPE; -1: the table has none
    int typeIdent;
    int fun;
    int inf;
    std::vector<int> slots; // 1-based ID_PT_n
};

const MeasurandObject kMeasurandObjects[] = {
    {"ME_I_103", 0, 3, 160, 144, {1}},
    {"ME_I_103", 1, 3, 160, 145, {1, 2}},
    {"ME_I_103", 2, 3, 128, 146, {1, 2, 3, 4}},
    {"ME_I_103", 3, 3, 128, 147, {5, 6}},
    {"ME_II_103", -1, 9, 128, 148, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
};

} // namespace

// The source kind the local editor of a detail table writes.
int localEditorSource(const std::string &detail);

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

// Point indexes are unique over every kind, as the point editors propose them: a thousand for
// each kind from a thousand times its code.
int EveryKindPlant::nextIndex(const plant::PointKind &kind)
{
    int &next = m_nextIndex[kind.code];
    if (next == 0)
        next = 1000 * kind.code;
    return next++;
}

void EveryKindPlant::centreRow(int index)
{
    exec("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR, TREAT, DATASET_ID, "
         "AUTOM_INDX) VALUES (?, 0, ?, 7, 1, 0, 0)",
         {index, m_iecAddress++});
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

// Every card kind the editors offer, a pair with its backup in the next slot, from subrack 1 on;
// then a second card of every communication kind, with no line on it.
void EveryKindPlant::cards()
{
    int id = 100;
    const auto put = [&](int type) {
        const int subrack = 1 + m_nextPlace / 7, slot = m_nextPlace % 7;
        exec("INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, PostoCarta, "
             "idTipoScheda) VALUES (?, 1, ?, ?, ?)",
             {id, subrack, slot, type});
        m_cardOfType.emplace(type, id);
        m_layout.cards.insert(type);
        ++id, ++m_nextPlace;
    };
    const auto placedWithPrimary = [](const plant::CardKind &k) {
        if (plant::IsBackupHalf(k.type))
            return true;
        if (k.partnerHasPosition || k.partner != 0)
            return false;
        for (const plant::CardKind &o : plant::kCardKinds)
            if (o.partner == k.type)
                return true;
        return false;
    };
    const auto parameters = [&](const plant::CardKind &k, int first) {
        for (int card = first; k.parameterTable && card < id; ++card) {
            const auto row = kCardParameters.find(k.parameterTable);
            if (card != first && k.partner == 46) {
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
    };
    for (const plant::CardKind &k : plant::kCardKinds) {
        if (!k.label || !*k.label) {
            m_layout.leftOut["card " + std::to_string(k.type)] =
                "not a card the editors put in a rack";
            continue;
        }
        if (placedWithPrimary(k))
            continue;
        if (m_nextPlace % 7 == 6 && k.partner)
            ++m_nextPlace; // a pair in one subrack
        const int first = id;
        put(k.type);
        if (k.partner)
            put(k.partner);
        parameters(k, first);
    }
    // A communication card the engineer has not given a line yet.
    for (const plant::CardKind &k : plant::kCardKinds) {
        const bool communication =
            k.picture == plant::CardPicture::Serial || k.picture == plant::CardPicture::Lan;
        if (!k.label || !*k.label || !communication || placedWithPrimary(k))
            continue;
        if (m_nextPlace % 7 == 6 && k.partner)
            ++m_nextPlace;
        const int first = id;
        for (int type : {k.type, k.partner}) {
            if (type == 0)
                continue;
            exec("INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, "
                 "PostoCarta, idTipoScheda) VALUES (?, 1, ?, ?, ?)",
                 {id, 1 + m_nextPlace / 7, m_nextPlace % 7, type});
            ++id, ++m_nextPlace;
        }
        parameters(k, first);
    }
}

void EveryKindPlant::lines()
{
    int id = 10;
    for (const plant::LineType &t : plant::kLineTypes) {
        bool made = false;
        for (const LineRecipe &recipe : lineRecipes()) {
            if (recipe.type != t.type)
                continue;
            const int card = recipe.cardType ? m_cardOfType.at(recipe.cardType) : 0;
            exec("INSERT INTO PROTOCOLS (ID, TYPE) VALUES (?, ?)", {id, t.type});
            for (const std::string &row : recipe.rows)
                exec(replaced(replaced(row, "$L", std::to_string(id)), "$C", std::to_string(card)));
            m_linesOfType[t.type].push_back(LineSlot{t.type, id, card, recipe.slave, recipe.comm});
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
                const std::string table = detail ? detail : "";
                if (table == "ME_I_103" || table == "ME_II_103") {
                    measurands103(kind, source, table);
                    continue;
                }
                const bool tagged = kind.second == plant::SecondTable::TimeTagged;
                const bool variant = kind.second == plant::SecondTable::Variant ||
                                     kind.code == plant::code::MeasuredValue;
                // The serial tables on every line whose editors offer them; the others where
                // the fixture has always put them.
                std::vector<const LineSlot *> lines;
                const std::vector<int> *types =
                    source.source == Source::Serial || source.source == Source::AddressAlarm
                        ? serialLineTypes(table)
                        : nullptr;
                if (types) {
                    for (int type : *types) {
                        const auto l = m_linesOfType.find(type);
                        if (l == m_linesOfType.end()) {
                            m_layout.leftOut[table + " on line type " + std::to_string(type)] =
                                "its line is not made";
                            continue;
                        }
                        for (const LineSlot &slot : l->second)
                            lines.push_back(&slot);
                    }
                } else {
                    const int type = source.source == Source::Marlux ? 13
                                     : source.source == Source::Iec103 || table.ends_with("_103")
                                         ? 17
                                         : 0;
                    const auto l = m_linesOfType.find(type);
                    lines.push_back(l == m_linesOfType.end() ? nullptr : &l->second.front());
                }
                for (const LineSlot *line : lines)
                    for (const bool wtt : {false, true})
                        for (const bool scaled : {false, true})
                            if ((!wtt || tagged) && (!scaled || variant)) {
                                place(kind, source, detail, wtt, scaled, line, "");
                                // The short float measurements of a Modbus master line.
                                if (table == "BRIX_M_ME" && line && line->type == 11 && !scaled)
                                    place(kind, source, detail, wtt, scaled, line, "short float");
                            }
            }
        }
}

void EveryKindPlant::place(const plant::PointKind &kind, const plant::SourceCode &source,
                           const char *detailTable, bool wtt, bool scaled, const LineSlot *line,
                           const std::string &variant)
{
    const std::string detail = detailTable ? detailTable : "";
    // The points of the serial point editors (the IEC 103 tables have editors of their own).
    const bool serial = (source.source == Source::Serial && detail.starts_with("BRIX_")) ||
                        source.source == Source::AddressAlarm;
    const std::string name =
        std::string(kind.table) + " " + sourceName(source.source) +
        (detail.empty() ? "" : " " + detail) + (variant.empty() ? "" : " " + variant) +
        (wtt ? " time-tagged" : "") + (scaled ? " scaled" : "") +
        (serial && line ? " line " + std::to_string(line->line) + " (type " +
                              std::to_string(line->type) + ")"
                        : "");
    if (const char *why = notHeld(detail, wtt, line ? line->type : 0)) {
        m_layout.leftOut[name] = why;
        return;
    }
    // A remote's slave record holds one address alarm: the time-tagged one on the lines of odd
    // id, the plain one on the others.
    if (source.source == Source::AddressAlarm && line && wtt != (line->line % 2 == 1)) {
        m_layout.leftOut["SINGLEPOINTINFORMATION address alarm, the other time tag"] =
            "a remote's slave record holds one address alarm";
        return;
    }
    if (serial && line) {
        const std::vector<int> registers = deviceRegisters(line->type, detail);
        if (!registers.empty() && m_nextOfList[{line->line, detail}] >= int(registers.size())) {
            m_layout.leftOut[name] = "its device has no further register of the kind";
            return;
        }
    }
    const int index = nextIndex(kind);
    const bool command = kind.direction == plant::Direction::Command;
    const bool hasWtt = kind.second == plant::SecondTable::TimeTagged;
    // A long description on the first point of each kind: the image keeps 35 characters.
    const std::string description = index == 1000 * kind.code
                                        ? "A description longer than the image keeps, 45"
                                        : "P" + std::to_string(index);
    const bool marlux = source.source == Source::Marlux;

    if (source.source == Source::Local) {
        if (!local(kind, detail, index, wtt, scaled, description)) {
            m_layout.leftOut[name] = "no local row of this table made by the fixture yet";
            --m_nextIndex[kind.code];
            return;
        }
    } else {
        std::string columns = std::string(kind.keyColumn) + ", Descrizione, TIPOPUNTO";
        std::vector<platform::db::Value> values = {index, description, source.tipoPunto};
        // The serial and Marlux editors save no time tag on their commands and set points.
        if (hasWtt && !(serial && detail == "BRIX_C_SE")) {
            columns += ", WTT";
            values.push_back(wtt ? -1 : 0);
        }
        if ((serial || marlux) && m_db.hasColumn(kind.table, command ? "ZONA" : "GRUPPO")) {
            columns += command ? ", ZONA" : ", GRUPPO";
            values.push_back(0);
            if (!marlux && m_db.hasColumn(kind.table, "TrattStampaLocale")) {
                columns += ", TrattStampaLocale, TrattLogLocale";
                values.push_back(0);
                values.push_back(0);
            }
        }
        if (kind.code == plant::code::MeasuredValue) {
            columns += ", IEC_Measure_Type, IEC_Normalized_Type";
            values.push_back(scaled ? 1 : 0);
            values.push_back(serial ? 0 : 1);
            if (serial)
                // The measurement editor's conversion line, with a unit of six characters.
                columns += ", DescrUnitTecno, FondoScalaSupUnitTecno, FondoScalaInfUnitTecno, "
                           "INVIOCICLICO, NUMCICLI, StatoLogLocale, StatoStampaLocale",
                    values.insert(values.end(), {"m3/min", 250.0, -50.0, 0, 1, 0, 0});
        }
        if (kind.code == plant::code::SetPointCommand) {
            columns += ", IEC_Type";
            values.push_back(scaled ? 1 : 0);
            if (serial) {
                columns += ", MODALITA";
                values.push_back(0);
                if (scaled)
                    // A scaled set point's conversion line, which its editor asks for.
                    columns += ", DescrUnitTecno, FondoScalaSupUnitTecno, FondoScalaInfUnitTecno",
                        values.insert(values.end(), {"bar", 100.0, -100.0});
            }
        } else if (command && serial) {
            columns += ", MODALITA";
            values.push_back(0);
        }
        std::string marks = "?";
        for (std::size_t i = 1; i < values.size(); ++i)
            marks += ", ?";
        exec("INSERT INTO [" + std::string(kind.table) + "] (" + columns + ") VALUES (" + marks + ")",
             values);
        // The detail rows name the point by its ID, or by its index where the table has none.
        const long long id = m_db.hasColumn(kind.table, "ID") ? lastId(kind.table) : index;
        switch (source.source) {
        case Source::Automation:
            if (detail == "AUTOM_M_ME")
                exec("INSERT INTO AUTOM_M_ME (ID_PT, TrattStampaLocale) VALUES (?, -1)", {id});
            break;
        case Source::Iec61850:
            // Every IEC 61850 point comes with the member of its IED the import gave it, by
            // which its editor lists it: the status points and totals an attribute of the
            // report's dataset, the commands a control of their own.
            if (detail.empty()) {
                const int n = int(m_nextIndex[kind.code] - 1000 * kind.code);
                const std::string attribute = "GGIO" + std::to_string(kind.code) + "$ST$Ind" +
                                              std::to_string(n) + "$stVal";
                const std::string control =
                    kind.code == plant::code::SetPointCommand
                        ? "GAPC" + std::to_string(n) + "$SP$SPCSO$setMag$f"
                        : "CSWI" + std::to_string(kind.code) + std::to_string(n) +
                              "$CO$Pos$Oper.ctlVal";
                const int member = kind.code == plant::code::SinglePoint        ? 1
                                   : kind.code == plant::code::DoublePoint      ? 2
                                   : kind.code == plant::code::IntegratedTotal  ? 5
                                   : kind.code == plant::code::SingleCommand    ? 6
                                   : kind.code == plant::code::DoubleCommand    ? 7
                                   : kind.code == plant::code::SetPointCommand ? 9
                                                                                : 0;
                if (command)
                    exec("INSERT INTO EXP_FCDA (IED_ID, ID_TS, CONTRIB, DATASET, EXP_FCDA, "
                         "VAR_NAME, POS, POS_IN_EXP_FCDA, SBO, TIPO_PT) VALUES (1, ?, 0, '-', '-', "
                         "?, 0, 0, ?, ?)",
                         {index, control, wtt ? 1 : 0, member});
                else
                    exec("INSERT INTO EXP_FCDA (IED_ID, ID_TS, CONTRIB, DATASET, EXP_FCDA, "
                         "VAR_NAME, POS, POS_IN_EXP_FCDA, TIPO_PT) VALUES (1, ?, 0, "
                         "'PROT/LLN0$dsMeas', ?, ?, 0, 0, ?)",
                         {index, replaced(attribute, "$", "."), attribute, member});
            }
            if (detail == "IEC61850_M_ME") {
                exec("INSERT INTO IEC61850_M_ME (ID_PT, SUP_VAL, INF_VAL) VALUES (?, 100.0, 0.0)",
                     {id});
                // Its attribute in the IED's report dataset, a member of its own.
                exec("INSERT INTO EXP_FCDA (IED_ID, ID_TS, CONTRIB, DATASET, EXP_FCDA, VAR_NAME, "
                     "POS, POS_IN_EXP_FCDA, TIPO_PT) VALUES (1, ?, 0, 'PROT/LLN0$dsMeas', "
                     "'MMXU1.MX.TotW', 'MMXU1$MX$TotW$mag$f', ?, 0, 3)",
                     {index, int(m_nextIndex[kind.code] - 1000 * kind.code)});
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
        case Source::AddressAlarm:
            exec("INSERT INTO TABELLA_ALLIND_BRIX (ID_LINEA, SLAVE_ADDR, ID_PT) VALUES (?, ?, ?)",
                 {line->line, line->slave, id});
            break;
        case Source::Serial:
        case Source::Marlux:
        case Source::Iec103:
            if (!line) {
                m_layout.leftOut[name] = "its line is not made";
                break;
            }
            if (detail == "BO_103" || detail == "GC_1_103")
                exec("INSERT INTO [" + detail + "] (" +
                         (detail == "GC_1_103" ? "ID_PT" : "ID_PT_1") +
                         ", ID_LINEA, SLAVE_ADDR, COMM_ADDR, FUN_TYPE, INFO_NUMBER) VALUES (?, ?, "
                         "?, ?, 160, ?)",
                     {detail == "GC_1_103" ? id : (long long)index, line->line, line->slave,
                      line->slave, m_info103++});
            else if (detail.ends_with("_103"))
                exec("INSERT INTO [" + detail + "] (ID_PT, ID_LINEA, SLAVE_ADDR, COMM_ADDR, "
                     "FUN_TYPE, INFO_NUMBER) VALUES (?, ?, ?, ?, 160, ?)",
                     {id, line->line, line->slave, line->slave, m_info103++});
            else if (marlux) {
                // The Marlux editors: an address in the slave's range of the kind, its first
                // bit, the centre A flag; no centre rows.
                const int low = detail == "MARLUX_M_SP"   ? 100
                                : detail == "MARLUX_M_DP" ? 200
                                : detail == "MARLUX_M_ME" ? 300
                                : detail == "MARLUX_C_SC" ? 1300
                                : detail == "MARLUX_C_DC" ? 1400
                                                          : 1600;
                int &n = m_nextOfList[{line->line, detail}];
                const bool bit = detail != "MARLUX_M_ME" && detail != "MARLUX_C_SE";
                exec("INSERT INTO [" + detail + "] (ID_PT, ID_LINEA, SLAVE_ADDR, POINT_ADDR" +
                         (bit ? ", PT_BIT" : "") +
                         (detail == "MARLUX_M_ME" ? ", DATARED, CENTROA" : "") +
                         ") VALUES (?, ?, ?, ?" + (bit ? ", 0" : "") +
                         (detail == "MARLUX_M_ME" ? ", 0, 1" : "") + ")",
                     {id, line->line, line->slave, low + n++});
                if (detail != "MARLUX_M_ME" && m_db.hasColumn(kind.table, "CENTROA"))
                    exec("UPDATE [" + std::string(kind.table) + "] SET CENTROA = 1 WHERE ID = ?",
                         {id});
            } else
                serialRows(kind, detail, id, index, wtt, scaled, *line, variant);
            break;
        case Source::Local:
            break;
        }
    }
    if (!marlux) {
        centreRow(index);
        const char *centre =
            m_db.hasColumn(kind.table, "CentroA") ? "CentroA = -1" : "STATOCENTROA = 1";
        exec("UPDATE [" + std::string(kind.table) + "] SET " + centre + " WHERE " +
                 kind.keyColumn + " = ?",
             {index});
    }
    const int tipoPunto =
        source.source == Source::Local ? localEditorSource(detail) : source.tipoPunto;
    PlacedPoint placed{kind.code, source.source, detail, index, wtt, scaled, tipoPunto};
    placed.lineType = line ? line->type : 0;
    placed.description = description;
    m_layout.points.push_back(placed);
    if (serial && line)
        m_layout.serialLines.insert({line->type, detail});
}

// The mapping row of a serial point as its editor saves it: the line, the remote, the device
// address of the line's rules and the common address the IEC master lines ask for, then the
// editor's own columns with their defaults.
void EveryKindPlant::serialRows(const plant::PointKind &kind, const std::string &detail,
                                long long id, int index, bool wtt, bool scaled,
                                const LineSlot &line, const std::string &variant)
{
    (void)kind, (void)index, (void)wtt, (void)scaled;
    const bool shortFloat = variant == "short float";
    int address = 0;
    const std::vector<int> registers = deviceRegisters(line.type, detail);
    if (!registers.empty()) {
        int &n = m_nextOfList[{line.line, detail}];
        address = registers.at(std::size_t(n++));
    } else if (line.type == 10) {
        int &n = m_nextOfList[{line.line, detail}];
        address = dcsRangeLow(detail) + n++;
    } else if (line.type != 18) {
        // One register counter per line, so no two points of a device read the same one; a
        // short float takes two.
        int &next = m_nextRegister[line.line];
        if (next == 0)
            next = 1;
        address = next;
        next += shortFloat ? 2 : 1;
    }
    const bool iecMaster = line.type == 3 || line.type == 14 || line.type == 15;
    Columns c = {{"ID_PT", std::to_string(id)},
                 {"ID_LINEA", std::to_string(line.line)},
                 {"SLAVE_ADDR", std::to_string(line.slave)},
                 {"POINT_ADDR", std::to_string(address)},
                 {"COMM_ADDR", std::to_string(iecMaster ? line.comm : 0)}};
    // A Pexolt device's single points are the bits of its registers 7000 and 7500 (device
    // addresses 112000-112007 and 120000-120002): the single point editor stores the register
    // and its bit apart, and the compile reads them so.
    std::string bit = "0";
    if (detail == "BRIX_M_SP" && line.type == 19) {
        bit = std::to_string(address % 16);
        address /= 16;
        c[3].second = std::to_string(address);
    }
    if (detail == "BRIX_M_SP")
        c.insert(c.end(), {{"NEGATO", "1"},
                           {"READ_FUNC", statusReadFunction(line.type)},
                           {"[BYTE]", bit}});
    else if (detail == "BRIX_M_DP") {
        // The second address repeats the first on the IEC and DCS lines and is the engineer's
        // on the BRIX and Modbus lines.
        const int second = iecMaster || line.type == 10 ? address : m_nextRegister[line.line]++;
        c.insert(c.end(), {{"NEGATO", "1"},
                           {"TMO_FILT", "5"},
                           {"READ_FUNC", statusReadFunction(line.type)},
                           {"[BYTE]", "0"},
                           {"POINT_ADDR_2", std::to_string(second)},
                           {"BYTE_2", "0"}});
    } else if (detail == "BRIX_M_ME" && shortFloat)
        // The short float editor: no zero suppression, no thresholds.
        c.insert(c.end(), {{"READ_FUNC", "3"}, {"TMSF", "-1"}, {"TMSF_DATA_RED", "1"}});
    else if (detail == "BRIX_M_ME") {
        // The editor's full scale: -4000/+4000 on the BRIX and BRAX lines, -32768/+32767 on
        // the Modbus lines.
        const bool modbus = line.type == 10 || line.type == 11 || line.type == 12 ||
                            line.type == 21;
        c.insert(c.end(), {{"READ_FUNC", "3"},
                           {"DATA_RED", "1"},
                           {"TREND", "0"},
                           {"HI_FS", modbus ? "32767" : "4000"},
                           {"LOW_FS", modbus ? "-32768" : "-4000"},
                           {"TMA_Isteresi", "1"}});
    }
    else if (detail == "BRIX_M_IT" && line.type == 18) {
        // The meter's registers by their names.
        const int n = m_nextOfList[{line.line, detail}]++;
        c.insert(c.end(), {{"COUNTER_ID", "'1.8." + std::to_string(n) + "'"},
                           {"PERIOD", "1"},
                           {"FREEZE_TIME", "1"}});
    }
    else if (detail == "BRIX_M_IT")
        c.insert(c.end(), {{"FREEZE_TIME", "1"}});
    else if (detail == "BRIX_C_SE")
        c.insert(c.end(), {{"LOW_FS", "-32768"}, {"HI_FS", "32768"}});
    exec(insertRow(detail, c, {}));
}

// The IEC 103 measurands: each object of kMeasurandObjects on the 103 master line's device,
// its measurands in the slots its variant uses, each with its centre row. The ASDU 3 objects
// carry normalized measurands, the ASDU 9 object scaled ones.
void EveryKindPlant::measurands103(const plant::PointKind &kind, const plant::SourceCode &source,
                                   const std::string &detail)
{
    const auto l = m_linesOfType.find(17);
    if (l == m_linesOfType.end()) {
        m_layout.leftOut[detail] = "its line is not made";
        return;
    }
    const LineSlot &line = l->second.front();
    for (const MeasurandObject &o : kMeasurandObjects) {
        if (detail != o.table)
            continue;
        const bool scaled = o.asduType < 0;
        std::string names = "ID_LINEA, SLAVE_ADDR, COMM_ADDR, TYPE_IDENT, FUN_TYPE, INFO_NUMBER, "
                            "DATA_RED, GI";
        std::string values = std::to_string(line.line) + ", " + std::to_string(line.slave) +
                             ", " + std::to_string(line.slave) + ", " +
                             std::to_string(o.typeIdent) + ", " + std::to_string(o.fun) + ", " +
                             std::to_string(o.inf) + ", 10, 1";
        if (o.asduType >= 0) {
            names += ", ASDU_TYPE";
            values += ", " + std::to_string(o.asduType);
        }
        for (int slot : o.slots) {
            const int index = nextIndex(kind);
            exec("INSERT INTO MEASUREDNORMALIZEDVALUE (IndiceMNV, Descrizione, WTT, TipoPunto, "
                 "IEC_Measure_Type, GRUPPO, StatoStampaLocale, StatoLogLocale) VALUES (?, ?, 0, "
                 "?, ?, 0, 0, 0)",
                 {index, "P" + std::to_string(index), source.tipoPunto, scaled ? 1 : 0});
            centreRow(index);
            exec("UPDATE MEASUREDNORMALIZEDVALUE SET STATOCENTROA = 1 WHERE IndiceMNV = ?",
                 {index});
            names += ", ID_PT_" + std::to_string(slot);
            values += ", " + std::to_string(index);
            PlacedPoint placed{kind.code, source.source, detail, index, false, scaled,
                               source.tipoPunto};
            placed.lineType = 17;
            placed.description = "P" + std::to_string(index);
            m_layout.points.push_back(placed);
        }
        exec("INSERT INTO [" + detail + "] (" + names + ") VALUES (" + values + ")");
    }
}

// The local rows of each detail table, as the point editors save them: "$I" the point index,
// "$W" the time tag (-1/0), "$S" scaled (1/0), "$D" the description, "$C" the card, "$P" and
// "$Q" two free inputs of it, "$X" the point's ID (the row before it inserted the point), "$T"
// the source kind its editor writes: 1 from the two-contact single command's and the digital
// and analog set points' editors, 0 from the others.
struct LocalRecipe
{
    const char *detail;
    std::vector<std::string> rows;
    int tipoPunto = 0;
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
      "$C, $P, 'kvar/h', 100.0, 0.0, 3, 1, 1, 2, 1, 8, 900.0, 100.0, 0.0, -1.0, 5.0, 2.5, 50.0, "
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
      "RangeLong, PosizioneC1, PosizioneC2, ID_schedaC1, ID_schedaC2) VALUES ($I, '$D', $T, 0, "
      "0, 0, 0, 0, 0, $W, 0.5, 1.0, 0, 0, $P, $Q, $C, $C)"},
     1},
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
      "Posizione, ID_scheda) VALUES ($I, '$D', $T, 0, $S, 0, 0, 1, 2, 0, 8, 1, 1, -1, 5, 3, 1, "
      "130, $P, $C)"},
     1},
    {"SETPOINTANALOGICO",
     {"INSERT INTO SETPOINTCOMMAND (INDICESPC, DESCRIZIONE, TIPOPUNTO, ZONA, IEC_Type, "
      "FondoScalaSupUnitTecno, FondoScalaInfUnitTecno, Modalita) VALUES ($I, '$D', $T, 0, $S, "
      "99.9, -50, 0)",
      "INSERT INTO OCCUPAZIONEPOSIZIONEPUNTI (ID_SCHEDA, POSIZIONE, SEZIONEMISTA) VALUES ($C, "
      "$P, 0)",
      "INSERT INTO SETPOINTANALOGICO (INDICESPC, ID_OCCUPAZIONE, Range, SPA_CriterioConvalida, "
      "SPA_UsaTimeout, SPA_TimeoutAggLinea, SPA_VarMaxAcc, SPA_CriterioDatoValido, MULTI) "
      "VALUES ($X, (SELECT MAX(ID_OCCUPAZIONE) FROM OCCUPAZIONEPOSIZIONEPUNTI), 10, 0, 0, 0, 0, "
      "0, 0)"},
     1},
    {"SEGNALIUSCITA",
     {"INSERT INTO QuerySegnaliUscita (IndiceBITOUT, Descrizione, TipoPunto, Modalita, WTT, "
      "SU_NumBit, SU_UsaCriterioDatoValido, SU_CriterioDatoValido, SU_DurMinImpulsoDato, "
      "SU_StatoUscite, Posizione, ID_scheda) VALUES ($I, '$D', 0, 1, $W, 16, -1, 1, 170, 2, $P, "
      "$C)"}},
};

int localEditorSource(const std::string &detail)
{
    for (const LocalRecipe &r : kLocalRecipes)
        if (detail == r.detail)
            return r.tipoPunto;
    return 0;
}

bool EveryKindPlant::local(const plant::PointKind &kind, const std::string &detail, int index,
                           bool wtt, bool scaled, const std::string &description)
{
    const LocalRecipe *recipe = nullptr;
    for (const LocalRecipe &r : kLocalRecipes)
        if (detail == r.detail)
            recipe = &r;
    if (!recipe)
        return false;
    // The local points on Haspel cards of their own, in the last subracks (past the
    // communication cards, which reach subrack 10).
    if (m_localCard == 0 || m_nextPosition[m_localCard] >= kLocalInputs) {
        m_localCard = m_localCard == 0 ? 200 : m_localCard + 1;
        exec("INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, PostoCarta, "
             "idTipoScheda) VALUES (?, 1, ?, ?, 3)",
             {m_localCard, 12 + (m_localCard - 200) / 7, (m_localCard - 200) % 7});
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
                 {"$T", std::to_string(recipe->tipoPunto)},
                 {"$X", id}})
            sql = replaced(sql, what, with);
        exec(sql);
        if (id.empty())
            id = std::to_string(lastId(kind.table));
    }
    return true;
}

} // namespace rebuild_test
