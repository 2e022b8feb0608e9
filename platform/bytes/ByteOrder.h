// Numbers taken apart into their bytes and put together again, most significant byte first,
// for the places that hold a number's bytes rather than a stream (ByteReader / ByteWriter).
#pragma once

#include <array>
#include <cstdint>

namespace platform {

constexpr std::uint8_t highByte(std::uint16_t v)
{
    return static_cast<std::uint8_t>(v >> 8);
}

constexpr std::uint8_t lowByte(std::uint16_t v)
{
    return static_cast<std::uint8_t>(v & 0xFFu);
}

constexpr std::uint16_t u16FromBytes(std::uint8_t high, std::uint8_t low)
{
    return static_cast<std::uint16_t>(high << 8 | low);
}

// The two bytes in the other order: a little-endian pair read as big-endian, and back.
constexpr std::uint16_t swapBytes(std::uint16_t v)
{
    return u16FromBytes(lowByte(v), highByte(v));
}

constexpr std::array<std::uint8_t, 4> u32beBytes(std::uint32_t v)
{
    return {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16 & 0xFFu),
            static_cast<std::uint8_t>(v >> 8 & 0xFFu), static_cast<std::uint8_t>(v & 0xFFu)};
}

constexpr std::uint32_t u32FromBeBytes(const std::array<std::uint8_t, 4> &b)
{
    return std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 8 |
           std::uint32_t{b[3]};
}

} // namespace platform
