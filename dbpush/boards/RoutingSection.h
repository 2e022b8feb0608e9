// The routing section of the IEC 101 and Frenn blobs from and into the plant rows; its records
// are IecRoutingRecordLayout's.
//
// Records come in four passes: the routes of ROUTING_Elkan_Frenn_ETH, then the own common
// address of every leased-line 101 remote that is no router, of every dial-up remote, and of
// every IEC 104 remote that is no router.
#pragma once

#include <cstdint>

namespace platform {
class ByteReader;
class ByteWriter;
} // namespace platform

namespace dbpush {

struct BoardBuild;
struct BoardRestoreContext;

class RoutingSection
{
public:
    static std::uint16_t Write(BoardBuild &b, platform::ByteWriter &out);
    // Brings back the routes of router front-ends; the others return with their front-end.
    static void Restore(BoardRestoreContext &ctx, platform::ByteReader &in, std::uint16_t count);
};

} // namespace dbpush
