// The routing section of the IEC 101 and Frenn blobs: 4-byte records, no head of their own, their
// count in the board block. dbpush's board compile and treebridge's IEC 101/104 card fill the
// records and write them.
//
// OFFSET SIZE  FIELD
//    0     2   BE16 front-end index: position of the remote's record in the front-end section
//    2     2   BE16 common address
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace platform {
class ByteReader;
class ByteWriter;
} // namespace platform

namespace image {

struct IecRoutingRecordFields
{
    std::uint16_t frontend = 0, commAddr = 0;
    bool operator==(const IecRoutingRecordFields &) const = default;
};

class IecRoutingRecordLayout
{
public:
    static constexpr std::size_t kSize = 4;

    static void Write(platform::ByteWriter &out, std::span<const IecRoutingRecordFields> records);
    // count records; a count the bytes left cannot hold throws FormatError before any is read.
    static std::vector<IecRoutingRecordFields> Read(platform::ByteReader &in, std::uint16_t count);
};

} // namespace image
