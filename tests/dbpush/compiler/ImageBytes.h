// Test-side decoding of image bytes: hex strings and big-endian reads, sharing no code with
// the writers under test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace testing_image {

// "0A 1B ff" or "0a1bff" -> bytes.
inline std::vector<std::uint8_t> fromHex(const std::string &hex)
{
    std::vector<std::uint8_t> out;
    int high = -1;
    for (char c : hex) {
        int v;
        if (c >= '0' && c <= '9')
            v = c - '0';
        else if (c >= 'a' && c <= 'f')
            v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            v = c - 'A' + 10;
        else
            continue;
        if (high < 0) {
            high = v;
        } else {
            out.push_back(static_cast<std::uint8_t>(high * 16 + v));
            high = -1;
        }
    }
    return out;
}

inline std::string toHex(std::span<const std::uint8_t> bytes)
{
    static const char *digits = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i)
            out += ' ';
        out += digits[bytes[i] / 16];
        out += digits[bytes[i] % 16];
    }
    return out;
}

// The ASCII text as bytes, padded with pad to width.
inline std::string textHex(const std::string &text, std::size_t width, char pad)
{
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    bytes.resize(width, static_cast<std::uint8_t>(pad));
    return toHex(bytes);
}

inline std::string hexAt(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t width)
{
    if (offset + width > bytes.size())
        return "<past end>";
    return toHex(bytes.subspan(offset, width));
}

inline std::uint32_t be32At(std::span<const std::uint8_t> b, std::size_t o)
{
    return (std::uint32_t{b[o]} << 24) | (std::uint32_t{b[o + 1]} << 16) |
           (std::uint32_t{b[o + 2]} << 8) | b[o + 3];
}

inline std::uint16_t be16At(std::span<const std::uint8_t> b, std::size_t o)
{
    return static_cast<std::uint16_t>((b[o] << 8) | b[o + 1]);
}

} // namespace testing_image
