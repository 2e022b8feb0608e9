// Arrays of BE16 words as the command records carry them (equation numbers, validity times).
#pragma once

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"

#include <array>
#include <cstdint>

namespace dbpush {

template <std::size_t N>
void WriteWords(platform::ByteWriter &out, const std::array<std::uint16_t, N> &words)
{
    for (std::uint16_t w : words)
        out.u16be(w);
}

template <std::size_t N>
void ReadWords(platform::ByteReader &in, std::array<std::uint16_t, N> &words, const char *field)
{
    for (std::uint16_t &w : words)
        w = in.u16be(field);
}

} // namespace dbpush
