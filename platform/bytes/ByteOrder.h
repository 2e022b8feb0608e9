// Numbers taken apart into their bytes and put together again, most significant byte first
// unless a name says le, for the places that hold a number's bytes rather than a stream
// (ByteReader / ByteWriter).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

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

constexpr std::array<std::uint8_t, 4> u32leBytes(std::uint32_t v)
{
    const auto b = u32beBytes(v);
    return {b[3], b[2], b[1], b[0]};
}

constexpr std::uint32_t u32FromLeBytes(const std::array<std::uint8_t, 4> &b)
{
    return u32FromBeBytes({b[3], b[2], b[1], b[0]});
}

// The four bytes in the other order.
constexpr std::uint32_t swapBytes32(std::uint32_t v)
{
    return u32FromLeBytes(u32beBytes(v));
}

// The number whose bytes stand at b[at], in bytes whose size was checked before (a block of
// fixed size, a record of its kind's size): nothing is checked here.
constexpr std::uint16_t u16beAt(std::span<const std::uint8_t> b, std::size_t at)
{
    return u16FromBytes(b[at], b[at + 1]);
}

constexpr std::uint32_t u32beAt(std::span<const std::uint8_t> b, std::size_t at)
{
    return u32FromBeBytes({b[at], b[at + 1], b[at + 2], b[at + 3]});
}

constexpr std::uint32_t u32leAt(std::span<const std::uint8_t> b, std::size_t at)
{
    return u32FromLeBytes({b[at], b[at + 1], b[at + 2], b[at + 3]});
}

// An IPv4 address held with its first octet in the high byte, as dotted decimal text.
std::string ipv4Text(std::uint32_t address);

} // namespace platform
