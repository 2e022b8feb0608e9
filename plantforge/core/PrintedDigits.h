// The counts of digits printed before and after the point of a measured value: the image keeps
// each in one unsigned byte, so every editor of them refuses what the byte cannot hold.
#pragma once

#include <cstdint>
#include <limits>

namespace plantforge {
namespace PrintedDigits {

inline constexpr long long kMax = std::numeric_limits<std::uint8_t>::max();

// The box shown at a digits edit whose whole number lies outside [0, kMax].
inline constexpr char kOutOfRange[] = "The number of digits printed must be between 0 and 255";

constexpr bool holds(long long count)
{
    return count >= 0 && count <= kMax;
}

} // namespace PrintedDigits
} // namespace plantforge
