// The blob of a Volpen card (kind 19, tag "VOLP"): no header, its lines and its alarm points
// as one plain struct (VolpenBlobFields), and one walk of each entry in VolpenBlobLayout.cpp
// that writes the struct and reads it back. dbpush's board compile fills the struct from the
// plant and its restore turns it into rows.
//
// OFFSET          SIZE   FIELD
//    0             4     "VOLP"
//    4             2     0x02 0x00 (2, little-endian)
//    6             8     line section head: BE16 code 100, BE16 byte length, BE16 entry
//                        size 16, BE16 count
//   14            16 n   line entries: BE16 LINE_Elkan, BAUD, PARITY, SER_TYPE, VOLPEN_ADDR,
//                        TMO_SEND, TMO_POLL, SEND_SEQ_TOUT
//   14 + 16 n      8     point section head: code 101, byte length, entry size 4, count
//   22 + 16 n      4 m   point entries: BE16 LINE_Elkan, BE16 point number
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace image {

// Every field of the blob as the image holds it; counts and lengths are the vectors'.
struct VolpenBlobFields
{
    struct Line
    {
        std::uint16_t port = 0; // LINE_Elkan
        std::uint16_t baud = 0, parity = 0, serType = 0, address = 0;
        std::uint16_t sendTimeout = 0, pollTimeout = 0, sequenceTimeout = 0;
        bool operator==(const Line &) const = default;
    };
    struct Point
    {
        std::uint16_t port = 0; // LINE_Elkan of the line it belongs to
        std::uint16_t point = 0;
        bool operator==(const Point &) const = default;
    };

    std::vector<Line> lines;
    std::vector<Point> points;
    bool operator==(const VolpenBlobFields &) const = default;
};

class VolpenBlobLayout
{
public:
    static constexpr std::string_view kTag = "VOLP";
    static constexpr std::uint16_t kVersion = 2;
    static constexpr std::uint16_t kLineSection = 100;
    static constexpr std::uint16_t kLineSize = 16;
    static constexpr std::uint16_t kPointSection = 101;
    static constexpr std::uint16_t kPointSize = 4;

    // The whole data of the blob, from the tag.
    static std::vector<std::uint8_t> Write(const VolpenBlobFields &fields);
    // The bytes after the tag, as the board restore hands them (baseOffset: where they start,
    // for the messages). Section codes, entry sizes and lengths are checked against the counts
    // and every count against what remains; bytes after the point section are not read.
    // FormatError on a blob that does not hold.
    static VolpenBlobFields Read(std::span<const std::uint8_t> body, std::size_t baseOffset);
};

} // namespace image
