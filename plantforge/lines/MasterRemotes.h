// The remote devices a serial master line form holds in memory between its load and its save.
#pragma once

#include <QString>

#include <array>

namespace plantforge {

// The command and status points of a 101 remote, in the order the remote's row lists them.
enum MasterPoint {
    kStartScan,
    kStopScan,
    kScanState,
    kGeneralInterrogation,
    kClockSyncCommand,
    kTestCommand,
    kTestState,
    kMasterPoints
};

// One slot of a 101 or 103 master line: the remote with RTU_INDX = slot + 1.
struct TRemote101Master
{
    bool inDatabase = false;
    QString linkAddr;
    QString linkAddrLoaded;
    QString commAddr; // empty: the slot was never used
    QString commAddrLoaded;
    int eoi = 0;
    int selectResp = 0;
    int executeResp = 0;
    int timeSyncResp = 0;
    bool proxy = false;
    bool deleted = false;
    bool subRtus = false;
    bool clockSync = true;
    bool fileTransfer = false;
    bool clockSyncAtAddr = false;
    QString comtradeDescr;
    int tmoFileTransfer = 5;
    std::array<int, kMasterPoints> points{}; // point indexes; 0 = none
    int cycleTest = 0;
    // A stored remote deleted and its slot taken again by Add: the save removes that row
    // (with its points) before the new remote goes in.
    bool replacesRow = false;
    std::array<int, kMasterPoints> replacedPoints{};

    bool live() const { return !commAddr.isEmpty() && !deleted; }
};

// One remote of a dial-up master line.
struct TFrontEndsParms
{
    int rtuIndex = 0;
    QString rtuName;
    QString telephone;
    QString telephoneLoaded;
    QString linkAddr; // empty for a stored 0
    QString commAddr;
    bool inDatabase = false;
    int tcCall = 0;
    int linkStatus = 0;
    bool eoi = false;
};

} // namespace plantforge
