// Hex strings <-> bytes, and a compare that names the first differing offset and its field.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace support {

// "4C 6F" or "4c6f" -> {0x4C, 0x6F}; anything but a hex digit is ignored.
inline std::vector<std::uint8_t> fromHex(const std::string &h)
{
    std::vector<std::uint8_t> out;
    std::string digits;
    for (const char c : h) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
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

// Names the field an offset belongs to; empty when the layout has no name for it.
using FieldAt = std::function<std::string(std::size_t offset)>;

// Success when `actual` is exactly the bytes of `expectedHex`; otherwise the first differing
// offset (or the length difference) with its field and both bytes.
inline testing::AssertionResult sameBytes(const std::string &expectedHex,
                                          std::span<const std::uint8_t> actual,
                                          const FieldAt &fieldAt = {})
{
    const std::vector<std::uint8_t> expected = fromHex(expectedHex);
    const std::size_t shared = std::min(expected.size(), actual.size());
    for (std::size_t i = 0; i <= shared; ++i) {
        const bool pastEnd = i == shared;
        if (pastEnd && expected.size() == actual.size())
            return testing::AssertionSuccess();
        if (!pastEnd && expected[i] == actual[i])
            continue;
        char where[64];
        std::snprintf(where, sizeof where, "offset %zu (0x%zX)", i, i);
        testing::AssertionResult failure = testing::AssertionFailure();
        failure << where;
        if (fieldAt) {
            const std::string field = fieldAt(i);
            if (!field.empty())
                failure << ", field " << field;
        }
        if (pastEnd)
            failure << ": expected " << expected.size() << " bytes, got " << actual.size();
        else
            failure << ": expected " << toHex(std::span(&expected[i], 1)) << ", got "
                    << toHex(actual.subspan(i, 1));
        return failure;
    }
    return testing::AssertionSuccess();
}

} // namespace support
