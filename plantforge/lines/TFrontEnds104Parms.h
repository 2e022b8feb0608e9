// One remote station of an IEC 104 master line as the line's dialog holds it while open: the
// FRONTEND_104_MST row of one slave index and the ids of its special points.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace plantforge {

struct TFrontEnds104Parms
{
    // The seven special points, in the order the dialog walks them.
    enum Point { StartScan, StopScan, ScanState, GenInt, ClockSyncCmd, TestCmd, TestState };
    static constexpr int kPoints = 7;

    bool inDatabase = false; // read from FRONTEND_104_MST: written back by UPDATE
    QString address;         // empty: free slot; "0": added, address not yet entered
    int commonAddress = 0;
    std::optional<int> commonAddressAsRead;
    int eoi = 0;
    int selectResp = 0;
    int executeResp = 0;
    int timeResp = 0;
    bool redundant = false;
    QString redundantAddress;
    int redundantCommonAddress = 0;
    bool deleted = false;
    int reconnectionTime = 15;
    bool proxy = false;
    bool hasSubRtus = false;
    bool clockSync = true;
    std::array<int, kPoints> points{}; // point index, 0 = none
    std::uint8_t testCycle = 0;

    // A slot whose stored remote was deleted and then taken by a new one: the stored row and
    // its points still go at the save, before the new remote is inserted.
    bool oldRowQueued = false;
    std::array<int, kPoints> oldPoints{};

    bool holdsRemote() const { return !address.isEmpty() && !deleted; }
};

} // namespace plantforge
