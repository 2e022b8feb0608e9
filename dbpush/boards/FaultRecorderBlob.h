// The blob of a fault-recorder card (kinds 38 and 39): no header, no tag.
//
// OFFSET          SIZE    FIELD
//    0             27     parameters: 0 COMTRADE_FILE_NAME (8, blank-padded), 8 BE32 data
//                         length, 12 INTF_TYPE (1/0), 13 BE16 auxiliary voltage in volts,
//                         15 D, 16 A, 17 BE16 activation command's point number, 19/21/23
//                         BE16 T_PRE, T_POST, T_MAX, 25 bit 0 REM_TRIG_1, bit 1 REM_TRIG_2
//   27           88 D     digital channels: 0 DESCR (80), 80 BE16 POS, 82 1 when REST_STATE
//                         is 0, 83 BUMP_FILT, 87 trigger code (bits 0-1) | 0x08 CONTRIB
//   27 + 88 D    94 A     analog channels: 0 DESCR (80), 80 BE16 POS, 82 bit 0 homopolar
//                         off, bit 1 calculated off (positions 3 and 7), 83 BE16 range code,
//                         85/87 BE16 TRESH_LOW, TRESH_HI, 89 trigger code (bits 0-2) | 0x08
//                         CONTRIB, 90 1 / RATIO as a little-endian float
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace dbpush {

struct BoardBuild;
struct BoardRestoreContext;

class FaultRecorderBlob
{
public:
    static std::vector<std::uint8_t> Build(BoardBuild &b);
    // cardCode is the cell record's kind: 19 for kind 38, 20 for kind 39.
    static void Restore(BoardRestoreContext &ctx, std::span<const std::uint8_t> data, int position,
                        int cardCode);
};

} // namespace dbpush
