// Writes the image file <plant>.bin and finishes it with its CRC trailer.
//
// OFFSET SIZE FIELD
//      0    L image data
//      L    2 CRC-16/ARC of the image data, low byte first
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <span>

namespace dbpush {

class ImageFileWriter
{
public:
    enum class Failure { None, Create, Write, Crc };

    // Creates (empties) the file, readable by its owner only: the image carries credentials.
    // Writes the data, then appends the trailer. showCrc runs after the CRC is known and before
    // the trailer is written.
    static Failure write(const QString &path, std::span<const std::uint8_t> image,
                         const std::function<void(std::uint16_t)> &showCrc,
                         std::uint16_t *crc);
    static std::uint16_t crc16Arc(std::span<const std::uint8_t> data);
};

} // namespace dbpush
