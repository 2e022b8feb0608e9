// Checked field reads from a read-back section: a field that passes the end of its section, or a
// zero-terminated text that fills its whole field, is a FormatError naming the field.
#pragma once

#include "platform/bytes/ByteReader.h"
#include "platform/core/Error.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace dbpush::restore_bytes {

inline platform::ByteReader at(std::span<const std::uint8_t> bytes, std::size_t offset,
                               std::size_t width, std::string_view field)
{
    if (offset > bytes.size() || bytes.size() - offset < width)
        throw platform::FormatError(offset, std::string(field),
                                    "field of " + std::to_string(width) +
                                        " bytes passes the end of its " +
                                        std::to_string(bytes.size()) + "-byte section");
    return platform::ByteReader(bytes.subspan(offset, width), offset);
}

inline std::uint8_t u8(std::span<const std::uint8_t> b, std::size_t off, std::string_view f = "byte")
{
    return at(b, off, 1, f).u8(f);
}
inline std::uint16_t be16(std::span<const std::uint8_t> b, std::size_t off,
                          std::string_view f = "16-bit field")
{
    return at(b, off, 2, f).u16be(f);
}
inline std::uint16_t le16(std::span<const std::uint8_t> b, std::size_t off,
                          std::string_view f = "16-bit field")
{
    return at(b, off, 2, f).u16le(f);
}
inline std::uint32_t be32(std::span<const std::uint8_t> b, std::size_t off,
                          std::string_view f = "32-bit field")
{
    return at(b, off, 4, f).u32be(f);
}
inline std::int32_t sbe32(std::span<const std::uint8_t> b, std::size_t off,
                          std::string_view f = "32-bit field")
{
    return at(b, off, 4, f).i32be(f);
}
inline float f32be(std::span<const std::uint8_t> b, std::size_t off, std::string_view f = "float")
{
    return at(b, off, 4, f).f32be(f);
}

// Four bytes in network order as dotted text.
inline std::string dotted(std::span<const std::uint8_t> b, std::size_t off,
                          std::string_view f = "IPv4 address")
{
    platform::ByteReader r = at(b, off, 4, f);
    std::string s;
    for (int i = 0; i < 4; ++i) {
        if (i)
            s += '.';
        s += std::to_string(r.u8(f));
    }
    return s;
}

// A text that may fill its whole field (fixed width, zero-padded), as UTF-8.
inline std::string fixedText(std::span<const std::uint8_t> b, std::size_t off, std::size_t width,
                             std::string_view f)
{
    return at(b, off, width, f).fixedText(width, f);
}

// A zero-terminated text of at most width - 1 characters: one that fills its field is longer
// than its column and refuses the image.
inline std::string text(std::span<const std::uint8_t> b, std::size_t off, std::size_t width,
                        std::string_view f)
{
    return at(b, off, width, f).endedText(width, f);
}

} // namespace dbpush::restore_bytes
