// The blob of an IEC 1107 meter-reading card (kind 34, tag "1107").
//
// OFFSET           SIZE    FIELD
//    0             14      BoardBlobHeader
//   14              4      "1107"
//   18             10      block: BE16 10, BE16 point number of the card's fault point
//                          (TIPOGUASTO 1004), BE16 L, BE16 S, BE16 point sections (1; 0 when
//                          L = 0)
//   28           36 L      line records (lines of TYPE 18)
//   then         48 S      meter records (only when L > 0)
//   then     7 + 28 C      counter section 19 (only when L > 0)
//
// Line record: 0 BE16 36, 2 BE16 line number, 4 BE16 9, 6 LINE_Elkan, 8 BE16 BAUD, 10 DATA,
// 11 STOP, 12 PARITY, 13 interface code, 14 END_CH, 15 TMO_CH, 16 PORTANTE, 18 BE16 RTS_TX,
// 20 BE16 TX_RTS, 22 TMO_RX, 23 RETRY, 24 TMO_RETRY, 26 BE16 POLL x 60, 28 BE32 REST_TIMER,
// 32 BE32 INTERFRAME_TIMER.
// Meter record: 0 BE16 48, 2 BE16 line number, 4 BE16 meter number within its line, 6 BE32
// point number of the address-alarm point, 10 its WTT (0xFF), 12 SLV_ADDR_107 (12 bytes),
// 24 MASK_ALARM_REG, 25 COUNTER_ID (17 bytes) and 42 BE16 point number, 44 WTT (0xFF) of the
// meter's alarm-register measurement, 45 counter count, 46 BE16 first counter position.
// Counter record: 0 BE16 line, 2 BE16 meter number, 4 0, 8 BE16 point number, 10 COUNTER_ID
// (16 bytes), 26 PERIOD.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace dbpush {

struct BoardBuild;
struct BoardRestoreContext;

class Iec1107Blob
{
public:
    static std::vector<std::uint8_t> Build(BoardBuild &b);
    static void Restore(BoardRestoreContext &ctx, std::span<const std::uint8_t> body,
                        std::size_t baseOffset, int cardId);
};

} // namespace dbpush
