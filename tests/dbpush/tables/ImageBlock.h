// A zero-filled image block that tests poke fields into.
#pragma once

#include "support/HexCompare.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace dbpush::test {

struct ImageBlock
{
    explicit ImageBlock(std::size_t size) : bytes(size, 0) {}

    ImageBlock &u8(std::size_t at, std::uint8_t v)
    {
        bytes.at(at) = v;
        return *this;
    }
    ImageBlock &u16be(std::size_t at, std::uint16_t v)
    {
        return u8(at, static_cast<std::uint8_t>(v >> 8)).u8(at + 1, static_cast<std::uint8_t>(v));
    }
    ImageBlock &u32be(std::size_t at, std::uint32_t v)
    {
        return u16be(at, static_cast<std::uint16_t>(v >> 16))
            .u16be(at + 2, static_cast<std::uint16_t>(v));
    }
    ImageBlock &ip(std::size_t at, std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d)
    {
        return u8(at, a).u8(at + 1, b).u8(at + 2, c).u8(at + 3, d);
    }
    ImageBlock &text(std::size_t at, const std::string &s)
    {
        for (std::size_t i = 0; i < s.size(); ++i)
            u8(at + i, static_cast<std::uint8_t>(s[i]));
        return *this;
    }

    std::vector<std::uint8_t> bytes;
};

// "41 42" style hex of a byte range, for comparing image records.
inline std::string hex(const std::vector<std::uint8_t> &b)
{
    return support::toHex(b);
}

} // namespace dbpush::test
