// What the communications hub does whenever it closes: points acquired from remote devices
// follow their devices (new address, or deletion when the device is gone), the centres' common
// addresses reach IEC_ADDR_LIST, routes of vanished remotes go and the orphan clean-up runs.
// All of it is one transaction: a failure leaves the plant as it was, so closing again starts
// from the same state and never moves a point twice.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

namespace platform::db {
class Connection;
}

namespace plantforge {

// One remote device as the points refer to it.
struct RemoteDevice
{
    long long line = 0;
    // Stays when the device is renumbered: its row ID, or RTU_INDX for dial-up 101 remotes.
    long long identity = 0;
    long long address = 0; // what the points store in SLAVE_ADDR
    bool iec1107 = false;
};
using RemoteSnapshot = std::vector<RemoteDevice>;

// The remote devices of every master and Modbus line, in the order of their sources.
RemoteSnapshot SnapshotRemotes(platform::db::Connection &db);

// The centres with an IEC 101 slave line on a dial-up line: bit n for centre n.
std::uint16_t ComputeCentreMask(platform::db::Connection &db);

class HubClosePass
{
public:
    enum class Outcome {
        Done,
        DuplicatedCommonAddress, // the routing refused: nothing was written
    };

    // `keptBack`: BRIX_M_ME point ids the Modbus line form wrote while the hub was open.
    HubClosePass(platform::db::Connection &db, const RemoteSnapshot &opening,
                 const std::set<long long> &keptBack);

    // Runs the whole pass in one transaction; database errors roll it back and propagate.
    Outcome Run();
    // The centre mask the last successful run computed.
    std::uint16_t centreMask() const { return m_centreMask; }

    // The device-bound point tables, in the order they are remapped.
    static const std::vector<const char *> &PointTables();

private:
    struct Decision
    {
        bool remove = false;
        long long address = 0;
    };
    void RemapPoints(const char *table);
    Decision LookupSlaveRemap(long long line, long long address);
    void PropagateCommonAddresses();

    platform::db::Connection &m_db;
    const RemoteSnapshot &m_opening;
    const std::set<long long> &m_keptBack;
    RemoteSnapshot m_closing;
    std::set<long long> m_openingLines;
    // The last lookup: consecutive points of one device are answered without a walk.
    long long m_cacheLine = 0, m_cacheAddress = 0;
    Decision m_cacheDecision;
    bool m_cacheValid = false;
    std::uint16_t m_centreMask = 0;
};

} // namespace plantforge
