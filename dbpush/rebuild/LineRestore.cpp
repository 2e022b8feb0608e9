// The protocol line of each control centre from the general block's fields: its line record
// (layout beside its write in compiler/LineRecords.h) gives one PROTOCOLS row, its parameter row
// and its centre binding.
#include "dbpush/rebuild/PlantTableRestore.h"

#include "dbpush/compiler/GeneralBlock.h"
#include "dbpush/compiler/LineRecords.h"
#include "dbpush/rebuild/ImageReadBack.h"
#include "dbpush/rebuild/RestoreSql.h"
#include "dbpush/rebuild/RestoreTransaction.h"

#include "platform/db/Connection.h"

#include <algorithm>
#include <vector>

namespace dbpush {
namespace {

using platform::db::Value;
using Bytes = std::span<const std::uint8_t>;

constexpr std::uint8_t kKind101 = 0, kKindGprs = 1, kKind104 = 2;

Bytes lineRecord(const GeneralBlockFields &g, int i)
{
    return g.centres.at(static_cast<std::size_t>(i)).line;
}

int ackE5Use(std::uint8_t flags, int link)
{
    if (link == 0)
        return (flags & 0x01) ? 1 : (flags & 0x02) ? 2 : 0;
    if (link == 1)
        return (flags & 0x04) ? 1 : (flags & 0x08) ? 2 : 0;
    return 0;
}

// BAUD, DATA, PARITY, STOP (and the 101 extras) from serial record n.
void serialColumns(const GeneralBlockFields &g, int n, RestoreRow &row, bool extras)
{
    const GeneralBlockFields::SerialLine &s = g.serialLines.at(static_cast<std::size_t>(n));
    row.emplace_back("BAUD", s.baud);
    row.emplace_back("DATA", s.dataBits);
    if (s.parity == 0)
        row.emplace_back("PARITY", 1);
    else if (s.parity == 1)
        row.emplace_back("PARITY", 2);
    else if (s.parity == 2)
        row.emplace_back("PARITY", 0);
    row.emplace_back("STOP", s.stopBits);
    if (!extras)
        return;
    row.emplace_back("N_RETRY", s.retries);
    row.emplace_back("TX_TOUT", s.transmitTimeout);
    row.emplace_back("FIX_CARR", (s.flags & 0x80) ? 1 : 0);
    row.emplace_back("RTS_TX", s.rtsDelay * 50);
    row.emplace_back("TX_RTS", s.transmitDelay * 50);
}

RestoreRow line101(const GeneralBlockFields &g, int i, bool older)
{
    const LineRecord101 l = ReadLine101(lineRecord(g, i));
    RestoreRow row;
    // The compile puts a line's record at its port; the older image keeps its records by
    // centre, the port beside the kind.
    row.emplace_back("PORT", older ? l.port : i);
    row.emplace_back("LINK_ADDR", l.linkAddr);
    row.emplace_back("COM_ADDR_ASDU", l.comAddrAsdu);
    row.emplace_back("OBJ_ADDR_LEN", l.objAddrLen);
    row.emplace_back("LINK_ADDR_LEN", l.linkAddrLen);
    row.emplace_back("PREAM", l.pream ? 1 : 0);
    // The record holds the length the line was set with (1 or 2) beside the preamble bit; the
    // older image holds the bit only, and the line gets the length the form proposes.
    row.emplace_back("COM_ADDR_LEN", older ? 2 : l.comAddrLen);
    row.emplace_back("CAUSE_LEN", 1);
    if (l.linkProt && *l.linkProt <= 1)
        row.emplace_back("LINK_PROT", *l.linkProt);
    serialColumns(g, i, row, true);
    row.emplace_back("ACK_E5_USE", ackE5Use(g.ackE5, i));
    row.emplace_back("LINE_TYPE", l.dialUp ? 1 : 0);
    for (std::size_t n = 0; n < l.phones.size(); ++n)
        row.emplace_back("NUMTEL" + std::to_string(n + 1), l.phones[n]);
    row.emplace_back("TMO_RETRY_SPONT", l.tmoRetrySpont);
    row.emplace_back("NUM_RETRY_SPONT", l.numRetrySpont);
    row.emplace_back("MODEM_INIT_STR", l.modemInitStr);
    row.emplace_back("MODEM_DIAL_STR", l.modemDialStr);
    row.emplace_back("HANG_MODEM", l.hangModem);
    row.emplace_back("TMO_SPONT_CALL", l.tmoSpontCall);
    // The compile writes the hang-up time-out as 32 bits.
    row.emplace_back("TMO_HANGH_UP", std::int64_t(l.tmoHangUp));
    row.emplace_back("ABIL_PROC_SIC", l.abilProcSic);
    row.emplace_back("PASSWD_PROC_SIC", l.passwdProcSic);
    return row;
}

struct PortKind
{
    int port;  // -1: no PORT written
    int login; // the CPU 1 port record of the login, -1: no login
    int serialRecord;
};

PortKind portKindOf(int kind)
{
    switch (kind) {
    case 0: return {0, 0, 0};
    case 1: return {1, 1, 1};
    case 3: return {2, -1, 2};
    case 4: return {3, -1, 3};
    case 5: return {4, -1, 4};
    default: return {-1, -1, 0};
    }
}

// Centres 0-5 have a "CPU Slave Channel Close" bit of their own.
bool slaveOpen(const GeneralBlockFields &g, int centre)
{
    return centre <= 5 && g.flag(GeneralBlock::kCpuSlaveOpenBit + static_cast<unsigned>(centre));
}

// The centre a GPRS line at record i served. The record goes by the port, and only the line's
// "CPU Slave Channel Close" bit names its centre: a bit of a centre that holds no line of its
// own, where the port's centre has none. Without such a bit, the centre of the port.
int gprsCentre(const GeneralBlockFields &g, int i, const std::vector<int> &taken)
{
    if (slaveOpen(g, i))
        return i;
    for (int k = 0; k <= 5; ++k)
        if (slaveOpen(g, k) && LineRecordKind(lineRecord(g, k)) > kKind104 &&
            std::find(taken.begin(), taken.end(), k) == taken.end())
            return k;
    return i;
}

std::string dottedOrEmpty(const Ipv4 &address, const char *none)
{
    return address == Ipv4{} ? std::string(none) : dottedIpv4(address);
}

// The line of record i, bound to `bound`.
RestoreRow line104(platform::db::Connection &db, const GeneralBlockFields &g, int i, int bound,
                   const LineRecord104 &l)
{
    const std::size_t centre = static_cast<std::size_t>(i);
    const bool gprs = l.gprs;
    const char *table = gprs ? "PARMS_104_GPRS" : "PARMS_104";
    const int kind = l.portCode;
    const PortKind port = portKindOf(kind);
    RestoreRow row;
    std::int64_t commAddr = l.commAddr;
    if (!gprs && i < 3)
        commAddr = g.commonAddresses[centre];
    row.emplace_back("COMM_ADDR", commAddr);
    if (port.port >= 0)
        row.emplace_back("PORT", port.port);
    // Only the tables that have the PPP login keep it.
    if (db.hasColumn(table, "LOGIN")) {
        const GeneralBlockFields::Port *login =
            port.login >= 0 ? &g.ports[0][static_cast<std::size_t>(port.login)] : nullptr;
        row.emplace_back("LOGIN", login ? login->login : std::string());
        row.emplace_back("PWD", login ? login->password : std::string());
    }
    row.emplace_back("CPU_SLAVE_OPEN", slaveOpen(g, bound) ? 1 : 0);
    row.emplace_back("COM_ADDR_LEN", l.comAddrLen);
    row.emplace_back("OBJ_ADDR_LEN", l.objAddrLen);
    row.emplace_back("CAUSE_LEN", 2);
    if (!gprs) {
        for (std::size_t n = 0; n < 3; ++n)
            row.emplace_back("REM_IP_ADDR_" + std::to_string(n + 1),
                             dottedOrEmpty(l.remoteAddresses[n], ""));
        for (std::size_t n = 0; n < 7; ++n)
            row.emplace_back("REM_IP_ADDR_" + std::to_string(n + 4),
                             dottedOrEmpty(g.remoteAddresses[centre][n], ""));
        row.emplace_back("TMO_TCF", std::int64_t(g.confirmTimeout[centre]));
        if (port.serialRecord < 2)
            serialColumns(g, port.serialRecord, row, false);
    } else {
        bool standby = (kind == 0 && (g.centres[0].procedureFlags & 0x40)) ||
                       (kind == 1 && (g.centres[1].procedureFlags & 0x40));
        // A slave's record always holds 1 there; a GPRS record holds the line's setting.
        row.emplace_back("ORIG_ADD_USED", l.origAddUsed != 0);
        row.emplace_back("IP_REM_1_ASSIGNED", l.ipRem1Assigned);
        row.emplace_back("IP_STDBY_ASSIGNED", l.ipStdbyAssigned);
        row.emplace_back("REM_IP_ADDR_1", dottedOrEmpty(l.remoteAddresses[0], " "));
        if (l.remoteAddresses[1] != Ipv4{}) {
            row.emplace_back("STNDBY_IP_ADDR", dottedIpv4(l.remoteAddresses[1]));
            standby = true;
        } else {
            row.emplace_back("STNDBY_IP_ADDR", std::string(" "));
        }
        row.emplace_back("STANDBY_PROT", standby ? 1 : 0);
        if (port.serialRecord <= 2)
            serialColumns(g, port.serialRecord, row, false);
        row.emplace_back("MODEM_INIT_STR", l.modemInitStr);
        row.emplace_back("MODEM_CONN_STR", l.modemConnStr);
        row.emplace_back("MODEM_HNG_UP_STR", l.modemHngUpStr);
        row.emplace_back("ASYN_MASK_MAP", std::int64_t(l.asynMaskMap));
        row.emplace_back("LCP_MASK", std::int64_t(l.lcpMask));
        row.emplace_back("IPCP_MASK", std::int64_t(l.ipcpMask));
    }
    const char *timers[] = {"T0", "T1", "T2", "T3", "K", "W"};
    for (std::size_t t = 0; t < l.timers.size(); ++t)
        row.emplace_back(timers[t], std::int64_t(l.timers[t]));
    return row;
}

// Adds the line: PROTOCOLS row, parameter row, binding to centre i.
void addLine(platform::db::Connection &db, int type, const char *table, RestoreRow row, int centre)
{
    const long long id = platform::db::insertRow(db, "PROTOCOLS", {{"TYPE", type}});
    row.insert(row.begin(), {"ID_PROT", id});
    platform::db::insertRow(db, table, row);
    platform::db::insertRow(db, "PARMS_BIND_CENT", {{"ID_PROT", id}, {"CENTR_BIND", centre}});
}

} // namespace

void PlantTableRestore::RestoreIec101Lines()
{
    const GeneralBlockFields g = m_image.general.fields();
    std::vector<std::pair<int, RestoreRow>> lines;
    for (int i = 0; i < 8; ++i)
        if (LineRecordKind(lineRecord(g, i)) == kKind101)
            lines.emplace_back(i, line101(g, i, m_image.olderVariant));
    RunRestore(m_db, [&] {
        for (auto &[i, row] : lines)
            addLine(m_db, 1, "PARMS_101", std::move(row), i);
    });
}

void PlantTableRestore::RestoreIec104Lines()
{
    const GeneralBlockFields g = m_image.general.fields();
    struct Line
    {
        int centre;
        bool gprs;
        RestoreRow row;
    };
    std::vector<Line> lines;
    std::vector<int> taken;
    for (int i = 0; i < 8; ++i) {
        const std::uint8_t kind = LineRecordKind(lineRecord(g, i));
        if (kind != kKind104 && kind != kKindGprs)
            continue;
        const LineRecord104 l = ReadLine104(lineRecord(g, i));
        // The older image keeps every line by its centre.
        const int centre = l.gprs && !m_image.olderVariant ? gprsCentre(g, i, taken) : i;
        if (centre != i)
            taken.push_back(centre);
        lines.push_back({centre, l.gprs, line104(m_db, g, i, centre, l)});
    }
    RunRestore(m_db, [&] {
        for (Line &l : lines)
            addLine(m_db, l.gprs ? 16 : 2, l.gprs ? "PARMS_104_GPRS" : "PARMS_104",
                    std::move(l.row), l.centre);
    });
}

} // namespace dbpush
