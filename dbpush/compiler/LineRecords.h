// Control-centre line records of the general block: one 484-byte record per line index at
// 533 + 484 x index (bytes 0-450; 451-483 belong to the procedure step) and a 14-byte
// serial-settings record at 4435 + 14 x index.
//
// IEC 101 slave (kind 0)            | 104 over GPRS (kind 1)          | IEC 104 slave (kind 2)
// OFF SIZE FIELD                    | OFF SIZE FIELD                  | OFF SIZE FIELD
//   0  1  kind 0                    |   0  1 kind 1                   |   0  1 kind 2
//   1  1  PORT                      |   1  1 PORT (0/1, else 2)       |   1  1 port code
//   2  1  LINK_PROT (0/1 only)      |   2  2 COM_ADDR_LEN             |   2  2 COM_ADDR_LEN
//   3  1  LINK_ADDR_LEN             |   4  2 OBJ_ADDR_LEN             |   4  2 OBJ_ADDR_LEN
//   4  2  LINK_ADDR                 |   6  2 0                        |   6  2 0
//   6  1  OBJ_ADDR_LEN              |   8  2 ORIG_ADD_USED            |   8  2 1
//   7  2  COM_ADDR_ASDU             |  10  4 REM_IP_ADDR_1 (unassigned)|  10 12 REM_IP_ADDR_1-3
//   9  1  COM_ADDR_LEN | 0x80 PREAM |  14  4 STNDBY_IP_ADDR           |  22  4 COMM_ADDR
//  10  1  0x82 dial-up, else 0      |  18  4 0                        |  26  1 0
//  11  1  phone numbers written     |  22  4 COMM_ADDR                |  27 24 T0 T1 T2 T3 K W
//  12 123 3 x 41 phone numbers      |  26  1 1                        |
// 135  2  TMO_RETRY_SPONT           |  27 24 T0 T1 T2 T3 K W          |
// 137  2  NUM_RETRY_SPONT           |  51  1 IP_REM_1_ASSIGNED        |
// 139 64  MODEM_INIT_STR (63)       |  52  1 IP_STDBY_ASSIGNED        |
// 203 64  MODEM_DIAL_STR (63)       |  54  1 1                        |
// 267  1  HANG_MODEM                |  55 64 MODEM_CONN_STR (63)      |
// 268  1  TMO_SPONT_CALL            | 247 64 MODEM_INIT_STR (63)      |
// 269  4  TMO_HANGH_UP              | 375 64 MODEM_HNG_UP_STR (63)    |
// 273  1  ABIL_PROC_SIC             | 439 12 ASYN_MASK_MAP LCP_MASK IPCP_MASK
// 274  8  PASSWD_PROC_SIC           |                                 |
// (dial-up fields 11-281 only for LINE_TYPE 1)
//
// Serial settings: BE16 baud, BE16 data bits, BE16 parity code, BE16 stop bits, N_RETRY,
// BE16 TX_TOUT, line flags (131 fixed carrier, else 3), RTS_TX / 50, TX_RTS / 50.
#pragma once

#include "dbpush/compiler/FieldCodec.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace dbpush {

struct GeneralBlockFields;
class PlantProblems;

struct Line101Slave
{
    int port = 0, linkProt = 0, linkAddrLen = 0, linkAddr = 0, objAddrLen = 0;
    int comAddrAsdu = 0, comAddrLen = 0;
    bool pream = false;
    int lineType = 0;
    std::array<std::string, 3> numTel;
    int tmoRetrySpont = 0, numRetrySpont = 0;
    std::string modemInitStr, modemDialStr;
    int hangModem = 0, tmoSpontCall = 0, tmoHangUp = 0;
    bool abilProcSic = false;
    std::string passwdProcSic; // a credential of the RTU's format: image only
    int baud = 0, parity = 0, stop = 0, nRetry = 0, txTout = 0, rtsTx = 0, txRts = 0;
    bool fixCarr = false;
};

struct IecTimers
{
    int t0 = 0, t1 = 0, t2 = 0, t3 = 0, k = 0, w = 0;
};

struct Line104Gprs
{
    int port = 0, comAddrLen = 0, objAddrLen = 0;
    int centrBind = -1; // -1: bound to no centre; the record goes by the port
    bool origAddUsed = false;
    std::string remIpAddr1, stndbyIpAddr;
    bool ipRem1Assigned = false, ipStdbyAssigned = false, standbyProt = false;
    int commAddr = 0;
    IecTimers timers;
    std::string modemConnStr, modemInitStr, modemHngUpStr;
    int asynMaskMap = 0, lcpMask = 0, ipcpMask = 0;
    int baud = 0, data = 0, parity = 0, stop = 0;
};

struct Line104Slave
{
    int centrBind = 0, port = 0, comAddrLen = 0, objAddrLen = 0;
    std::array<std::string, 3> remIpAddr;
    int commAddr = 0;
    IecTimers timers;
    int baud = 0, parity = 0, stop = 0;
};

struct LineRecordsInput
{
    std::vector<Line104Gprs> gprs;
    std::vector<Line101Slave> slave101;
    std::vector<Line104Slave> slave104;
};

// dbpush's column of the catalogue's centre-line types (keyed by TYPE): the kind byte of the
// line's record and the table the compile reads the lines from.
struct CentreLineKind
{
    int type;
    std::uint8_t recordKind;
    const char *table;
};
std::span<const CentreLineKind> CentreLineKinds();

// Keeps the first row per line index (rows outside 0-7 are reported), then writes every
// record in the calling order of the general-parameters step: GPRS, 101 slave, 104 slave, each
// line record followed by its serial settings. The kind bytes must already be preset to 3.
// Two lines on one index (a 101 slave or GPRS line by its port, a 104 slave line by its
// centre) are reported, both named: the record holds one line only.
void WriteCentreProtocolRecords(GeneralBlockFields &fields, PlantProblems &problems,
                                const LineRecordsInput &in);

// Each record as it holds its fields: the compile fills one from the rows above and writes it,
// the rebuild reads it back; both go by one walk of the layout above. A read text that fills
// its field without an end throws FormatError.
using LineRecordBytes = std::span<const std::uint8_t>;
std::uint8_t LineRecordKind(LineRecordBytes record);

struct LineRecord101
{
    std::uint8_t port = 0;
    // None: the byte is left (a LINK_PROT other than 0 or 1); the read takes the byte.
    std::optional<std::uint8_t> linkProt;
    std::uint8_t linkAddrLen = 0, objAddrLen = 0;
    std::uint16_t linkAddr = 0, comAddrAsdu = 0;
    std::uint8_t comAddrLen = 0; // 7 bits, beside the preamble bit
    bool pream = false;
    bool dialUp = false;
    // Dial-up only (bytes 11-281; read whatever the record holds there):
    std::vector<std::string> phones; // those written, at most 3
    std::uint16_t tmoRetrySpont = 0, numRetrySpont = 0;
    std::string modemInitStr, modemDialStr;
    std::uint8_t hangModem = 0, tmoSpontCall = 0, abilProcSic = 0;
    std::uint32_t tmoHangUp = 0;
    std::string passwdProcSic; // image only

    bool operator==(const LineRecord101 &) const = default;
};
// Writes the kind byte and the fields; the bytes a leased line does not hold stay as they are.
void WriteLine101(std::span<std::uint8_t> record, const LineRecord101 &line);
LineRecord101 ReadLine101(LineRecordBytes record);

// IEC 104 slave (kind 2) and 104 over GPRS (kind 1, or byte 26 set).
struct LineRecord104
{
    bool gprs = false;
    std::uint8_t portCode = 0;
    std::uint16_t comAddrLen = 0, objAddrLen = 0;
    std::uint16_t origAddUsed = 0; // a slave's record: 1
    // REM_IP_ADDR_1-3 of a slave; REM_IP_ADDR_1 and STNDBY_IP_ADDR over GPRS.
    std::array<Ipv4, 3> remoteAddresses{};
    std::uint32_t commAddr = 0;
    std::array<std::uint32_t, 6> timers{}; // T0 T1 T2 T3 K W
    // GPRS only:
    std::uint8_t ipRem1Assigned = 0, ipStdbyAssigned = 0;
    std::string modemConnStr, modemInitStr, modemHngUpStr;
    std::uint32_t asynMaskMap = 0, lcpMask = 0, ipcpMask = 0;

    bool operator==(const LineRecord104 &) const = default;
};
void WriteLine104(std::span<std::uint8_t> record, const LineRecord104 &line);
LineRecord104 ReadLine104(LineRecordBytes record);

} // namespace dbpush
