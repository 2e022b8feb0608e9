// The 266-byte line record of the IEC 101, Frenn and IEC 103 blobs: its fields as one plain
// struct (IecLineRecordFields), its write and read. dbpush's board compile and treebridge's IEC
// master cards fill the struct and write it; the board restore reads it back.
//
// OFFSET SIZE  FIELD
//    0     2   BE16 266
//    2     2   BE16 line number on the card, from 1
//    4     2   BE16 line kind: 0/1 leased 101 (0 fixed carrier or SER_TYPE 1, 2), 3 dial-up
//              101, 7 IEC 104; 103 lines: 1 when not fixed carrier and SER_TYPE is not 0
//    6     2   BE16 link code: 5 / 7 (LINK_PROT false / true), 8 for IEC 104, 11 for IEC 103
//    8     2   BE16 256, the parameter block length
//   10   256   parameter block, serial form (101 and 103 lines) or IEC 104 form
//
// Serial form (offsets in the block): 0 BE16 BAUD, 2 STOP, 3 PARITY, 4 LINE_Elkan, 5 interface
// code, 6-22 one byte per [PARMS_101-Elkan] column (LINK_ADDR_LEN, DIR_BIT, COM_ADDR_LEN,
// ORIG_ADDR_USED, CAUSE_LEN, OBJ_ADDR_LEN, N_RETRY, POLL_CYCLE, MODEM_TYPE, PREAM, TX_TOUT, RTS_TX,
// TX_RTS, RECALL_RETRY, DELAY_CALL, TMAX_CONN, HANGUP_TMO), 23 INIT_STR (49), 72 DIAL_STR (17),
// 89 HANGUP_MODE, 90 SECURITY_PROC, 99 PASSWORD (8), 107 DIAG_CALL_CYCLE, 109 WTT of the
// line-status point, 110 DCD_PRESENT, 112 BE16 line-status point number, 152 BE16
// GI_ACT_TERM_TMO, 154 RECALL_DELAY, 155 TMAX_CALL, 156 1 for port 0 of a double card.
// IEC 103 lines carry only offsets 0-18, 152 and 156.
//
// IEC 104 form: 4 = 2, 8 = 2, 9 ORIG_ADD_USED, 10 = 2, 11 = 3, 116 card IP, 120 partner IP,
// 124 net mask (128 copy), 132 gateway (136 copy), 140-151 BE16 T0 T1 T2 T3 K W, 152 BE16
// GI_ACT_TERM_TMO, 156 1 on a double card. The copies and the partner fields are double-card
// only.
//
// Both forms share one struct: where they overlap (4, 8-11, 152, 156) the field is the same byte.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace platform {
class ByteReader;
class ByteWriter;
} // namespace platform

namespace image {

struct IecLineRecordFields
{
    std::uint16_t number = 0, kind = 0, link = 0;

    std::uint16_t baud = 0;
    std::uint8_t stop = 0, parity = 0;
    std::uint8_t port = 0; // LINE_Elkan; 2 in the IEC 104 form
    std::uint8_t interfaceCode = 0;
    std::uint8_t linkAddrLen = 0, dirBit = 0, comAddrLen = 0, origAddrUsed = 0, causeLen = 0,
                 objAddrLen = 0, nRetry = 0, pollCycle = 0, modemType = 0, pream = 0,
                 txTout = 0, rtsTx = 0, txRts = 0, recallRetry = 0, delayCall = 0, tmaxConn = 0,
                 hangupTmo = 0;
    std::string initStr, dialStr; // UTF-8, written as zero-padded Windows-1252
    std::uint8_t hangupMode = 0, securityProc = 0;
    std::string password;
    std::uint8_t diagCallCycle = 0, statusWtt = 0, dcdPresent = 0;
    std::uint16_t statusPoint = 0;
    std::uint32_t cardIp = 0, partnerIp = 0, netMask = 0, netMaskCopy = 0, gateway = 0,
                  gatewayCopy = 0;
    std::array<std::uint16_t, 6> timers{}; // T0 T1 T2 T3 K W
    std::uint16_t giActTermTmo = 0;
    std::uint8_t recallDelay = 0, tmaxCall = 0, doubleCard = 0;
    bool operator==(const IecLineRecordFields &) const = default;
};

class IecLineRecordLayout
{
public:
    static constexpr std::uint16_t kSize = 266;
    static constexpr std::uint16_t kParams = 256;

    static void Write(platform::ByteWriter &out, const IecLineRecordFields &fields);
    // One record from its length word on; a length below 266 or a record cut short throws
    // FormatError. Bytes past 266 in a longer record are passed over.
    static IecLineRecordFields Read(platform::ByteReader &in);
};

} // namespace image
