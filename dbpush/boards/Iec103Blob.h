// The blob of an IEC 103 card ("I103", kind 33; "103M", kind 35).
//
// OFFSET          SIZE    FIELD
//    0            14      BoardBlobHeader
//   14             4      tag
//   18            32      IEC board block (Elkan family; diagnostics for "103M")
//   50         266 L      line records (IEC 103 form)
//   then       144 F      relay records
//   then                  seven point sections
//
// Relay record: 0 BE16 144, 2 BE16 line number, 4 BE16 front-end number, 6 BE32 point number
// of the address-alarm point, 10 its WTT, 13 1 when the relay has an oscillography
// description, 14 BE16 70, 16 the 70-byte relay block: 0 BE32 LINK_ADDR, 12 BE16 COMM_ADDR,
// 24 BE32 description index, 45 TMO_FTRANSF, 47 RTU_INDX, 69 flags (0x01/0x02 EOI 1/2, 0x04
// SELECT_RESP, 0x08/0x10/0x18 EXECUTE_RESP 1/2/3, 0x20 TIME_SYNC_RESP, 0x80 CONF_CLOCK_SYNC).
//
// Point section: 1 byte code (30-36), BE16 count, BE32 bytes, records. Every record: BE16
// line number, BE16 front-end number, BE16 COMM_ADDR, BE16 FUN_TYPE, BE16 INFO_NUMBER, then
//   single (14): BE16 point number, GI, COMTRADE channel (sections 30, 31)
//   multi (12 + 2 n): GI, 0, n BE16 point numbers (32: 6, 33: 9, 35: 3)
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace dbpush {

struct BoardBuild;
struct BoardRestoreContext;

class Iec103Blob
{
public:
    static std::vector<std::uint8_t> Build(BoardBuild &b, bool doubleCard);
    // Restores the blob data after its 18 bytes of header and tag.
    static void Restore(BoardRestoreContext &ctx, std::span<const std::uint8_t> body,
                        std::size_t baseOffset, int cardId, bool doubleCard);
};

} // namespace dbpush
