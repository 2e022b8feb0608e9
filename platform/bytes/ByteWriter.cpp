// Big-endian field writer.
#include "platform/bytes/ByteWriter.h"

#include <algorithm>

#include "platform/core/Error.h"
#include "platform/text/Text.h"

#include <bit>
#include <string>

namespace platform {

ByteWriter &ByteWriter::u8(std::uint8_t v)
{
    m_data.push_back(v);
    return *this;
}

ByteWriter &ByteWriter::u16be(std::uint16_t v)
{
    m_data.push_back(static_cast<std::uint8_t>(v >> 8));
    m_data.push_back(static_cast<std::uint8_t>(v));
    return *this;
}

ByteWriter &ByteWriter::u32be(std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        m_data.push_back(static_cast<std::uint8_t>(v >> shift));
    return *this;
}

ByteWriter &ByteWriter::i8(std::int8_t v)
{
    return u8(static_cast<std::uint8_t>(v));
}

ByteWriter &ByteWriter::i16be(std::int16_t v)
{
    return u16be(static_cast<std::uint16_t>(v));
}

ByteWriter &ByteWriter::i32be(std::int32_t v)
{
    return u32be(static_cast<std::uint32_t>(v));
}

ByteWriter &ByteWriter::f32be(float v)
{
    return u32be(std::bit_cast<std::uint32_t>(v));
}

ByteWriter &ByteWriter::u16le(std::uint16_t v)
{
    m_data.push_back(static_cast<std::uint8_t>(v));
    m_data.push_back(static_cast<std::uint8_t>(v >> 8));
    return *this;
}

ByteWriter &ByteWriter::u32le(std::uint32_t v)
{
    for (int shift = 0; shift <= 24; shift += 8)
        m_data.push_back(static_cast<std::uint8_t>(v >> shift));
    return *this;
}

ByteWriter &ByteWriter::zeros(std::size_t n)
{
    m_data.insert(m_data.end(), n, 0);
    return *this;
}

ByteWriter &ByteWriter::bytes(std::span<const std::uint8_t> b)
{
    m_data.insert(m_data.end(), b.begin(), b.end());
    return *this;
}

ByteWriter &ByteWriter::fixedText(std::string_view utf8, std::size_t width)
{
    const std::string text = platform::text::fitCp1252(utf8, width, '\0');
    m_data.insert(m_data.end(), text.begin(), text.end());
    return *this;
}

ByteWriter &ByteWriter::reserve(std::size_t n)
{
    // Still doubling, so that reserving piece by piece does not copy the buffer each time.
    const std::size_t need = m_data.size() + n;
    if (m_data.capacity() < need)
        m_data.reserve(std::max(need, 2 * m_data.capacity()));
    return *this;
}

void ByteWriter::patchU16be(std::size_t at, std::uint16_t v)
{
    platform::patchU16be(m_data, at, v);
}

void ByteWriter::patchU32be(std::size_t at, std::uint32_t v)
{
    platform::patchU32be(m_data, at, v);
}

void ByteWriter::patchU32le(std::size_t at, std::uint32_t v)
{
    if (at > m_data.size() || m_data.size() - at < 4)
        throw Error("patch at " + std::to_string(at) + " lies past the written bytes");
    for (int k = 0; k < 4; ++k)
        m_data[at + k] = static_cast<std::uint8_t>(v >> (8 * k));
}

void patchU16be(std::span<std::uint8_t> bytes, std::size_t at, std::uint16_t v)
{
    if (at > bytes.size() || bytes.size() - at < 2)
        throw Error("patch at " + std::to_string(at) + " lies past the written bytes");
    bytes[at] = static_cast<std::uint8_t>(v >> 8);
    bytes[at + 1] = static_cast<std::uint8_t>(v);
}

void patchU32be(std::span<std::uint8_t> bytes, std::size_t at, std::uint32_t v)
{
    if (at > bytes.size() || bytes.size() - at < 4)
        throw Error("patch at " + std::to_string(at) + " lies past the written bytes");
    for (int k = 0; k < 4; ++k)
        bytes[at + k] = static_cast<std::uint8_t>(v >> (24 - 8 * k));
}

} // namespace platform
