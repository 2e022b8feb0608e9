// The plant's routes (ROUTING_Elkan_Frenn_ETH): each binds a common address to one router
// remote of an IEC 101 or 104 master line. Held in memory while the hub is open and written as
// a whole.
#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <set>
#include <utility>
#include <vector>

namespace platform::db {
class Connection;
}

namespace plantforge {

class HubRouting
{
public:
    struct Route
    {
        long long LINE_ID = 0;
        long long FRONTEND_ID = 0;
        long long COMM_ADDR = 0;
        long long id = 0; // 0: not yet stored
    };
    using Destination = std::pair<long long, long long>; // (LINE_ID, remote ID)

    // Rebuilds the router destinations and the routes; routes whose remote is no longer a
    // router destination are marked for deletion.
    void LoadRouting(platform::db::Connection &db);
    // True when a common address is routed twice (over all routes, whatever their remote).
    bool HasDuplicateCommonAddress() const;
    // Deletes the marked rows, updates stored routes and inserts new ones, in list order. The
    // caller checks duplicates first and owns the transaction.
    void SaveRouting(platform::db::Connection &db) const;

    std::vector<Route> &routes() { return m_routes; }
    const std::vector<Route> &routes() const { return m_routes; }
    const QStringList &destinationTexts() const { return m_texts; }
    const std::vector<Destination> &destinations() const { return m_destinations; }
    // Position in the destination list, -1 for none.
    int positionOf(const Destination &d) const;
    void markDeleted(long long id);

private:
    std::vector<Route> m_routes;
    std::vector<Destination> m_destinations;
    QStringList m_texts;
    std::set<long long> m_toDelete;
};

} // namespace plantforge
