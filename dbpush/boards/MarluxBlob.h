// The blob of a Marlux card (kind 25): no header and no board block.
//
// OFFSET   SIZE  FIELD
//    0      4    "ATSD"
//    4     20    diagnostic-point block (SerialBoardParts)
//   24      L    line section: lines of TYPE 13, kind 8, the Modbus line body below
//   24+L    S    slave section with the 56-byte Marlux slave body
//   24+L+S  P    point part: 0, 11, then the 11 point sections
//
// Modbus line body (128; also the Modbus P/B line, which leaves DATA_RED 0):
//    0 LINE_Elkan  1 0  2 BE16 BAUD  4 1  5 STOP  6 PARITY  7 SER_TYPE  8 END_CH  9 TMO_CH
//   10 PORTANTE  11 PREAMBLE  12 RTS_TX  13 TX_RTS  14 TMO_RX  15 RETRY  16 TMO_RETRY
//   17 TIPO_SLAVE  18 BE16 POLL  20 STATUS_WORD  22 SP_EV_BUFFER  24 DP_EV_BUFFER
//   26 RCE_BUFFER  28 TMO_SEND (BE16 each)  30 POLL_MIS  31 DATA_RED  32 BACKUP  33-127 0
//
// Marlux slave body (56): 0 SLAVE_ADDR, 1 SLV_ADDR_BCK, 2 item count n, 3 0, 4 up to eight
// range items (BE16 kind, low, high; kinds 1 MSP, 2 MDP, 3 MBO, 4 MME, 5 MIT, 100 CSC, 103 CDC,
// 102 CBO, 101 CSE), 52 FUN_READ_DIG, 53 FUN_READ_ANA, 54 READ_EXC_REG, 55 0.
//
// Point records: register (10) BE16 line, BE16 slave, BE16 POINT_ADDR, 6 PT_BIT (single and
// double points and commands), 7 0, BE16 point number; measurement (12) the same with 6-7 0 and
// 10 BE16 DATARED.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform {
class ByteReader;
class ByteWriter;
} // namespace platform

namespace dbpush {

struct BoardBuild;
struct BoardRestoreContext;
struct SerialLine;

class MarluxBlob
{
public:
    // Nothing when the plant has no serial line rows at all.
    static std::optional<std::vector<std::uint8_t>> Build(BoardBuild &b);
    // Restores the blob data after its 4-byte tag.
    static void Restore(BoardRestoreContext &ctx, std::span<const std::uint8_t> body,
                        std::size_t baseOffset, long long cardId);

    // The Modbus line body of Marlux and Modbus P/B lines, and its restore (type 13 or 10).
    static void WriteModbusLine(BoardBuild &b, platform::ByteWriter &out, const SerialLine &l,
                                bool dataRed);
    static void RestoreModbusLine(BoardRestoreContext &ctx, platform::ByteReader &body,
                                  long long cardId, int lineNumber, int type, bool dataRed);
};

} // namespace dbpush
