// The 32-byte IEC board block that follows the tag of the IEC 101, IEC 103 and Frenn blobs, in
// both image variants: its fields as a plain struct, its write and read.
// dbpush's board compile and treebridge's IEC master cards fill the struct; the blob layouts
// (Iec101BlobLayout, Iec103BlobLayout) write it with the counts of the records they hold.
//
// OFFSET SIZE  FIELD
//    0     2   BE16 32, the block length
//    2     2   BE16 point number of the scan command (ID_TC_SCAN)
//    4     2   BE16 point number of the switch-over command (ID_TC_SW)
//    6     2   BE16 number of line records
//    8     2   BE16 number of front-end records
//   10     2   BE16 number of point sections
//   12    16   four diagnostic entries (present, WTT, BE16 point number): first fault code at
//              the card's slot, at the next slot; second fault code at the card's slot, at
//              the next slot (double cards only)
//   28     2   BE16 switch-over time-out of a double card
//   30     2   BE16 number of routing records
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {
class ByteReader;
class ByteWriter;
} // namespace platform

namespace image {

// A diagnostic entry of a board block; the generic block of the Modbus cards has the same four.
struct BoardDiagnostic
{
    std::uint8_t present = 0, wtt = 0;
    std::uint16_t point = 0;
    bool operator==(const BoardDiagnostic &) const = default;
};
using BoardDiagnostics = std::array<BoardDiagnostic, 4>;

struct IecBoardBlockFields
{
    std::uint16_t scanCommand = 0, switchCommand = 0;
    std::uint16_t lineCount = 0, frontendCount = 0, sectionCount = 0;
    BoardDiagnostics diagnostics{};
    std::uint16_t switchTimeout = 0, routingCount = 0;
    bool operator==(const IecBoardBlockFields &) const = default;
};

class IecBoardBlockLayout
{
public:
    static constexpr std::size_t kSize = 32;

    static void Write(platform::ByteWriter &out, const IecBoardBlockFields &fields);
    // FormatError on a length word other than 32 or a block cut short.
    static IecBoardBlockFields Read(platform::ByteReader &in);

    // The four diagnostic entries, 16 bytes.
    static void WriteDiagnostics(platform::ByteWriter &out, const BoardDiagnostics &entries);
    static BoardDiagnostics ReadDiagnostics(platform::ByteReader &in);
};

} // namespace image
