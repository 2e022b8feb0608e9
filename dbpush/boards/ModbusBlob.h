// The blobs of the Modbus serial cards ("MDBS" kind 23, "MDBD" kind 24) and of the
// Modbus-over-Ethernet cards ("METH" kind 44, "METD" kind 45).
//
// OFFSET           SIZE    FIELD
//    0             14      BoardBlobHeader
//   14              4      tag
//   18             34      generic board block (diagnostics, switch time-out: double cards)
//   52          136 L      line records (ModbusLineRecord)
//   then         18 S      slave records (Ethernet card: 22 S)
//   then         12 P      poll table
//   then                   the point sections (13 on the serial card, 11 on the Ethernet card)
//
// Slave record, serial card: 0 BE16 18, 2 BE16 line number, 4 BE16 slave number (from 1 over
// the card), 6 BE32 point number of the address-alarm point, 10 its WTT, 12 SLV_ADDR, 13 poll
// entry count, 14 bit 0 READ_EXC_REG, bit 1 DISABLE_EXC_REPLY, 16 BE16 index of the first poll
// entry. Ethernet card: 0 BE16 22, 2, 4 as above, 6 REM_IP_ADDR (4 bytes), 10 BE32 alarm point,
// 14 WTT, 16 SLV_ADDR, 17 entry count, 18 READ_EXC_REG, 20 BE16 first entry.
// On a Modbus TCP line the slave is named by NUM_SLV instead of SLV_ADDR.
//
// Poll entry: 0 point kind (1 single, 2 double, 4 measurement, 6 short float: two registers,
// 101 set point, 102 bitstring output), 1 function code, 2 BE16 first register, 4 BE16 last
// register, 6 BE16 register count, 8 four zero bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

namespace dbpush {

struct BoardBuild;
struct BoardRestoreContext;

class ModbusBlob
{
public:
    struct PollEntry
    {
        std::uint32_t first = 0, last = 0;
        int function = 0;
        int kind = 0;
        bool operator==(const PollEntry &) const = default;
    };

    // None when the card has no Modbus line.
    static std::optional<std::vector<std::uint8_t>> Build(BoardBuild &b, bool ethernet,
                                                          bool doubleCard);
    // Restores the blob data after its 18 bytes of header and tag.
    static void Restore(BoardRestoreContext &ctx, std::span<const std::uint8_t> body,
                        std::size_t baseOffset, int cardId, bool ethernet, bool doubleCard);

    // Appends the entries of one function code over a slave's registers (register -> point
    // kind): a new entry starts where the kind changes or where the span would reach 512
    // registers (function codes 1, 2, 5) or 32 (3, 4, 6); other codes give one per register.
    static void BuildPollEntries(const std::map<std::uint32_t, int> &registers, int function,
                                 std::vector<PollEntry> &entries);
};

} // namespace dbpush
