// The older variant's data set records (block 1 gives their bytes, 17 a record), little-endian
// unlike the rest of the image. treebridge's XML reading fills them, its image writer writes them
// and its image reading reads them back, all through this one layout.
//
// OFFSET SIZE  FIELD
//    0     4   LE32 kind: 1 buffered, 2 buffered with priority, 3 unbuffered
//    4     4   LE32 data set index
//    8     1   priority
//    9     4   LE32 back-scan time or cyclic interval
//   13     4   LE32 key: 3 x index + kind, which the points' dataset keys name
#pragma once

#include "image/OlderImageLayout.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {
class ByteReader;
class ByteWriter;
} // namespace platform

namespace image {

struct OlderDataSetFields
{
    std::int32_t kind = 0, index = 0;
    std::uint8_t priority = 0;
    std::int32_t time = 0, key = 0;
    bool operator==(const OlderDataSetFields &) const = default;
};

class OlderDataSetLayout
{
public:
    static constexpr std::size_t kSize = older::kDataSetSize;

    static void Write(platform::ByteWriter &out, const OlderDataSetFields &f);
    static OlderDataSetFields Read(platform::ByteReader &in);
    // The whole records of an area; bytes after the last whole record are left out.
    static std::vector<OlderDataSetFields> ReadArea(std::span<const std::uint8_t> area);
};

} // namespace image
