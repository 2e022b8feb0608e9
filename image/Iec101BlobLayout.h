// The blobs of the IEC 101 cards ("I101", "101M") and of the Frenn cards ("FRNE", "FRNM"), in
// both image variants: their fields as one plain struct (Iec101BlobFields), made of the shared
// IEC records, and its write and read in Iec101BlobLayout.cpp. dbpush's board compile fills the
// struct from the plant and its restore turns it into rows; treebridge's IEC 101/104 card fills
// it from the XML.
//
// OFFSET           SIZE    FIELD
//    0             14      BoardBlobHeader
//   14              4      tag
//   18             32      IEC board block (IecBoardBlockLayout): L, F, R and P are its counts
//   50          266 L      line records (IecLineRecordLayout)
//   then        144 F      front-end records (IecRemoteRecordLayout)
//   then          4 R      routing records (IecRoutingRecordLayout)
//   then                   P point sections (IecPointSectionLayout), 22 as the cards write them
#pragma once

#include "image/BoardBlob.h"
#include "image/IecBoardBlockLayout.h"
#include "image/IecLineRecordLayout.h"
#include "image/IecPointSectionLayout.h"
#include "image/IecRemoteRecordLayout.h"
#include "image/IecRoutingRecordLayout.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace image {

// Every field of the blob as the image holds it; the block's count words are written from the
// vectors (Read leaves them as the blob had them, which is the vectors' sizes).
struct Iec101BlobFields
{
    using PointSection = IecPointSectionFields;

    bool frenn = false, doubleCard = false; // the tag
    IecBoardBlockFields block;
    std::vector<IecLineRecordFields> lines;
    std::vector<IecRemoteRecordFields> frontends;
    std::vector<IecRoutingRecordFields> routes;
    std::vector<PointSection> sections;
    bool operator==(const Iec101BlobFields &) const = default;
};

class Iec101BlobLayout
{
public:
    // The block, counted from the start of the blob's data.
    static constexpr std::size_t kBlockAt = BoardBlob::kHeaderSize + 4;

    static std::string_view Tag(bool frenn, bool doubleCard);

    // The whole data of the blob: header of the variant, tag, block, records, sections.
    // Throws platform::Error for a section code the card does not know.
    static std::vector<std::uint8_t> Write(const Iec101BlobFields &fields,
                                           const BoardBlobVariant &variant = BoardBlob::kCurrent);
    // The bytes after the tag, as the board restore hands them (baseOffset: where they start,
    // for the messages). Every count is checked against what remains before its records are
    // read; a section code the card does not know is refused. FormatError on a blob that does
    // not hold.
    static Iec101BlobFields Read(std::span<const std::uint8_t> body, std::size_t baseOffset,
                                 bool frenn, bool doubleCard);
};

} // namespace image
