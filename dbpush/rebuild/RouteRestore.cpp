// Per-centre procedure options, centre routing and originator addresses, the IEC 101 cause
// length and the static routes of the two Ethernet interfaces, from the general block.
#include "dbpush/rebuild/PlantTableRestore.h"

#include "dbpush/compiler/GeneralBlock.h"
#include "dbpush/rebuild/ImageReadBack.h"
#include "dbpush/rebuild/RestoreBytes.h"
#include "dbpush/rebuild/RestoreTransaction.h"

#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

namespace dbpush {
namespace {

using namespace restore_bytes;
using platform::db::Value;

constexpr std::size_t kCentreRecords = GeneralBlock::kCentreRecords;
constexpr std::size_t kCentreRecordSize = GeneralBlock::kCentreRecordSize;
constexpr std::size_t kReportDelay = GeneralBlock::kReportDelay;
constexpr std::size_t kCommandValidity = GeneralBlock::kCommandValidity;
constexpr std::size_t kRouting = GeneralBlock::kRoutingOrigin;
constexpr std::size_t kRoutingSize = GeneralBlock::kRoutingOriginSize;
constexpr std::size_t kCauseLength = GeneralBlock::kCauseLength;
constexpr std::size_t kProcedureSync = GeneralBlock::kProcedureSync + 1; // Centro 1
constexpr std::size_t kEthernet = GeneralBlock::kEthernet;
constexpr std::size_t kInterfaceSize = GeneralBlock::kEthernetSize;
constexpr std::size_t kGroupSize = GeneralBlock::kRouteGroupSize, kGroupHead = 8;
constexpr std::size_t kRouteSize = 14, kRoutes = 10;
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
    const auto b = m_image.general.bytes();
    std::vector<Procedure> rows;
    for (int i = 0; i < 8; ++i) {
        const std::size_t record = kCentreRecords + kCentreRecordSize * i;
        const std::uint8_t f = u8(b, record + GeneralBlock::kProcedureFlags, "procedure flags");
        Procedure p;
        // Both end-of-init bits are never written together; take them as the two bits read.
        p.eoi = f & 0x03;
        p.selectResp = (f & 0x04) ? 1 : 0;
        p.executeResp = (f & 0x18) >> 3;
        p.timeSyncResp = (f & 0x20) ? 1 : 0;
        // Centres 6 and 7 have no bit of their own: they repeat centre 5.
        p.cp56 = !m_image.general.flag(GeneralBlock::kNoCp56Bit + 1 + std::min(i, 5));
        p.scanTime = be32(b, record + GeneralBlock::kScanTime + 4 * i, "scan time");
        p.background = p.scanTime != 0;
        p.notTagEvent = (f & 0x80) != 0;
        p.validity = be32(b, kCommandValidity + 4 * i, "command validity");
        p.reportDelay = be32(b, kReportDelay + 4 * i, "report delay");
        const std::uint8_t sync = u8(b, kProcedureSync + i, "sync flags");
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
    const auto b = m_image.general.bytes();
    std::vector<std::pair<int, std::array<int, 10>>> routed;
    for (int i = 0; i < 8; ++i) {
        const std::size_t at = kRouting + kRoutingSize * i;
        if (u8(b, at, "routing flag") == 0)
            continue;
        std::array<int, 10> origins{};
        for (int j = 0; j < 10; ++j)
            origins[j] = u8(b, at + 1 + j, "originator address");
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
    const auto b = m_image.general.bytes();
    std::array<int, 8> lengths{};
    for (int i = 0; i < 8; ++i)
        lengths[i] = u8(b, kCauseLength + i, "cause length flag") ? 2 : 1;
    RunRestore(m_db, [&] {
        for (int i = 0; i < 8; ++i)
            m_db.execute("UPDATE PARMS_101 SET CAUSE_LEN = ? WHERE EXISTS (SELECT * FROM "
                         "PARMS_BIND_CENT WHERE PARMS_BIND_CENT.ID_PROT = PARMS_101.ID_PROT AND "
                         "CENTR_BIND = ?)",
                         {lengths[i], i});
    });
}

void PlantTableRestore::RestoreEthernetRoutes()
{
    const auto b = m_image.general.bytes();
    struct Route
    {
        int port, type;
        std::string dst;
        Value gtw, msk;
    };
    std::vector<Route> routes;
    const auto addressOrNull = [&](std::size_t off) {
        const std::uint32_t v = be32(b, off, "route address");
        return v == 0 || v == 0xFFFFFFFFu ? Value() : Value(dotted(b, off));
    };
    for (int e = 0; e < 2; ++e)
        for (int g = 0; g < 3; ++g) {
            const std::size_t group = kEthernet + kInterfaceSize * e + kGroupSize * g + kGroupHead;
            for (std::size_t k = 0; k < kRoutes; ++k) {
                const std::size_t at = group + kRouteSize * k;
                // The one little-endian field of the general block.
                const std::uint16_t kind = le16(b, at, "route kind");
                if (kind == 0)
                    continue;
                routes.push_back({kEthPort[e][g], kind == 1 ? 2 : 1, dotted(b, at + 2),
                                  addressOrNull(at + 6), addressOrNull(at + 10)});
            }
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
