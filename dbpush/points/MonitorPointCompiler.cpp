#include "dbpush/points/MonitorPointCompiler.h"

#include "dbpush/compiler/CompileMaps.h"
#include "dbpush/compiler/PlantProblems.h"
#include "dbpush/compiler/PointIndexRegistry.h"
#include "dbpush/points/EthernetCardLines.h"
#include "dbpush/points/MonitorCompileContext.h"
#include "dbpush/points/PointKinds.h"
#include "dbpush/points/RestoreCards.h"
#include "dbpush/points/RestoreLog.h"
#include "dbpush/tables/PlantRow.h"
#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <string>

namespace dbpush {

const RestoreCards &MonitorPointCompiler::cards()
{
    if (!m_cards)
        m_cards = std::make_shared<const RestoreCards>(m_db);
    return *m_cards;
}

MonitorPointCompiler::MonitorPointCompiler(platform::db::Connection &db, std::uint8_t typeCode,
                                           std::uint16_t recordSize, std::uint16_t recordSizeWtt)
    : m_db(db), m_kind(PointKindOf(typeCode))
{
    const std::uint16_t wttSize = recordSizeWtt ? recordSizeWtt : recordSize;
    if (m_kind.typeCode != typeCode || m_kind.recordSize != recordSize ||
        (m_kind.hasWtt() && m_kind.recordSizeWtt != wttSize))
        throw platform::Error(std::string(m_kind.table) + ": the point-kind row of type code " +
                              std::to_string(typeCode) + " does not fit its records of " +
                              std::to_string(recordSize) + " and " + std::to_string(wttSize) +
                              " bytes");
}

bool MonitorPointCompiler::Compile(MonitorCompileContext &ctx, int /*cell*/, bool wtt)
{
    m_set.clear();
    m_wtt = wtt ? 1 : 0;
    for (const PointSource &source : LeaveEthernetCardLines(m_db, Sources(ctx))) {
        PointRecordSet local;
        platform::db::Recordset &rs = ctx.sourceRows(source.sql);
        for (; !rs.eof(); rs.moveNext()) {
            const PlantRow row(rs);
            if (source.takes && !source.takes(row))
                continue;
            KeyedPointRecord entry;
            entry.pointId = row.integer(source.idColumn);
            entry.pointNumber = static_cast<std::uint32_t>(ctx.maps.pointNumberOf(entry.pointId));
            entry.wtt = !source.wttColumn.empty() && row.flag(source.wttColumn) ? 1 : 0;
            if (source.sets && entry.pointNumber != 0)
                if (std::set<std::uint32_t> *ending = EndingSet(ctx, entry.wtt != 0))
                    ending->insert(entry.pointNumber);
            // The other time-tag value is the other run's: it reads and reports it.
            if (entry.wtt != m_wtt)
                continue;
            if (entry.pointNumber == 0) {
                if (!SourceWithoutAddressRows(source.sql))
                    ctx.problems.report(m_kind.table,
                                        source.idColumn + " = " + std::to_string(entry.pointId),
                                        "the point has no IEC_ADDR_LIST row and is left out");
                continue;
            }
            source.encode(row, entry);
            local.insert(std::move(entry));
        }
        m_set.merge(std::move(local));
        // The time-tagged run comes second; a kind without one reads its rows once anyway.
        if (wtt || !m_kind.hasWtt())
            ctx.releaseRowsOf(source.sql);
    }
    m_set.filterByTimeTag(m_wtt);
    return true;
}

PointTable MonitorPointCompiler::WriteTable(PointIndexRegistry &registry) const
{
    PointTable table;
    table.typeCode = m_kind.codeOf(m_wtt != 0);
    table.recordSize = m_kind.sizeOf(m_wtt != 0);
    table.count = static_cast<std::uint16_t>(m_set.size());
    registry.ReserveTypeSlots(table.typeCode, table.count);
    platform::ByteWriter out;
    out.reserve(static_cast<std::size_t>(table.count) * table.recordSize);
    for (const auto &[key, entry] : m_set) {
        out.bytes(entry.record);
        registry.AppendTypeIndex(table.typeCode, static_cast<std::int32_t>(entry.pointNumber));
    }
    table.records = out.take();
    return table;
}

bool MonitorPointCompiler::ReadTable(const PointTable &table, PointIndexRegistry &registry,
                                     RestoreLog &log)
{
    m_readBack.clear();
    const std::string name =
        std::string(m_kind.table) + " table of type " + std::to_string(table.typeCode);
    if (!m_kind.holds(table.typeCode)) {
        log.warn(name + ": not a table of this kind");
        return false;
    }
    const std::uint16_t size = m_kind.sizeOf(table.typeCode != m_kind.typeCode);
    return TakeTableRecords(table, size, name, registry, m_readBack, log);
}

bool MonitorPointCompiler::RestoreToDb(bool wtt, RestoreLog &log)
{
    bool all = true;
    for (std::size_t i = 0; i < m_readBack.size(); ++i) {
        // A record the plant refuses leaves no rows; one restored with a skipped link stays.
        platform::db::Transaction record(m_db);
        try {
            all = RestoreRecord(m_readBack[i], wtt, log) && all;
            record.commit();
        } catch (const platform::DbError &e) {
            log.skip(std::string(m_kind.table) + " record " + std::to_string(i) +
                     " was not restored: " + e.message());
            all = false;
        }
    }
    return all;
}

} // namespace dbpush
