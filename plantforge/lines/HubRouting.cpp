// Routes of router remotes.
#include "plantforge/lines/HubRouting.h"

#include "platform/db/Connection.h"

#include <algorithm>

namespace plantforge {

namespace {

// Router remotes of 101 master lines on serial ports, then on Ethernet ports, then of 104
// master lines, each in the order the database returns them.
constexpr const char *kSerialRouters =
    "SELECT F.LINE_ID, F.ID, E.INDICESUBTELAIO, E.POSTOCARTA, B.LINE_Elkan, F.LINK_ADDR "
    "FROM FRONTEND_101_MST F JOIN PARMS_BIND_Elkan B ON F.LINE_ID = B.ID_PROT "
    "JOIN EQUIPAGGIAMENTO E ON B.ID_SK = E.ID_SCHEDA WHERE F.ROUTER = True";
constexpr const char *kEthernetRouters =
    "SELECT F.LINE_ID, F.ID, E.INDICESUBTELAIO, E.POSTOCARTA, B.LINE_Frenn, F.LINK_ADDR "
    "FROM FRONTEND_101_MST F JOIN PARMS_BIND_Frenn_ETH B ON F.LINE_ID = B.ID_PROT "
    "JOIN EQUIPAGGIAMENTO E ON B.ID_SK = E.ID_SCHEDA WHERE F.ROUTER = True";
constexpr const char *k104Routers =
    "SELECT F.LINE_ID, F.ID, E.INDICESUBTELAIO, E.POSTOCARTA, F.REM_IP_ADDR "
    "FROM FRONTEND_104_MST F JOIN PARMS_BIND_Frenn_ETH B ON F.LINE_ID = B.ID_PROT "
    "JOIN EQUIPAGGIAMENTO E ON B.ID_SK = E.ID_SCHEDA WHERE F.ROUTER = True";

} // namespace

void HubRouting::LoadRouting(platform::db::Connection &db)
{
    m_routes.clear();
    m_destinations.clear();
    m_texts.clear();
    m_toDelete.clear();
    for (const char *sql : {kSerialRouters, kEthernetRouters}) {
        platform::db::Statement st = db.prepare(sql);
        while (st.step()) {
            m_destinations.push_back({st.column(0).toInt(), st.column(1).toInt()});
            m_texts << QStringLiteral("Subtel:%1 - Slot:%2 - Line:%3 - Link Addr:%4")
                           .arg(st.column(2).toInt())
                           .arg(st.column(3).toInt() + 1)
                           .arg(st.column(4).toInt() + 1)
                           .arg(st.column(5).toInt());
        }
    }
    platform::db::Statement st = db.prepare(k104Routers);
    while (st.step()) {
        m_destinations.push_back({st.column(0).toInt(), st.column(1).toInt()});
        m_texts << QStringLiteral("Subtel:%1 - Slot:%2 - IP Addr:%3")
                       .arg(st.column(2).toInt())
                       .arg(st.column(3).toInt() + 1)
                       .arg(QString::fromStdString(st.column(4).toText()));
    }
    platform::db::Statement rows =
        db.prepare("SELECT ID, LINE_ID, FRONTEND_ID, COMM_ADDR FROM ROUTING_Elkan_Frenn_ETH");
    while (rows.step()) {
        const Route r{rows.column(1).toInt(), rows.column(2).toInt(), rows.column(3).toInt(),
                      rows.column(0).toInt()};
        if (positionOf({r.LINE_ID, r.FRONTEND_ID}) >= 0)
            m_routes.push_back(r);
        else
            m_toDelete.insert(r.id); // its remote, line or binding is gone
    }
}

int HubRouting::positionOf(const Destination &d) const
{
    if (d == Destination{0, 0})
        return -1;
    const auto it = std::find(m_destinations.begin(), m_destinations.end(), d);
    return it == m_destinations.end() ? -1 : int(it - m_destinations.begin());
}

void HubRouting::markDeleted(long long id)
{
    if (id != 0)
        m_toDelete.insert(id);
}

bool HubRouting::HasDuplicateCommonAddress() const
{
    std::set<long long> seen;
    for (const Route &r : m_routes)
        if (!seen.insert(r.COMM_ADDR).second)
            return true;
    return false;
}

void HubRouting::SaveRouting(platform::db::Connection &db) const
{
    for (long long id : m_toDelete)
        db.execute("DELETE FROM ROUTING_Elkan_Frenn_ETH WHERE ID = ?", {id});
    platform::db::Statement update =
        db.prepare("UPDATE ROUTING_Elkan_Frenn_ETH SET LINE_ID = ?, FRONTEND_ID = ?, "
                   "COMM_ADDR = ? WHERE ID = ?");
    for (const Route &r : m_routes) {
        if (r.id == 0)
            continue;
        update.bindAll({r.LINE_ID, r.FRONTEND_ID, r.COMM_ADDR, r.id});
        update.step();
        update.reset();
    }
    platform::db::Statement insert = db.prepare(
        "INSERT INTO ROUTING_Elkan_Frenn_ETH (LINE_ID, FRONTEND_ID, COMM_ADDR) VALUES (?, ?, ?)");
    for (const Route &r : m_routes) {
        if (r.id != 0)
            continue;
        insert.bindAll({r.LINE_ID, r.FRONTEND_ID, r.COMM_ADDR});
        insert.step();
        insert.reset();
    }
}

} // namespace plantforge
