// The blob of an IEC 103 card ("I103", kind 33; "103M", kind 35), in both image variants: its
// fields as one plain struct (Iec103BlobFields), its named offsets, and its write and read.
// Each record keeps its own layout (IecBoardBlockLayout, IecLineRecordLayout,
// IecRemoteRecordLayout, Iec103PointSectionLayout); this file puts them in their order and
// holds their counts. dbpush's board compile fills the struct from the plant and its restore
// turns it into rows; treebridge's IEC 103 card writes its point sections here.
//
// OFFSET          SIZE    FIELD
//    0            14      BoardBlobHeader
//   14             4      tag
//   18            32      IEC board block (line, relay and point section counts)
//   50         266 L      line records (IEC 103 form)
//   then       144 F      relay records
//   then                  point sections, each 7 bytes of head and its records
//
// Relay record: 0 BE16 144, 2 BE16 line number, 4 BE16 relay number, 6 BE32 point number of
// the address-alarm point, 10 its WTT, 13 1 when the relay has an oscillography description,
// 14 BE16 70, 16 the 70-byte relay block: 0 BE32 LINK_ADDR, 12 BE16 COMM_ADDR, 24 BE32
// description index, 45 TMO_FTRANSF, 47 RTU_INDX, 69 flags (0x01/0x02 EOI 1/2, 0x04
// SELECT_RESP, 0x08/0x10/0x18 EXECUTE_RESP 1/2/3, 0x20 TIME_SYNC_RESP, 0x80 CONF_CLOCK_SYNC).
//
// Point section codes and their records (Iec103PointSectionLayout): 30 time-tagged messages,
// 31 protection events, 34 floating measurands, 36 general commands: single records; 32
// measurands I (6 slots), 33 measurands II (9 slots), 35 identification messages (3 slots):
// multi records.
#pragma once

#include "image/BoardBlob.h"
#include "image/Iec103PointSectionLayout.h"
#include "image/IecBoardBlockLayout.h"
#include "image/IecLineRecordLayout.h"
#include "image/IecRemoteRecordLayout.h"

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

struct Iec103BlobFields
{
    struct PointSection
    {
        std::uint8_t code = 30;
        // Multi records carry the section's slots (a record short of them is written with 0).
        std::vector<Iec103PointRecordFields> records;
        bool operator==(const PointSection &) const = default;
    };

    bool doubleCard = false; // the tag
    // Write takes the line, relay and point section counts from the vectors; Read gives
    // them as the block holds them, which the vectors then match.
    IecBoardBlockFields block;
    std::vector<IecLineRecordFields> lines;
    std::vector<IecRemoteRecordFields> relays;
    std::vector<PointSection> sections;
    bool operator==(const Iec103BlobFields &) const = default;
};

class Iec103BlobLayout
{
public:
    // The block, counted from the start of the blob's data.
    static constexpr std::size_t kBlockAt = BoardBlob::kHeaderSize + 4;
    // Code, BE16 record count, BE32 record bytes.
    static constexpr std::size_t kSectionHead = 7;

    // The section codes the card knows, in the order the board compile writes them, and the
    // slots of their multi records (0: single records).
    struct SectionForm
    {
        std::uint8_t code;
        std::size_t slots;
    };
    static constexpr SectionForm kSectionForms[] = {
        {30, 0}, {32, 6}, {33, 9}, {35, 3}, {31, 0}, {34, 0}, {36, 0},
    };

    static std::string_view Tag(bool doubleCard);
    // nullopt for a code the card does not know.
    static constexpr std::optional<std::size_t> SlotsOf(std::uint8_t code)
    {
        for (const SectionForm &s : kSectionForms)
            if (s.code == code)
                return s.slots;
        return std::nullopt;
    }

    // The whole data of the blob: header of the variant, tag, block, records, sections.
    // std::invalid_argument for a section of a code the card does not know.
    static std::vector<std::uint8_t> Write(const Iec103BlobFields &fields,
                                           const BoardBlobVariant &variant = BoardBlob::kCurrent);
    // The point sections alone, in their order, for a writer that has put the records before
    // them; their number goes in the block's section count.
    static void WriteSections(platform::ByteWriter &out,
                              const std::vector<Iec103BlobFields::PointSection> &sections);
    // The bytes after the tag, as the board restore hands them (baseOffset: where they start,
    // for the messages); doubleCard: the tag they came under. Every count is checked against
    // what remains. FormatError on a blob that does not hold.
    static Iec103BlobFields Read(std::span<const std::uint8_t> body, std::size_t baseOffset,
                                 bool doubleCard);
};

} // namespace image
