// Windows-1252 <-> UTF-8 at the boundary of every fixed-width 8-bit text, and byte-safe cuts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::text {

// Characters that Windows-1252 cannot hold, and malformed UTF-8 bytes, become '?'.
std::string utf8ToCp1252(std::string_view utf8);

// Every byte maps to one character; the five bytes 1252 leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) map to the C1 controls of the same value so that any byte string survives a
// round trip.
std::string cp1252ToUtf8(std::string_view cp1252);

// Converts to Windows-1252, cuts to width bytes and pads with pad to exactly width bytes.
std::string fitCp1252(std::string_view utf8, std::size_t width, char pad = '\0');

// The longest prefix of at most maxBytes bytes that does not end inside a UTF-8 sequence.
std::string cutUtf8(std::string_view utf8, std::size_t maxBytes);

} // namespace platform::text
