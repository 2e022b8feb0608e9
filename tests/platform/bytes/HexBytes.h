// Hex strings <-> bytes for the byte tables of these tests.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace test {

// "4C 6F" -> {0x4C, 0x6F}; spaces are ignored.
inline std::vector<std::uint8_t> fromHex(const std::string &h)
{
    std::vector<std::uint8_t> out;
    std::string digits;
    for (const char c : h) {
        if (c == ' ')
            continue;
        digits += c;
        if (digits.size() == 2) {
            out.push_back(static_cast<std::uint8_t>(std::stoul(digits, nullptr, 16)));
            digits.clear();
        }
    }
    return out;
}

inline std::string toHex(std::span<const std::uint8_t> bytes)
{
    std::string out;
    char buf[4];
    for (const std::uint8_t b : bytes) {
        std::snprintf(buf, sizeof buf, out.empty() ? "%02X" : " %02X", b);
        out += buf;
    }
    return out;
}

} // namespace test
