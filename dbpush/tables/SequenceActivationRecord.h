// One sequence-activation command of the automation table of code 1: 35 bytes in the image.
//
// OFFSET SIZE FIELD
//      0    4 automation key of the command (0 when it has none)
//      4    1 cell
//      5    1 3
//      6    4 IndiceSC, low 16 bits
//     10   11 0
//     21    2 follow-up time, hundredths of a second
//     23    2 feedback time-out, hundredths of a second
//     25    1 13, the point type of a single command
//     26    4 IEC_SC, low 16 bits sign-extended
//     30    1 feedback point type: 1/7 single point, 2/8 double point (with time tag), 0 none
//     31    4 feedback point id, low 16 bits sign-extended; 0 without feedback
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {
class ByteWriter;
}

namespace dbpush {

struct SequenceActivationRecord
{
    static constexpr std::size_t kSize = 35;

    std::uint32_t automationKey = 0;
    std::uint8_t cell = 0;
    std::uint32_t command = 0;
    std::uint16_t followUpTime = 0;
    std::uint16_t feedbackTimeout = 0;
    std::int32_t iecAddress = 0;
    std::uint8_t feedbackType = 0;
    std::int32_t feedbackPoint = 0;

    void write(platform::ByteWriter &out) const;
};

} // namespace dbpush
