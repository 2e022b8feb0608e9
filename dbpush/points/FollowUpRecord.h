// The 35-byte record of automation table 1: the follow-up of a sequence-activation command.
//
// OFFSET  SIZE  FIELD
//   0      4    automation key of the command
//   4      1    IndiceCella
//   5      1    3
//   6      4    the command's running point number (IndiceSC's), low 16 bits
//  10      5    0
//  15      2    0
//  17      4    float 0.0
//  21      2    FollowUpTime in hundredths
//  23      2    TimeoutAttesaFBeek in hundredths
//  25      1    13 (single-command table)
//  26      4    IEC_SC
//  30      1    feedback kind: 1 / 7 single point (plain / time-tagged), 2 / 8 double point, 0
//  31      4    feedback point: the running number of IndiceSPI or IndiceDPI, 0 without
//               feedback
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace dbpush {

struct FollowUpRecord
{
    static constexpr std::uint16_t kSize = 35;

    std::uint32_t key = 0;
    std::uint8_t cell = 0;
    std::uint32_t indiceSc = 0;
    std::uint16_t followUpTime = 0;
    std::uint16_t feedbackTimeout = 0;
    std::uint8_t commandTable = 13;
    std::int32_t iecSc = 0;
    std::uint8_t feedbackKind = 0;
    std::int32_t feedbackPoint = 0;

    std::vector<std::uint8_t> bytes() const;
    static FollowUpRecord read(std::span<const std::uint8_t> record);
};

} // namespace dbpush
