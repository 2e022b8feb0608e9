// One oscillography description of a recording device, as the compile collects it, and its
// record at the end of the image: one walk of each part in OscDescriptionLayout.cpp that
// writes the description and reads it back.
//
// Kind-1 record (D digital, A analog channels):
// OFFSET        SIZE    FIELD
//    0          64      name, NUL-padded
//   64           1      record type 1
//   65           4      BE32 record size 71 + 81 D + 80 A
//   69           1      D
//   70           1      A
//   71          81 D    per digital channel: 80-byte name, rest flag (1/0)
//   71 + 81 D   80 A    analog channel names
//
// Kind-2 record: the same head with type 2, size 263 + 81 D, A = 2; the digital channels; then
// two factor entries of 96 bytes: "Current" (80 bytes) with four BE float factors A, B, PR,
// SR, and "Voltage" with its four.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class ByteReader;
class ByteWriter;
} // namespace platform

namespace image {

struct OscChannel
{
    std::string name;
    bool rest = false;
    bool operator==(const OscChannel &) const = default;
};

// The record's fields and the compile's key; counts and the record size are the vectors'.
struct OscDescription
{
    // 1: channel names (IEC 103 relay); 2: current and voltage factors (Pexolt slave).
    int kind = 0;
    int lineId = 0;
    int deviceAddress = 0;
    int index = 0;
    std::string name;
    std::vector<OscChannel> digital;
    std::vector<std::string> analog;
    std::array<double, 4> currentFactors{};
    std::array<double, 4> voltageFactors{};
    bool operator==(const OscDescription &) const = default;
};

class OscDescriptionLayout
{
public:
    static constexpr std::size_t kHeadSize = 71;
    static constexpr std::size_t kNameWidth = 64;
    static constexpr std::size_t kChannelSize = 81;
    static constexpr std::size_t kChannelNameWidth = 80;
    static constexpr std::size_t kFactorEntrySize = 96;
    static constexpr std::size_t kMaxChannels = 255;

    // One record of kind 1 or 2; channels past the count bytes' 255 are left out (the compile
    // reports them), a kind-2 record always has its two factor entries.
    static void Write(platform::ByteWriter &out, const OscDescription &d);
    // One record as it stands, the key fields left zero: texts as stored, a kind-2 record's
    // factors from its first two entries. Every count is checked against what remains;
    // FormatError on a record that does not hold or of another type.
    static OscDescription Read(platform::ByteReader &in);
};

} // namespace image
