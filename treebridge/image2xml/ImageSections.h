// The configuration image of the XML conversion (version text "08.04"), read whole into memory
// before any element is written. The image is outside input: every count and size is checked
// against the bytes that remain before it is used, and a file that does not hold together
// throws platform::FormatError saying where and what; nothing of it is kept.
//
// SECTION                 SIZE          WHERE THE SIZE COMES FROM
//  1 first block          3015          fixed
//  2 second block         2194          fixed (the cell record: card list and slot records)
//  3 point tables         5 + c x s     per directory entry {u8 kind, BE16 s, BE16 c};
//                                       entries: BE16 at first-block 221
//  4 card descriptions    2 + L         BE16 L, then the board blobs
//  5 IEC address table    24 x N        four runs of N {BE16 common address, BE32 index};
//                                       N = BE32 at 2629 (centres A, B, C, automation)
//  6 data sets            D             BE32 at 2686 (17-byte records, little-endian)
//  7 expressions          E             BE32 at 2862 (none read when negative); their count
//                                       X = BE32 at 2866
//  8 remote index         5 x F         BE16 at 2877 (image/OlderFileTransferLayout.h)
//  9 remote records       42 x G        BE16 at 2912 (the same)
// 10 CRC-16               2             not read, nor is the file's length compared
//
// The point tables' kinds and record sizes are the catalogue's older tables
// (plant/PointKinds.h); a kind it does not list, or a record size other than the kind's,
// refuses the image. Two entries of one kind fill the same table.
#pragma once

#include "image/OlderFileTransferLayout.h"
#include "image/OlderImageLayout.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace image2xml {

namespace older = image::older;
using Bytes = std::vector<std::uint8_t>;

struct IecAddress
{
    std::uint16_t commonAddress = 0;
    std::int32_t index = 0;
};

struct RemoteRecord
{
    std::array<std::uint8_t, image::older::kTransferRecordSize> bytes{}; // as stored
    image::FileTransferRecordFields fields;                              // read from them
    std::uint16_t words[2] = {0, 0};
};

// Point identifier (from 1, in file order across all tables) -> the record as stored.
using PointTable = std::map<std::uint32_t, Bytes>;

struct ImageSections
{
    // The places of the layout's one home (image/OlderImageLayout.h); sections 8 and
    // 9 are named there by what the XML conversion fills them with.
    static constexpr std::size_t kFirstBlockSize = older::kBlock1Size;
    static constexpr std::size_t kSecondBlockSize = older::kBlock2Size;
    static constexpr std::size_t kVersionAt = older::kVersionText, kVersionWidth = 5;
    static constexpr std::size_t kPointTableCountAt = older::kPointTableCount;
    static constexpr std::size_t kCardCountAt = older::kCardBlobCount;
    static constexpr std::size_t kPointCountAt = older::kPointCount;
    static constexpr std::size_t kDataSetBytesAt = older::kDataSetBytes;
    static constexpr std::size_t kExpressionBytesAt = older::kProgramLength;
    static constexpr std::size_t kExpressionCountAt = older::kExpressionCount;
    static constexpr std::size_t kRemoteIndexCountAt = older::kTransferKeyCount;
    static constexpr std::size_t kRemoteIndexSize = older::kTransferKeySize;
    static constexpr std::size_t kRemoteCountAt = older::kTransferCount;
    static constexpr std::size_t kRemoteRecordSize = older::kTransferRecordSize;
    static constexpr std::size_t kAddressRuns = older::kAddressColumns;
    static constexpr std::size_t kAddressEntrySize = older::kAddressRowSize;

    Bytes first;  // 3015 bytes
    Bytes second; // 2194 bytes
    // By table kind; only kinds with records are present.
    std::map<std::uint8_t, PointTable> pointTables;
    Bytes cardDescriptions; // after the length word
    std::size_t cardDescriptionsAt = 0; // its offset in the file
    // Key 4(n - 1) + t for point number n: t = 1, 2, 3 centres A, B, C; t = 4 automation.
    std::map<std::uint32_t, IecAddress> iecAddresses;
    Bytes dataSets;
    bool expressionsRead = false; // false when the image gives a negative length
    Bytes expressions;
    std::size_t expressionsAt = 0; // its offset in the file
    std::int32_t expressionCount = 0;
    // The keys as stored; the XML has no place for them.
    std::vector<image::FileTransferKeyFields> remoteKeys;
    std::vector<RemoteRecord> remotes;
};

// The version text at first-block offset 212 (five bytes as they stand; shorter when the file
// is), as UTF-8.
std::string ImageVersionText(std::span<const std::uint8_t> file);

// The record size of an older point-table kind; 0 for a kind that has no table.
std::size_t PointRecordSize(std::uint8_t kind);

// The image from the stream, as far as its counts reach (CRC included) and no further: the
// fixed blocks, the point tables and card descriptions by their heads, the rest by the first
// block's counts. Shorter when the stream ends first; ReadImageSections then says where.
Bytes ReadCountedImage(std::istream &in);

// Reads every section; throws platform::FormatError for an image that does not hold together.
// A negative expression length is no error: the expressions are left out (expressionsRead
// false) and the rest is read.
ImageSections ReadImageSections(std::span<const std::uint8_t> file);

} // namespace image2xml
