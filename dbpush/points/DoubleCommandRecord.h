// The record of the commands with an On and an Off ending point: double commands (image
// tables 14 and 22) and regulating-step commands (15 and 23), 180 bytes, 196 time-tagged.
//
// OFFSET  SIZE  FIELD
//   0     63    head (CommandRecordHead, 9 origin-specific bytes at 42)
//  63      4    zone: point number of the zone's single point, 0 for none
//  67      6    On ending block
//  73      6    Off ending block
//  79      1    Modalita bits
//  plain:       80 20 equation numbers | 100 80 spare
//  time-tagged: 80 16 per-centre validity (8 x BE16) | 96 20 equation numbers | 116 80 spare
//
// Origin-specific bytes at 42:
//   local card (18 double, 19 step): 42 BE16 card position, 44 BE16 Posizione,
//                                    46 BE16 short pulse (tenths), 48 BE16 long pulse, 50 0
//   23 line:                         42 BE16 card position, 44 0, 45 BE16 ID_LINEA, 47 0,
//                                    49 BE16 SLAVE_ADDR
//   30 automation:                   none
//
// Older variant, 91 bytes (97 time-tagged), shared by the double and the step commands:
// command head (OlderRecordParts.h) 0-53, zone 54, ending on 58, ending off 64, Modalita 70,
// time-tagged: intervals of centres A-C, then ten equation numbers. Pulses in hundredths.
#pragma once

#include "dbpush/points/CommandRecordHead.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace dbpush {

struct DoubleCommandRecord
{
    static constexpr std::size_t kSpecificWidth = 9;
    static constexpr std::uint16_t kSize = 180;
    static constexpr std::uint16_t kSizeWtt = 196;
    static constexpr std::size_t kOnOffset = 67;
    static constexpr std::size_t kOffOffset = 73;

    CommandRecordHead head;
    std::uint32_t zone = 0;
    EndingBlock on, off;
    std::uint8_t modalita = 0;
    std::array<std::uint16_t, 8> validity{};
    std::array<std::uint16_t, 10> equations{};

    std::vector<std::uint8_t> bytes(bool wtt) const;
    static DoubleCommandRecord read(std::span<const std::uint8_t> record, bool wtt);
    // A 91-byte record of the older tables 14 and 15, or a 97-byte one of tables 22 and 23.
    static DoubleCommandRecord readOlder(std::span<const std::uint8_t> record, bool wtt);
};

} // namespace dbpush
