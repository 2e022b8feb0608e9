// The single-command record of image tables 13 (176 bytes) and 21 (191 bytes, time-tagged).
//
// OFFSET  SIZE  FIELD
//   0     64    head (CommandRecordHead, 10 origin-specific bytes at 42)
//  64      4    zone: point number of the zone's single point, 0 for none
//  68      6    ending block
//  74      1    Modalita bits
//  table 13:  75 20 equation numbers | 95 81 spare
//  table 21:  75 16 per-centre validity of time-tagged commands (8 x BE16) | 91 20 equation
//             numbers | 111 80 spare
//
// Origin-specific bytes at 42, by origin:
//   17 contacts:      42 BE16 card position, 44 BE16 Posizione, 46 contacts (0 one, 1 two),
//                     47 BE16 short pulse (tenths), 49 BE16 long pulse (tenths)
//   23 line or board: 42 BE16 card position, 44 0, 45 BE16 ID_LINEA, 49 BE16 SLAVE_ADDR
//   28 sequence:      42 0, 43 BE16 automation key
//   28 zone command:  42 1, 43 BE32 point number of the zone's single point
//   30 automation:    none
//   36 continuous:    42 BE16 card position, 44 BE16 Posizione, 46 0, 47 BE32 feedback single
//                     point, 51 its WTT (0 or 0xFF)
//   38 logical load:  42 BE16 card, 44 BE32 position mask, 48 BE16 pulse (tenths), 50 1; a
//                     card point of the loads (in table 13 only): 42 BE16 card, 44..50 0
//
// Older variant, 86 bytes (92 time-tagged): command head (OlderRecordParts.h) 0-54, zone 55,
// ending block 59, Modalita 65, time-tagged: intervals of centres A-C 66-71, then ten equation
// numbers. Pulses in hundredths of a second.
#pragma once

#include "dbpush/points/CommandRecordHead.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace dbpush {

struct SingleCommandRecord
{
    static constexpr std::size_t kSpecificWidth = 10;
    static constexpr std::uint16_t kSize = 176;
    static constexpr std::uint16_t kSizeWtt = 191;
    static constexpr std::size_t kEndingOffset = 68;

    CommandRecordHead head;
    std::uint32_t zone = 0;
    EndingBlock ending;
    std::uint8_t modalita = 0;
    std::array<std::uint16_t, 8> validity{};
    std::array<std::uint16_t, 10> equations{};

    std::vector<std::uint8_t> bytes(bool wtt) const;
    // Throws platform::FormatError for a record of another size.
    static SingleCommandRecord read(std::span<const std::uint8_t> record, bool wtt);
    // An 86-byte record of the older table 13, or a 92-byte one of table 21.
    static SingleCommandRecord readOlder(std::span<const std::uint8_t> record, bool wtt);
};

} // namespace dbpush
