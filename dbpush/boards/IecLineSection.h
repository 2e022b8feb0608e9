// The line section of the IEC 101, Frenn and IEC 103 blobs: one 266-byte record per line.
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
#pragma once

#include <cstdint>

namespace platform {
class ByteReader;
class ByteWriter;
} // namespace platform

namespace dbpush {

struct BoardBuild;
struct BoardRestoreContext;

class IecLineSection
{
public:
    static constexpr std::uint16_t kRecordSize = 266;

    // Each appends the card's lines and returns their number.
    static std::uint16_t WriteLines101(BoardBuild &b, platform::ByteWriter &out, bool doubleCard);
    static std::uint16_t WriteLinesFrenn(BoardBuild &b, platform::ByteWriter &out, bool doubleCard);
    static std::uint16_t WriteLines103(BoardBuild &b, platform::ByteWriter &out, bool doubleCard);

    // Restore count records: 101 and 104 lines by their kind, or every record as a 103 line.
    static void RestoreLines(BoardRestoreContext &ctx, platform::ByteReader &in, int cardId,
                             std::uint16_t count, bool iec103);
};

} // namespace dbpush
