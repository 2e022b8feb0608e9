// The bitstring-output record of image tables 17 (164 bytes) and 26 (180 bytes, time-tagged).
//
// OFFSET  SIZE  FIELD
//   0     63    head (CommandRecordHead, 9 origin-specific bytes at 42)
//  63      1    Modalita bits
//  table 17:  64 20 equation numbers | 84 80 spare
//  table 26:  64 16 zero | 80 20 equation numbers | 100 80 spare
//
// Origin-specific bytes at 42:
//   29 local card: 42 BE16 card position, 44 BE16 Posizione, 46 SU_NumBit, 47 flags (0x20
//                  data-valid criterion used, 0x80 with criterion 1), 48 pulse / 50,
//                  49 SU_StatoUscite
//   23 line:       42 BE16 card position, 44 0, 45 BE16 ID_LINEA, 47 0, 49 BE16 SLAVE_ADDR
//   30 automation: none
//
// Older variant, 75 bytes (81 time-tagged): command head (OlderRecordParts.h) 0-53, Modalita
// 54, time-tagged: intervals of centres A-C (dropped: the current record keeps none), then ten
// equation numbers.
#pragma once

#include "dbpush/points/CommandRecordHead.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace dbpush {

struct BitStringCommandRecord
{
    static constexpr std::size_t kSpecificWidth = 9;
    static constexpr std::uint16_t kSize = 164;
    static constexpr std::uint16_t kSizeWtt = 180;

    CommandRecordHead head;
    std::uint8_t modalita = 0;
    std::array<std::uint16_t, 10> equations{};

    std::vector<std::uint8_t> bytes(bool wtt) const;
    static BitStringCommandRecord read(std::span<const std::uint8_t> record, bool wtt);
    // A 75-byte record of the older table 17, or an 81-byte one of table 26.
    static BitStringCommandRecord readOlder(std::span<const std::uint8_t> record, bool wtt);
};

} // namespace dbpush
