// The configuration image file on disk: the image bytes followed by their CRC-16 trailer.
//
// OFFSET  SIZE   FIELD
//   0     h      header of the ".iod" variant (h = 256), absent (h = 0) in the ".bin" variant
//   h     L - h  image data
//   L     2      CRC-16/ARC of the image data, least significant byte first
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace image {

class CCrc16;

class ImageFile
{
public:
    // Computes the CRC of image[headerLength..] into crc, calls beforeCommit with the value (the
    // CRC message box), then writes image and trailer to a temporary file beside path, readable
    // by the owner only, and renames it over path. A failure throws IoError and leaves any
    // earlier file at path as it was.
    static void Write(const std::string &path, std::span<const std::uint8_t> image,
                      std::size_t headerLength, CCrc16 &crc,
                      const std::function<void(std::uint16_t)> &beforeCommit = {});
};

} // namespace image
