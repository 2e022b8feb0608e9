// CRC-16/ARC worked out bit by bit, apart from the table-driven one the image code uses, so
// a test can check the trailer of an image against an independent sum.
#pragma once

#include <cstddef>
#include <cstdint>

namespace support {

// `crc` continues a run that has already been summed (0 starts one).
inline std::uint16_t referenceCrc16(const void *data, std::size_t n, std::uint16_t crc = 0)
{
    const auto *bytes = static_cast<const std::uint8_t *>(data);
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<std::uint16_t>((crc & 1u) ? (crc >> 1) ^ 0xA001u : crc >> 1);
    }
    return crc;
}

} // namespace support
