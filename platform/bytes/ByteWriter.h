// The one place that turns numbers and fixed-width texts into bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace platform {

// Appends big-endian fields (little-endian only where a format says so) to a growing buffer.
class ByteWriter
{
public:
    ByteWriter &u8(std::uint8_t v);
    ByteWriter &u16be(std::uint16_t v);
    ByteWriter &u32be(std::uint32_t v);
    ByteWriter &i8(std::int8_t v);
    ByteWriter &i16be(std::int16_t v);
    ByteWriter &i32be(std::int32_t v);
    // IEEE-754 single precision, big-endian.
    ByteWriter &f32be(float v);
    ByteWriter &u16le(std::uint16_t v);
    ByteWriter &u32le(std::uint32_t v);
    ByteWriter &zeros(std::size_t n);
    ByteWriter &bytes(std::span<const std::uint8_t> b);
    // UTF-8 in, Windows-1252 out, cut to width bytes and padded with zeros.
    ByteWriter &fixedText(std::string_view utf8, std::size_t width);

    // Room for n more bytes at once, where the size is known ahead (a record, an image).
    ByteWriter &reserve(std::size_t n);

    // Overwrites a field written earlier, for lengths and offsets known only later.
    void patchU16be(std::size_t at, std::uint16_t v);
    void patchU32be(std::size_t at, std::uint32_t v);
    void patchU32le(std::size_t at, std::uint32_t v);

    std::size_t pos() const { return m_data.size(); }
    const std::vector<std::uint8_t> &data() const { return m_data; }
    std::vector<std::uint8_t> take() { return std::move(m_data); }

private:
    std::vector<std::uint8_t> m_data;
};

// Big-endian fields overwritten in bytes already laid out (a finished record, a block filled
// by offset); Error when the field would pass the end.
void patchU16be(std::span<std::uint8_t> bytes, std::size_t at, std::uint16_t v);
void patchU32be(std::span<std::uint8_t> bytes, std::size_t at, std::uint32_t v);

} // namespace platform
