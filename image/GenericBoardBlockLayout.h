// The generic board block of the Modbus serial and Modbus-over-Ethernet cards (34 bytes) and of
// the MPXL and QRNS cards (30 bytes, ending after offset 29), in both image variants: its fields
// as a plain struct, its write and read. The blob layouts write it with the counts of the
// records they hold.
//
// OFFSET SIZE  FIELD
//    0     2   BE16 34 or 30, the block length
//    2     2   0
//    4     2   BE16 point number of the scan command (ID_TC_SCAN of ParametriScheda_GruppoElkanC)
//    6     2   BE16 point number of the switch-over command (ID_TC_SW)
//    8     2   BE16 number of line records
//   10     2   BE16 number of slave records
//   12     2   BE16 number of point sections
//   14    16   four diagnostic entries as in the IEC block, fault codes 1000 and 1001
//   30     2   BE16 switch time-out of a double card (34-byte form only)
//   32     2   BE16 byte size of the poll table (34-byte form only)
#pragma once

#include "image/IecBoardBlockLayout.h"

#include <cstddef>
#include <cstdint>

namespace image {

struct GenericBoardBlockFields
{
    std::uint16_t scanCommand = 0, switchCommand = 0;
    std::uint16_t lineCount = 0, slaveCount = 0, sectionCount = 0;
    BoardDiagnostics diagnostics{};
    std::uint16_t switchTimeout = 0, pollBytes = 0; // 34-byte form only
    bool operator==(const GenericBoardBlockFields &) const = default;
};

class GenericBoardBlockLayout
{
public:
    static constexpr std::size_t kSize = 34;
    static constexpr std::size_t kShortSize = 30;

    // shortForm: the 30-byte block, without time-out and poll table size.
    static void Write(platform::ByteWriter &out, const GenericBoardBlockFields &fields,
                      bool shortForm);
    // FormatError on a length word other than the form's or a block cut short.
    static GenericBoardBlockFields Read(platform::ByteReader &in, bool shortForm);
};

} // namespace image
