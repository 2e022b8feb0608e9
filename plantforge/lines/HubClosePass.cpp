// The hub's close-time consistency pass.
#include "plantforge/lines/HubClosePass.h"

#include "plantforge/framework/OrphanCleanup.h"
#include "plantforge/lines/HubRouting.h"
#include "plantforge/lines/SerialPointTables.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

#include <QString>

#include <map>
#include <string>

namespace plantforge {

namespace {

constexpr const char *kDialUpSlaves =
    "SELECT PARMS_BIND_CENT.CENTR_BIND FROM PARMS_101, PARMS_BIND_CENT WHERE "
    "PARMS_101.ID_PROT = PARMS_BIND_CENT.ID_PROT AND "
    "LINE_TYPE = 1";

void appendRows(platform::db::Connection &db, const char *sql, bool iec1107,
                RemoteSnapshot &into)
{
    platform::db::Statement st = db.prepare(sql);
    while (st.step()) {
        RemoteDevice d{st.column(0).toInt(), st.column(1).toInt(), st.column(2).toInt(), iec1107};
        into.push_back(d);
    }
}

} // namespace

RemoteSnapshot SnapshotRemotes(platform::db::Connection &db)
{
    RemoteSnapshot s;
    appendRows(db, "SELECT LINE_ID, ID, LINK_ADDR FROM FRONTEND_101_MST", false, s);
    appendRows(db, "SELECT LINE_ID, RTU_INDX, LINK_ADDR FROM FRONTEND_101_PSTN", false, s);
    appendRows(db, "SELECT LINE_ID, ID, LINK_ADDR FROM FRONTEND_103_MST", false, s);
    appendRows(db, "SELECT LINE_ID, ID, SLAVE_INDX FROM FRONTEND_104_MST", false, s);
    // A Modbus TCP slave (one with a remote address) is known by its slave number.
    appendRows(db,
               "SELECT ID_PROT, ID, CASE WHEN COALESCE(REM_IP_ADDR, '') <> '' THEN NUM_SLV "
               "ELSE SLV_ADDR END FROM SLAVES_MODBUS WHERE SLV_ADDR_107 IS NULL",
               false, s);
    platform::db::Statement meters = db.prepare(
        "SELECT ID_PROT, ID, SLV_ADDR_107 FROM SLAVES_MODBUS WHERE SLV_ADDR_107 IS NOT NULL");
    while (meters.step()) {
        const QString text = QString::fromStdString(meters.column(2).toText()).trimmed();
        bool ok = false;
        const long long address = text.toLongLong(&ok);
        if (!ok)
            throw platform::Error("the IEC 1107 address '" + text.toStdString() +
                                  "' of Modbus slave " + std::to_string(meters.column(1).toInt()) +
                                  " is not a number");
        s.push_back({meters.column(0).toInt(), meters.column(1).toInt(), address, true});
    }
    return s;
}

std::uint16_t ComputeCentreMask(platform::db::Connection &db)
{
    std::uint16_t mask = 0;
    platform::db::Statement st = db.prepare(kDialUpSlaves);
    while (st.step()) {
        const long long centre = st.column(0).toInt();
        if (centre >= 0 && centre <= 2)
            mask |= std::uint16_t(1u << centre);
    }
    return mask;
}

HubClosePass::HubClosePass(platform::db::Connection &db, const RemoteSnapshot &opening,
                           const std::set<long long> &keptBack)
    : m_db(db), m_opening(opening), m_keptBack(keptBack)
{
    for (const RemoteDevice &d : m_opening)
        m_openingLines.insert(d.line);
}

const std::vector<const char *> &HubClosePass::PointTables()
{
    static const std::vector<const char *> kTables = [] {
        std::vector<const char *> tables;
        for (const SerialPointTable &t : SerialPointTables())
            if (t.hubRemaps)
                tables.push_back(t.table);
        return tables;
    }();
    return kTables;
}

HubClosePass::Outcome HubClosePass::Run()
{
    platform::db::Transaction transaction(m_db);
    const std::uint16_t mask = ComputeCentreMask(m_db);
    // Each attempt starts afresh: a failed one was rolled back with everything it looked up.
    m_closing = SnapshotRemotes(m_db);
    m_cacheValid = false;
    for (const char *table : PointTables())
        RemapPoints(table);
    PropagateCommonAddresses();
    HubRouting routing;
    routing.LoadRouting(m_db);
    if (routing.HasDuplicateCommonAddress())
        return Outcome::DuplicatedCommonAddress;
    routing.SaveRouting(m_db);
    CleanupOrphanRows(m_db);
    transaction.commit();
    m_centreMask = mask;
    return Outcome::Done;
}

void HubClosePass::RemapPoints(const char *table)
{
    const std::string name = table;
    const bool measurements = name == "BRIX_M_ME";
    struct Point
    {
        long long rowid, line, address, idPt;
    };
    std::vector<Point> points;
    {
        platform::db::Statement st =
            m_db.prepare("SELECT rowid, ID_LINEA, SLAVE_ADDR" +
                         std::string(measurements ? ", ID_PT" : ", 0") + " FROM " + name);
        while (st.step())
            points.push_back({st.column(0).toInt(), st.column(1).toInt(), st.column(2).toInt(),
                              st.column(3).toInt()});
    }
    platform::db::Statement move =
        m_db.prepare("UPDATE " + name + " SET SLAVE_ADDR = ? WHERE rowid = ?");
    platform::db::Statement remove = m_db.prepare("DELETE FROM " + name + " WHERE rowid = ?");
    for (const Point &p : points) {
        if (measurements && m_keptBack.contains(p.idPt))
            continue;
        const Decision d = LookupSlaveRemap(p.line, p.address);
        if (d.remove) {
            remove.bind(1, p.rowid);
            remove.step();
            remove.reset();
        } else if (d.address != p.address) {
            move.bindAll({d.address, p.rowid});
            move.step();
            move.reset();
        }
    }
}

HubClosePass::Decision HubClosePass::LookupSlaveRemap(long long line, long long address)
{
    if (m_cacheValid && m_cacheLine == line && m_cacheAddress == address)
        return m_cacheDecision;
    Decision d{false, address};
    // Lines without devices when the hub opened, and lines that are no device lines, keep
    // their points as they are.
    if (m_openingLines.contains(line)) {
        long long identity = 0; // matches no device: identities start at 1
        for (const RemoteDevice &r : m_opening)
            if (r.line == line && r.address == address) {
                identity = r.identity;
                break;
            }
        d.remove = true;
        for (const RemoteDevice &r : m_closing)
            if (identity != 0 && r.line == line && r.identity == identity) {
                d = {false, r.address};
                break;
            }
    }
    m_cacheLine = line;
    m_cacheAddress = address;
    m_cacheDecision = d;
    m_cacheValid = true;
    return d;
}

void HubClosePass::PropagateCommonAddresses()
{
    const platform::db::Value type =
        m_db.scalar("SELECT TIPO_IDENTIFICAZIONE FROM PARAMETRI_GENERALI");
    if (type.toInt() != 0)
        return;
    std::map<long long, long long> byCentre;
    // A 104 slave line wins over a 101 slave line bound to the same centre.
    for (const char *sql :
         {"SELECT PARMS_BIND_CENT.CENTR_BIND, PARMS_101.COM_ADDR_ASDU FROM PARMS_101, PARMS_BIND_CENT "
          "WHERE PARMS_101.ID_PROT = PARMS_BIND_CENT.ID_PROT",
          "SELECT PARMS_BIND_CENT.CENTR_BIND, PARMS_104.COMM_ADDR FROM PARMS_104, PARMS_BIND_CENT "
          "WHERE PARMS_104.ID_PROT = PARMS_BIND_CENT.ID_PROT"}) {
        platform::db::Statement st = m_db.prepare(sql);
        while (st.step())
            byCentre[st.column(0).toInt()] = st.column(1).toInt();
    }
    platform::db::Statement update =
        m_db.prepare("UPDATE IEC_ADDR_LIST SET COMM_ADDR = ? WHERE CENTRO = ?");
    for (const auto &[centre, address] : byCentre) {
        update.bindAll({address, centre});
        update.step();
        update.reset();
    }
}

} // namespace plantforge
