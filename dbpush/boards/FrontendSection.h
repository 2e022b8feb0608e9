// The front-end section of the IEC 101 and Frenn blobs: one 144-byte record per remote device
// of the card's master lines, in the order of the remote list.
//
// The record is IecRemoteRecordLayout; by the kind of the remote's line its part carries:
//
// IEC 104 part: 0 REM_IP_ADDR, 4 REM_IP_ADDR_REDUNDANT, 8 BE32 TMO_RECONN x 1000, 12 BE16
// COMM_ADDR, 14 BE16 COMM_ADDR_REDUNDANT (the redundant fields only when IsRedundant), 28-36
// BE16 start scan, stop scan, general interrogation, clock sync and test commands, 38/40 BE16
// scan-state and test single points, 42/43 their WTT, 45 CYCLE_TC_TEST, 47 SLAVE_INDX, 69 flags.
// IEC 101 part: 0 BE32 LINK_ADDR, 12 BE16 COMM_ADDR; dial-up: 16 BE32 call command, 20 BE32
// call-alarm point, 44 its WTT, 48 TELEPHON_NUMBER (21); leased: 28-45 as for IEC 104;
// 47 RTU_INDX, 69 flags.
// Flags: 0x01 EOI 1, 0x02 EOI 2, 0x04 SELECT_RESP 1, 0x08/0x10/0x18 EXECUTE_RESP 1/2/3,
// 0x20 TIME_SYNC_RESP 1, 0x40 CLOCK_SYNC false; dial-up remotes 0x80 for EOI.
#pragma once

#include "image/IecRemoteRecordLayout.h"

#include <cstdint>
#include <span>
#include <vector>

namespace dbpush {

struct BoardBuild;
struct BoardRestoreContext;

class FrontendSection
{
public:
    // The section: one record per remote of the card's master lines, numbered from 1.
    static std::vector<image::IecRemoteRecordFields> Records(BoardBuild &b);
    // Restores the records, each by the kind of its own line.
    static void Restore(BoardRestoreContext &ctx,
                        std::span<const image::IecRemoteRecordFields> records);
};

} // namespace dbpush
