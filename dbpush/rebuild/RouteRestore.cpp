// Per-centre procedure options, centre routing and originator addresses, the IEC 101 cause
// length and the static routes of the two Ethernet interfaces, from the general block.
#include "dbpush/rebuild/PlantTableRestore.h"

#include "dbpush/compiler/GeneralBlock.h"
#include "dbpush/rebuild/ImageReadBack.h"
#include "dbpush/rebuild/RestoreTransaction.h"

#include "platform/bytes/ByteOrder.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

namespace dbpush {
namespace {

using platform::db::Value;

constexpr int kEthPort[2][3] = {{4, 0, 1}, {5, 2, 3}};

struct Procedure
{
    int eoi, selectResp, executeResp, timeSyncResp;
    bool cp56, background;
    std::int64_t scanTime;
    bool notTagEvent;
    std::int64_t validity, reportDelay;
    bool allowSync, allowReset;
};

} // namespace

void PlantTableRestore::RestoreProcedureOptions()
{
    const GeneralBlockFields g = m_image.general.fields();
    std::vector<Procedure> rows;
    for (std::size_t i = 0; i < 8; ++i) {
        const std::uint8_t f = g.centres[i].procedureFlags;
        Procedure p;
        // Both end-of-init bits are never written together; take them as the two bits read.
        p.eoi = f & 0x03;
        p.selectResp = (f & 0x04) ? 1 : 0;
        p.executeResp = (f & 0x18) >> 3;
        p.timeSyncResp = (f & 0x20) ? 1 : 0;
        // Centres 6 and 7 have no bit of their own: they repeat centre 5.
        p.cp56 = !g.flag(GeneralBlock::kNoCp56Bit + 1 + static_cast<unsigned>(std::min<std::size_t>(i, 5)));
        p.scanTime = g.centres[i].scanTime;
        p.background = p.scanTime != 0;
        p.notTagEvent = (f & 0x80) != 0;
        p.validity = g.commandValidity[i];
        p.reportDelay = g.reportDelay[i];
        const std::uint8_t sync = g.procedureSync[i];
        p.allowSync = (sync & 1) != 0;
        p.allowReset = (sync & 2) != 0;
        rows.push_back(p);
    }
    RunRestore(m_db, [&] {
        platform::db::Statement update = m_db.prepare(
            "UPDATE CONF_PROC SET EOI = ?, SELECT_RESP = ?, EXECUTE_RESP = ?, TIME_SYNC_RESP = ?, "
            "TIME_STAMP_CP56 = ?, BCKGRND_SCAN = ?, SCAN_TIME = ?, NOT_TAG_EVENT = ?, "
            "TimeTaggedCommValidity = ?, BufferReportDelay = ?, ALLOW_SYNC = ?, ALLOW_RESET = ? "
            "WHERE Centro = ?");
        for (int i = 0; i < 8; ++i) {
            const Procedure &p = rows[i];
            update.bindAll({p.eoi, p.selectResp, p.executeResp, p.timeSyncResp, p.cp56,
                            p.background, p.scanTime, p.notTagEvent, p.validity, p.reportDelay,
                            p.allowSync, p.allowReset, i + 1});
            update.step();
            update.reset();
        }
    });
}

void PlantTableRestore::RestoreCentreRouting()
{
    const GeneralBlockFields g = m_image.general.fields();
    std::vector<std::pair<int, std::array<int, 10>>> routed;
    for (int i = 0; i < 8; ++i) {
        const GeneralBlockFields::RoutingOrigin &origin = g.routingOrigins[i];
        if (origin.used == 0)
            continue;
        std::array<int, 10> origins{};
        for (int j = 0; j < 10; ++j)
            origins[j] = origin.addresses[j];
        routed.emplace_back(i, origins);
    }
    RunRestore(m_db, [&] {
        for (const auto &[i, origins] : routed) {
            m_db.execute("UPDATE PARMS_BIND_CENT SET ROUTING_USED = TRUE WHERE CENTR_BIND = ?", {i});
            // The plant numbers the originator columns from 1.
            for (int j = 0; j < 10; ++j)
                m_db.execute("UPDATE PARMS_BIND_CENT SET ORIG_ADDR_" + std::to_string(j + 1) +
                                 " = ? WHERE CENTR_BIND = ?",
                             {origins[j], i});
        }
    });
}

void PlantTableRestore::RestoreCauseLength()
{
    const GeneralBlockFields g = m_image.general.fields();
    std::array<int, 8> lengths{};
    for (int i = 0; i < 8; ++i)
        lengths[i] = g.causeLength[i] ? 2 : 1;
    RunRestore(m_db, [&] {
        for (int i = 0; i < 8; ++i) {
            m_db.execute("UPDATE PARMS_101 SET CAUSE_LEN = ? WHERE EXISTS (SELECT * FROM "
                         "PARMS_BIND_CENT WHERE PARMS_BIND_CENT.ID_PROT = PARMS_101.ID_PROT AND "
                         "CENTR_BIND = ?)",
                         {lengths[i], i});
            // The compile writes the same byte from the centre's IEC 104 line.
            m_db.execute("UPDATE PARMS_104 SET ORIG_ADD_USED = ? WHERE EXISTS (SELECT * FROM "
                         "PARMS_BIND_CENT WHERE PARMS_BIND_CENT.ID_PROT = PARMS_104.ID_PROT AND "
                         "CENTR_BIND = ?)",
                         {g.causeLength[i] != 0, i});
        }
    });
}

void PlantTableRestore::RestoreEthernetRoutes()
{
    const GeneralBlockFields g = m_image.general.fields();
    struct Route
    {
        int port, type;
        std::string dst;
        Value gtw, msk;
    };
    std::vector<Route> routes;
    const auto addressOrNull = [](const Ipv4 &a) {
        const std::uint32_t v = platform::u32FromBeBytes(a);
        return v == 0 || v == 0xFFFFFFFFu ? Value() : Value(dottedIpv4(a));
    };
    for (std::size_t e = 0; e < 2; ++e)
        for (std::size_t i = 0; i < 3; ++i)
            for (const GeneralBlockFields::EthRoute &r : g.ethernet[e][i].routes) {
                // The rebuild takes the kind as the one little-endian field of the block:
                // only 1 read that way gives TYPE 2.
                const std::uint16_t kind = platform::swapBytes(r.kind);
                if (kind == 0)
                    continue;
                routes.push_back({kEthPort[e][i], kind == 1 ? 2 : 1, dottedIpv4(r.destination),
                                  addressOrNull(r.gateway), addressOrNull(r.mask)});
            }
    RunRestore(m_db, [&] {
        platform::db::Statement insert = m_db.prepare(
            "INSERT INTO ETH_ROUTE (ETH_PORT, TYPE, DST, GTW, MSK) VALUES (?, ?, ?, ?, ?)");
        for (const Route &r : routes) {
            insert.bindAll({r.port, r.type, r.dst, r.gtw, r.msk});
            insert.step();
            insert.reset();
        }
    });
}

} // namespace dbpush
