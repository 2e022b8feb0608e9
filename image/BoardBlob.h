// The frame of a board blob in the image, and the header that most blobs begin with.
//
// Area (the image's board blobs): BE16 size S, then S bytes of frames.
//
// Frame (as the image carries it):
// OFFSET SIZE  FIELD
//    0     2   BE16 data length L (at most 32763)
//    2     2   BE16 sum of the L data bytes, each unsigned, modulo 65536
//    4     L   data
//
// BoardBlobHeader (first 14 data bytes of the blobs that have one):
//    0     8   "VRNO-RTU"
//    8     5   the image format version: "24.01"; "08.04" in the older variant
//   13     1   1; the character '0' in the older variant
#pragma once

#include "platform/core/Error.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace platform {
class ByteWriter;
}

namespace image {

struct BoardBlobFrame
{
    std::size_t at = 0; // of its length word, counted as the messages count
    std::uint16_t sum = 0;
    std::span<const std::uint8_t> data;
    std::size_t dataAt() const { return at + 4; }
    bool sumHolds() const;
};

// The frames of an area, in order, up to the first that does not hold together.
struct BoardBlobFrames
{
    std::vector<BoardBlobFrame> frames;
    // Why the frames stopped before the end of their bytes; none when they fill them exactly.
    std::optional<platform::FormatError> damage;
};

// What the header of one image variant carries after its mark.
struct BoardBlobVariant
{
    std::string_view version;
    std::uint8_t closing;
    bool operator==(const BoardBlobVariant &) const = default;
};

class BoardBlob
{
public:
    static constexpr BoardBlobVariant kCurrent{"24.01", 1};
    static constexpr BoardBlobVariant kOlder{"08.04", '0'};

    // The card programs take the frame total (L + 4) as a signed 16-bit count.
    static constexpr std::size_t kMaxData = 32763;
    // The image announces all frames in one 16-bit size word.
    static constexpr std::size_t kMaxArea = 65535;
    static constexpr std::size_t kHeaderSize = 14;
    static constexpr std::string_view kHeaderMark = "VRNO-RTU";

    static std::uint16_t ByteSum(std::span<const std::uint8_t> data);
    // Length word, sum word, data.
    static void WriteFramed(platform::ByteWriter &out, std::span<const std::uint8_t> data);
    // The bytes the frames of these blobs take.
    static std::size_t FramedSize(std::span<const std::span<const std::uint8_t>> blobs);
    // The size word, then each blob framed; CheckFailed when they take more than kMaxArea.
    static void WriteArea(platform::ByteWriter &out,
                          std::span<const std::span<const std::uint8_t>> blobs);
    // The frames of the bytes after the size word (baseOffset: where they start, for the
    // messages). Sums are read, not checked: sumHolds() says.
    static BoardBlobFrames ReadFrames(std::span<const std::uint8_t> frames,
                                      std::size_t baseOffset = 0);
    static void WriteHeader(platform::ByteWriter &out, const BoardBlobVariant &variant = kCurrent);
    static bool StartsWithHeader(std::span<const std::uint8_t> data);
    // A point section of a serial card: code, BE16 record count, BE32 record bytes, records.
    static void WriteSection(platform::ByteWriter &out, std::uint8_t code,
                             const platform::ByteWriter &records, std::uint16_t count);
};

} // namespace image
