// Hex strings <-> bytes, and a compare that names the first differing offset and its field.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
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

// n copies of one hex byte ("00", "20"), each followed by a blank, for runs in a hex string.
inline std::string hexRun(const char *byte, std::size_t n)
{
    std::string out;
    for (std::size_t i = 0; i < n; ++i)
        out += std::string(byte) + " ";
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

// The runs of bytes where a and b differ, as "offset+length" (the first twenty), and the sizes
// when they differ. For any two byte containers (std::vector, QByteArray).
template <typename A, typename B>
std::string differingRuns(const A &a, const B &b)
{
    std::string out;
    const std::size_t n = std::min<std::size_t>(a.size(), b.size());
    int runs = 0;
    for (std::size_t i = 0; i < n && runs < 20;) {
        if (a[i] == b[i]) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < n && a[end] != b[end])
            ++end;
        out += std::to_string(i) + "+" + std::to_string(end - i) + " ";
        ++runs;
        i = end;
    }
    if (std::size_t(a.size()) != std::size_t(b.size()))
        out += "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
    return out;
}

} // namespace support
