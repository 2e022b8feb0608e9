// The blob of a BRIX card (kind 5): no header and no board block.
//
// OFFSET  SIZE   FIELD
//    0     4     "BRIX"
//    4     L     line section (SerialBoardParts), kinds by TYPE: 4 -> 1 BRIX master,
//                5 -> 2 BRAX slave, 8 -> 3 BRAX master, 9 -> 4 BRIX slave
//    4+L   S     slave section; lines of TYPE 4 and 8 carry the 124-byte BRIX slave body
//    4+L+S P     point part: 0, 15, then the 15 point sections
//
// Line body (128; the rest 0):
//    0  2  BAUD      2  1 STOP      3  1 PARITY     4  1 LINE_Elkan
//    5  1  kind 1: backup port (LINE_Elkan + 1) or 255; kinds 2, 4: SER_TYPE; kind 3: 255
//    6  1  kinds 1, 3: SER_TYPE; kind 4: 1
//    7  1  kind 2: 254; kind 4: LOC_ADDR of PARMS_BRIX
//    8  2  kinds 1, 3: POLL_CYC of PARMS_BRIX
//
// BRIX slave body (124):
//    0  1  0
//    1  1  SLAVE_ADDR when 1..63, else 254
//    2  2  number of ranges n (at most 20)
//    4 120 20 slots of BE16 range kind, first and last POINT_ADDR: kind 1 single and double
//          points (span below 440), 2 measurements and step positions (55), 3 counters (39)
//
// Point records (head: BE16 line, BE16 slave, BE16 COMM_ADDR, BE32 POINT_ADDR, BE16 point
// number):
//   point     (14) 12 NEGATO (single points only), 13 0
//   double    (22) 12 NEGATO, 14 BE16 TMO_FILT x 1000, 16 BE16 COMM_ADDR, 18 BE32 POINT_ADDR_2
//   counter   (14) 12 BE16 FREEZE_TIME
//   measure   (18) 12 BE16 (HI_FS - LOW_FS) / 2, 14 BE16 (HI_FS + LOW_FS) / 2, 16 BE16 DATA_RED
//   set point (18) as measure with DATA_RED 0
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace dbpush {

struct BoardBuild;
struct BoardRestoreContext;

class BrixBlob
{
public:
    static std::vector<std::uint8_t> Build(BoardBuild &b);
    // Restores the blob data after its 4-byte tag.
    static void Restore(BoardRestoreContext &ctx, std::span<const std::uint8_t> body,
                        std::size_t baseOffset, long long cardId);
};

} // namespace dbpush
