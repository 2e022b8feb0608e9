// Writes the image file <plant>.bin and finishes it with its CRC trailer.
//
// OFFSET SIZE FIELD
//      0    L image data
//      L    2 CRC-16/ARC of the image data, low byte first
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

namespace dbpush {

class ImageFileWriter
{
public:
    enum class Failure { None, Create, Write, Crc };

    // Writes the data and its trailer, readable by the owner only (the image carries
    // credentials), replacing an earlier file only when complete. showCrc runs after the CRC is
    // known and before the file is written. Create: the folder is missing.
    // The first headerLength bytes (the header variant's header) stay outside the CRC.
    static Failure write(const QString &path, std::span<const std::uint8_t> image,
                         std::size_t headerLength,
                         const std::function<void(std::uint16_t)> &showCrc, std::uint16_t *crc);
};

} // namespace dbpush
