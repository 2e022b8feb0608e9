// The blob of a Modbus P/B card (kind 21 "MODP", kind 20 "MODB"): no header, no board block.
//
// OFFSET   SIZE  FIELD
//    0      4    "MODP" or "MODB"
//    4     20    diagnostic-point block (SerialBoardParts)
//   24      L    line section: lines of TYPE 10, kind 8, the Modbus line body of MarluxBlob
//                with DATA_RED (byte 31) 0
//   24+L    S    slave section with the 50-byte Modbus P/B slave body
//   24+L+S  P    point part: 0, 16, then the 16 point sections
//
// Modbus P/B slave body (50): 0 SLAVE_ADDR, 1 item count n, 2 up to eight range items (BE16
// kind, low, high; kinds 1 MSP, 2 MDP, 3 MBO, 4 MME, 5 MIT, 100 CSC, 102 CBO, 101 CSE).
//
// Point record (14): 0 BE16 line, 2 BE16 slave, 4 BE16 POINT_ADDR, 6 BE16 BYTE (single and
// double points), 8 BE16 point number, 10 NEGATO (single and double points), 11-13 0.
// Step positions have no Modbus range and are not checked against one.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace dbpush {

struct BoardBuild;
struct BoardRestoreContext;

class ModbusPBBlob
{
public:
    static std::vector<std::uint8_t> Build(BoardBuild &b, bool p);
    // Restores the blob data after its 4-byte tag.
    static void Restore(BoardRestoreContext &ctx, std::span<const std::uint8_t> body,
                        std::size_t baseOffset, long long cardId);
};

} // namespace dbpush
