// The field writer and reader that the blob layouts walk their records with: one walk per
// record, run with a FieldWriter over const fields to write them, with a FieldReader to read.
#pragma once

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace image::layout_io {

// The writes of a layout's walks.
class FieldWriter
{
public:
    explicit FieldWriter(platform::ByteWriter &out) : m_out(out) {}

    void u8(std::uint8_t v, std::string_view) { m_out.u8(v); }
    void i8(std::int8_t v, std::string_view) { m_out.i8(v); }
    void u16(std::uint16_t v, std::string_view) { m_out.u16be(v); }
    void i16(std::int16_t v, std::string_view) { m_out.i16be(v); }
    void u32(std::uint32_t v, std::string_view) { m_out.u32be(v); }
    void i32(std::int32_t v, std::string_view) { m_out.i32be(v); }
    void f32(float v, std::string_view) { m_out.f32be(v); }
    void text(const std::string &v, std::size_t width, std::string_view)
    {
        m_out.fixedText(v, width);
    }
    // A text that ends within its field: at most width - 1 bytes and a zero.
    void endedText(const std::string &v, std::size_t width, std::string_view)
    {
        m_out.fixedText(v, width - 1).u8(0);
    }
    // A byte the record's kind fixes.
    void fixed(std::uint8_t v, std::string_view) { m_out.u8(v); }
    void spare(std::size_t n, std::string_view = {}) { m_out.zeros(n); }

private:
    platform::ByteWriter &m_out;
};

// The reads of a layout's walks; a read past the record's end throws FormatError.
class FieldReader
{
public:
    explicit FieldReader(platform::ByteReader &in) : m_in(in) {}

    void u8(std::uint8_t &v, std::string_view field) { v = m_in.u8(field); }
    void i8(std::int8_t &v, std::string_view field) { v = m_in.i8(field); }
    void u16(std::uint16_t &v, std::string_view field) { v = m_in.u16be(field); }
    void i16(std::int16_t &v, std::string_view field) { v = m_in.i16be(field); }
    void u32(std::uint32_t &v, std::string_view field) { v = m_in.u32be(field); }
    void i32(std::int32_t &v, std::string_view field) { v = m_in.i32be(field); }
    void f32(float &v, std::string_view field) { v = m_in.f32be(field); }
    void text(std::string &v, std::size_t width, std::string_view field)
    {
        v = m_in.fixedText(width, field);
    }
    // Read up to its first zero, as the card does, also when the zero is missing.
    void endedText(std::string &v, std::size_t width, std::string_view field)
    {
        v = m_in.fixedText(width, field);
    }
    // Not checked: the restore takes the record's other fields as they stand.
    void fixed(std::uint8_t, std::string_view field) { m_in.u8(field); }
    void spare(std::size_t n, std::string_view field = "spare") { m_in.skip(n, field); }

private:
    platform::ByteReader &m_in;
};

// A record length word that must leave room for the record's fields.
inline std::uint16_t lengthAtLeast(platform::ByteReader &in, std::uint16_t least, const char *field)
{
    const std::size_t at = in.offset();
    const std::uint16_t length = in.u16be(field);
    if (length < least)
        throw platform::FormatError(
            at, field, "is " + std::to_string(length) + ", below " + std::to_string(least));
    return length;
}

} // namespace image::layout_io
