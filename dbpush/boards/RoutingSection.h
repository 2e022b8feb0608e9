// The routing section of the IEC 101 and Frenn blobs from and into the plant rows; its records
// are IecRoutingRecordLayout's.
//
// Records come in four passes: the routes of ROUTING_Elkan_Frenn_ETH, then the own common
// address of every leased-line 101 remote that is no router, of every dial-up remote, and of
// every IEC 104 remote that is no router.
#pragma once

#include "image/IecRoutingRecordLayout.h"

#include <span>
#include <vector>

namespace dbpush {

struct BoardBuild;
struct BoardRestoreContext;

class RoutingSection
{
public:
    // The section, at most 0xFFFF records (past them a problem is reported).
    static std::vector<image::IecRoutingRecordFields> Records(BoardBuild &b);
    // Brings back the routes of router front-ends; the others return with their front-end.
    static void Restore(BoardRestoreContext &ctx,
                        std::span<const image::IecRoutingRecordFields> routes);
};

} // namespace dbpush
