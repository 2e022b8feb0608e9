// Bounds-checked big-endian field reader.
#include "platform/bytes/ByteReader.h"

#include "platform/core/Error.h"
#include "platform/text/Text.h"

#include <algorithm>
#include <bit>

namespace platform {

ByteReader::ByteReader(std::span<const std::uint8_t> data, std::size_t baseOffset)
    : m_data(data), m_base(baseOffset)
{}

std::span<const std::uint8_t> ByteReader::take(std::size_t n, std::string_view field)
{
    if (n > remaining()) {
        throw FormatError(offset(), std::string(field),
                          "needs " + std::to_string(n) + " bytes, only "
                              + std::to_string(remaining()) + " left");
    }
    const auto s = m_data.subspan(m_pos, n);
    m_pos += n;
    return s;
}

std::uint8_t ByteReader::u8(std::string_view field)
{
    return take(1, field)[0];
}

std::uint16_t ByteReader::u16be(std::string_view field)
{
    const auto b = take(2, field);
    return static_cast<std::uint16_t>((b[0] << 8) | b[1]);
}

std::uint32_t ByteReader::u32be(std::string_view field)
{
    const auto b = take(4, field);
    return (std::uint32_t(b[0]) << 24) | (std::uint32_t(b[1]) << 16) | (std::uint32_t(b[2]) << 8)
           | std::uint32_t(b[3]);
}

std::int8_t ByteReader::i8(std::string_view field)
{
    return static_cast<std::int8_t>(u8(field));
}

std::int16_t ByteReader::i16be(std::string_view field)
{
    return static_cast<std::int16_t>(u16be(field));
}

std::int32_t ByteReader::i32be(std::string_view field)
{
    return static_cast<std::int32_t>(u32be(field));
}

float ByteReader::f32be(std::string_view field)
{
    return std::bit_cast<float>(u32be(field));
}

std::uint16_t ByteReader::u16le(std::string_view field)
{
    const auto b = take(2, field);
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

std::uint32_t ByteReader::u32le(std::string_view field)
{
    const auto b = take(4, field);
    return std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8) | (std::uint32_t(b[2]) << 16)
           | (std::uint32_t(b[3]) << 24);
}

std::vector<std::uint8_t> ByteReader::bytes(std::size_t n, std::string_view field)
{
    const auto b = take(n, field);
    return {b.begin(), b.end()};
}

std::string ByteReader::fixedText(std::size_t width, std::string_view field)
{
    const auto b = take(width, field);
    const auto end = std::find(b.begin(), b.end(), std::uint8_t(0));
    const std::string raw(b.begin(), end);
    return platform::text::cp1252ToUtf8(raw);
}

std::string ByteReader::endedText(std::size_t width, std::string_view field)
{
    const std::size_t at = offset();
    const auto b = take(width, field);
    const auto end = std::find(b.begin(), b.end(), std::uint8_t(0));
    if (end == b.end())
        throw FormatError(at, std::string(field),
                          "text fills its " + std::to_string(width) + "-byte field without an end");
    return platform::text::cp1252ToUtf8(std::string(b.begin(), end));
}

void ByteReader::skip(std::size_t n, std::string_view field)
{
    take(n, field);
}

ByteReader ByteReader::sub(std::size_t n, std::string_view field)
{
    const std::size_t start = offset();
    return ByteReader(take(n, field), start);
}

std::size_t ByteReader::checkCount(std::uint64_t count, std::size_t elemSize,
                                   std::string_view field) const
{
    // An element takes at least one byte, so a zero size cannot let a huge count through.
    const std::size_t unit = std::max<std::size_t>(elemSize, 1);
    const std::uint64_t left = remaining();
    const bool fits = count <= left / unit;
    if (!fits) {
        throw FormatError(offset(), std::string(field),
                          "count " + std::to_string(count) + " of " + std::to_string(elemSize)
                              + "-byte entries does not fit the " + std::to_string(left)
                              + " bytes left");
    }
    return static_cast<std::size_t>(count);
}

void ByteReader::expectEnd(std::string_view field) const
{
    if (!atEnd()) {
        throw FormatError(offset(), std::string(field),
                          std::to_string(remaining()) + " unexpected bytes after the end");
    }
}

} // namespace platform
