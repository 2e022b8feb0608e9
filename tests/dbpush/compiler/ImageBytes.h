// Test-side decoding of image bytes: hex strings and big-endian reads, sharing no code with
// the writers under test.
#pragma once

#include "support/HexCompare.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace testing_image {

using support::fromHex;
using support::toHex;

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

// Where the sections of an image without header start, found by walking its framing words
// (general block counts, the directory entries, the blob word and the IEC 61850 length).
struct SectionOffsets
{
    std::size_t pointTables = 0, automationTables = 0, blobs = 0, logic = 0, iec61850 = 0,
                iecAddr = 0, dataset = 0, equations = 0, routing = 0, frontEnd = 0, osc = 0;
};

inline std::size_t walkDirectory(std::span<const std::uint8_t> b, std::size_t at, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        at += 5 + std::size_t(be16At(b, at + 1)) * be16At(b, at + 3);
    return at;
}

inline SectionOffsets locateSections(std::span<const std::uint8_t> b)
{
    SectionOffsets s;
    const std::size_t cells = b[4405] == 1 ? b[4406] : 1;
    s.pointTables = 7395 + 2194 * cells;
    s.automationTables = walkDirectory(b, s.pointTables, be16At(b, 221));
    s.blobs = walkDirectory(b, s.automationTables, be16At(b, 223));
    s.logic = s.blobs + 2 + be16At(b, s.blobs);
    s.iec61850 = s.logic + 485188;
    s.iecAddr = s.iec61850 + 4 + be32At(b, s.iec61850);
    s.dataset = s.iecAddr + 54 * std::size_t(be32At(b, 5473));
    s.equations = s.dataset + be32At(b, 5550);
    s.routing = s.equations + be32At(b, 5991);
    s.frontEnd = s.routing + 5 * std::size_t(be16At(b, 6006));
    s.osc = s.frontEnd + 92 * std::size_t(be16At(b, 6096));
    return s;
}

} // namespace testing_image
