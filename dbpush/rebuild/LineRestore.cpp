// The protocol line of each control centre from the general block's fields: its line record
// (layout beside its write in compiler/LineRecords.h) gives one PROTOCOLS row, its parameter row
// and its centre binding.
#include "dbpush/rebuild/PlantTableRestore.h"

#include "dbpush/compiler/GeneralBlock.h"
#include "dbpush/rebuild/ImageReadBack.h"
#include "dbpush/rebuild/RestoreBytes.h"
#include "dbpush/rebuild/RestoreSql.h"
#include "dbpush/rebuild/RestoreTransaction.h"

#include "platform/db/Connection.h"

namespace dbpush {
namespace {

using namespace restore_bytes;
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

RestoreRow line101(const GeneralBlockFields &g, int i)
{
    const Bytes r = lineRecord(g, i);
    RestoreRow row;
    row.emplace_back("PORT", i);
    row.emplace_back("LINK_ADDR", be16(r, 4, "LINK_ADDR"));
    row.emplace_back("COM_ADDR_ASDU", be16(r, 7, "COM_ADDR_ASDU"));
    row.emplace_back("OBJ_ADDR_LEN", u8(r, 6, "OBJ_ADDR_LEN"));
    row.emplace_back("LINK_ADDR_LEN", u8(r, 3, "LINK_ADDR_LEN"));
    row.emplace_back("PREAM", (u8(r, 9) & 0x80) ? 1 : 0);
    row.emplace_back("COM_ADDR_LEN", 2);
    row.emplace_back("CAUSE_LEN", 1);
    if (const int prot = u8(r, 2, "LINK_PROT"); prot == 0 || prot == 1)
        row.emplace_back("LINK_PROT", prot);
    serialColumns(g, i, row, true);
    row.emplace_back("ACK_E5_USE", ackE5Use(g.ackE5, i));
    const bool dialUp = u8(r, 10, "line type") == 130;
    row.emplace_back("LINE_TYPE", dialUp ? 1 : 0);
    if (dialUp) {
        const int numbers = u8(r, 11, "telephone numbers");
        for (int n = 0; n < 3 && n < numbers; ++n)
            row.emplace_back("NUMTEL" + std::to_string(n + 1),
                             text(r, 12 + 41 * n, 41, "telephone number"));
    }
    row.emplace_back("TMO_RETRY_SPONT", be16(r, 135, "TMO_RETRY_SPONT"));
    row.emplace_back("NUM_RETRY_SPONT", be16(r, 137, "NUM_RETRY_SPONT"));
    row.emplace_back("MODEM_INIT_STR", text(r, 139, 64, "MODEM_INIT_STR"));
    row.emplace_back("MODEM_DIAL_STR", text(r, 203, 64, "MODEM_DIAL_STR"));
    row.emplace_back("HANG_MODEM", u8(r, 267, "HANG_MODEM"));
    row.emplace_back("TMO_SPONT_CALL", u8(r, 268, "TMO_SPONT_CALL"));
    // The compile writes the hang-up time-out as 32 bits.
    row.emplace_back("TMO_HANGH_UP", std::int64_t(be32(r, 269, "TMO_HANGH_UP")));
    row.emplace_back("ABIL_PROC_SIC", u8(r, 273, "ABIL_PROC_SIC"));
    row.emplace_back("PASSWD_PROC_SIC", fixedText(r, 274, 8, "PASSWD_PROC_SIC"));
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

std::string dottedOrEmpty(Bytes b, std::size_t off, const char *none)
{
    return be32(b, off, "IPv4 address") == 0 ? std::string(none) : dotted(b, off);
}

std::string dottedOrEmpty(const Ipv4 &address, const char *none)
{
    return address == Ipv4{} ? std::string(none) : dottedIpv4(address);
}

RestoreRow line104(platform::db::Connection &db, const GeneralBlockFields &g, int i, bool gprs)
{
    const Bytes r = lineRecord(g, i);
    const std::size_t centre = static_cast<std::size_t>(i);
    const char *table = gprs ? "PARMS_104_GPRS" : "PARMS_104";
    const int kind = u8(r, 1, "port kind");
    const PortKind port = portKindOf(kind);
    RestoreRow row;
    std::int64_t commAddr = be32(r, 22, "COMM_ADDR");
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
    // Centres 0-5 have a bit of their own.
    row.emplace_back("CPU_SLAVE_OPEN",
                     i <= 5 && g.flag(GeneralBlock::kCpuSlaveOpenBit + static_cast<unsigned>(i))
                         ? 1
                         : 0);
    row.emplace_back("COM_ADDR_LEN", be16(r, 2, "COM_ADDR_LEN"));
    row.emplace_back("OBJ_ADDR_LEN", be16(r, 4, "OBJ_ADDR_LEN"));
    row.emplace_back("CAUSE_LEN", 2);
    if (!gprs) {
        for (int n = 0; n < 3; ++n)
            row.emplace_back("REM_IP_ADDR_" + std::to_string(n + 1),
                             dottedOrEmpty(r, 10 + 4 * n, ""));
        for (std::size_t n = 0; n < 7; ++n)
            row.emplace_back("REM_IP_ADDR_" + std::to_string(n + 4),
                             dottedOrEmpty(g.remoteAddresses[centre][n], ""));
        row.emplace_back("TMO_TCF", std::int64_t(g.confirmTimeout[centre]));
        if (port.serialRecord < 2)
            serialColumns(g, port.serialRecord, row, false);
    } else {
        bool standby = (kind == 0 && (g.centres[0].procedureFlags & 0x40)) ||
                       (kind == 1 && (g.centres[1].procedureFlags & 0x40));
        row.emplace_back("IP_REM_1_ASSIGNED", u8(r, 51, "IP_REM_1_ASSIGNED"));
        row.emplace_back("IP_STDBY_ASSIGNED", u8(r, 52, "IP_STDBY_ASSIGNED"));
        row.emplace_back("REM_IP_ADDR_1", dottedOrEmpty(r, 10, " "));
        if (be32(r, 14) != 0) {
            row.emplace_back("STNDBY_IP_ADDR", dotted(r, 14));
            standby = true;
        } else {
            row.emplace_back("STNDBY_IP_ADDR", std::string(" "));
        }
        row.emplace_back("STANDBY_PROT", standby ? 1 : 0);
        if (port.serialRecord <= 2)
            serialColumns(g, port.serialRecord, row, false);
        row.emplace_back("MODEM_INIT_STR", text(r, 247, 64, "MODEM_INIT_STR"));
        row.emplace_back("MODEM_CONN_STR", text(r, 55, 64, "MODEM_CONN_STR"));
        row.emplace_back("MODEM_HNG_UP_STR", text(r, 375, 64, "MODEM_HNG_UP_STR"));
        row.emplace_back("ASYN_MASK_MAP", std::int64_t(be32(r, 439)));
        row.emplace_back("LCP_MASK", std::int64_t(be32(r, 443)));
        row.emplace_back("IPCP_MASK", std::int64_t(be32(r, 447)));
    }
    const char *timers[] = {"T0", "T1", "T2", "T3", "K", "W"};
    for (int t = 0; t < 6; ++t)
        row.emplace_back(timers[t], std::int64_t(be32(r, 27 + 4 * t, timers[t])));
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
        if (u8(lineRecord(g, i), 0) == kKind101)
            lines.emplace_back(i, line101(g, i));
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
    for (int i = 0; i < 8; ++i) {
        const Bytes r = lineRecord(g, i);
        const std::uint8_t kind = u8(r, 0);
        // The compile marks a GPRS line with kind 1 as well as with byte 26.
        if (kind != kKind104 && kind != kKindGprs)
            continue;
        const bool gprs = u8(r, 26) != 0 || kind == kKindGprs;
        lines.push_back({i, gprs, line104(m_db, g, i, gprs)});
    }
    RunRestore(m_db, [&] {
        for (Line &l : lines)
            addLine(m_db, l.gprs ? 16 : 2, l.gprs ? "PARMS_104_GPRS" : "PARMS_104",
                    std::move(l.row), l.centre);
    });
}

} // namespace dbpush
