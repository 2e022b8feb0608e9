// The older variant's file-transfer keys and records at the end of the image (after the
// equation program, before the CRC): one key and one record per remote station of the IEC
// master cards, as plain structs and one walk of each in OlderFileTransferLayout.cpp.
// treebridge's XML reading fills the records, its image writer writes them through Write, and
// its image reading reads them back through ReadKeys and ReadRecords.
//
// Key (5 bytes): 0 BE16 the remote's common address, 2 record kind, 3 card position, 4 0.
// Record (42 bytes):
// OFFSET  SIZE  FIELD
//    0     10   centre A: BE32 IEC interval start, BE32 end, BE16 common address
//   10     10   centre B, the same
//   20     10   centre C, the same
//   30     10   sub-RTU: BE32 start, BE32 end, BE16 the remote's own common address
//   40      1   record kind: 2
//   41      1   card position
#pragma once

#include "image/OlderImageLayout.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {
class ByteReader;
class ByteWriter;
} // namespace platform

namespace image {

struct FileTransferKeyFields
{
    std::uint16_t commonAddress = 0;
    std::uint8_t kind = 2;
    std::uint8_t cardPosition = 0;
    bool operator==(const FileTransferKeyFields &) const = default;
};

struct FileTransferRecordFields
{
    struct Interval
    {
        std::uint32_t start = 0, end = 0;
        std::uint16_t commonAddress = 0;
        bool operator==(const Interval &) const = default;
    };
    // Centres A, B, C and the sub-RTU (kSubRtu), whose common address is the remote's own: the
    // key repeats it and the reading finds the remote's record by it.
    std::array<Interval, 4> intervals{};
    std::uint8_t kind = 2;
    std::uint8_t cardPosition = 0;
    bool operator==(const FileTransferRecordFields &) const = default;
};

class OlderFileTransferLayout
{
public:
    static constexpr std::size_t kKeySize = older::kTransferKeySize;
    static constexpr std::size_t kRecordSize = older::kTransferRecordSize;
    static constexpr std::size_t kSubRtu = 3;

    // The key that stands for a record.
    static FileTransferKeyFields KeyOf(const FileTransferRecordFields &record);
    // The keys of the records, then the records (their count goes in block 1).
    static void Write(platform::ByteWriter &out, std::span<const FileTransferRecordFields> records);
    // count keys or records, the count checked against what remains first; FormatError on bytes
    // that do not hold.
    static std::vector<FileTransferKeyFields> ReadKeys(platform::ByteReader &in, std::size_t count);
    static std::vector<FileTransferRecordFields> ReadRecords(platform::ByteReader &in,
                                                             std::size_t count);
};

} // namespace image
