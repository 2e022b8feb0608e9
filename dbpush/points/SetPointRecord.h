// The set-point record of image tables 16 (normalized, 174 bytes) and 24 (scaled, 182 bytes).
//
// OFFSET  SIZE  FIELD
//   0     69    head (CommandRecordHead, 15 origin-specific bytes at 42)
//  69      4    zone: point number of the zone's single point, 0 for none
//  73      1    Modalita bits
//  table 16:  74 20 equation numbers | 94 80 spare
//  table 24:  74 4 upper full scale (BE float) | 78 4 lower full scale | 82 20 equation
//             numbers | 102 80 spare
//
// Origin-specific bytes at 42:
//   21 digital:  42 BE16 card position, 44 BE16 Posizione, 46 SPD_Tipo, 47 digits or bits,
//                48 SPD_StatoUscite, 49 SPD_CriterioConvalida, 50 timeout, 51 SPD_VarMaxAcc,
//                52 flags (0x80 data-valid criterion, 0x20 validation), 53 pulse / 50
//   22 analog:   42 BE16 card position, 44 BE16 Posizione, 46 BE16 range code, 48 criterion,
//                49 timeout, 50 SPA_VarMaxAcc, 51 flags, 52 pulse / 50
//   37 multiple: as analog, the position one byte: 44 output number, 45 BE16 range code,
//                47 criterion, 48 timeout, 49 SPA_VarMaxAcc, 50 flags, 51 pulse / 50
//   20 up/down:  42 BE16 card position, 44 BE16 Posizione of the first contact,
//                46 BE16 DurataMaxSetPoint, 48 BE32 alarm single point, 52 BE32 execution single
//                point, 56 bit 0 WTTAL, bit 1 WTTES
//   23 line:     42 BE16 card position, 44 0, 45 BE16 ID_LINEA, 47 0, 49 BE16 SLAVE_ADDR
//                (Marlux lines: the card position only)
//   30 automation: none
//
// Older variant, 85 bytes (93 for tables 24 and 25): command head (OlderRecordParts.h) 0-59,
// zone 60, Modalita 64, tables 24/25: upper and lower full scale (BE float), then ten equation
// numbers. The raise/lower duration in hundredths.
#pragma once

#include "dbpush/points/CommandRecordHead.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace dbpush {

struct SetPointRecord
{
    static constexpr std::size_t kSpecificWidth = 15;
    static constexpr std::uint16_t kSize = 174;
    static constexpr std::uint16_t kSizeScaled = 182;

    CommandRecordHead head;
    std::uint32_t zone = 0;
    std::uint8_t modalita = 0;
    // Scaled table only.
    float upperFullScale = 0.0f;
    float lowerFullScale = 0.0f;
    std::array<std::uint16_t, 10> equations{};

    std::vector<std::uint8_t> bytes(bool scaled) const;
    static SetPointRecord read(std::span<const std::uint8_t> record, bool scaled);
    // A record of the older table `kind`: 85 bytes for 16, 93 for 24 and 25 (floating, read as
    // scaled).
    static SetPointRecord readOlder(std::span<const std::uint8_t> record, std::uint8_t kind);
};

} // namespace dbpush
