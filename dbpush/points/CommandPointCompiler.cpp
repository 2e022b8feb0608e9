#include "dbpush/points/CommandPointCompiler.h"

#include "dbpush/compiler/CompileMaps.h"
#include "dbpush/compiler/PlantProblems.h"
#include "dbpush/compiler/PointIndexRegistry.h"
#include "dbpush/compiler/PointTreatment.h"
#include "dbpush/points/CommandFrame.h"
#include "dbpush/points/EthernetCardLines.h"
#include "dbpush/points/MonitorCompileContext.h"
#include "dbpush/points/MonitorRestore.h"
#include "dbpush/points/PointKinds.h"
#include "dbpush/points/RestoreCards.h"
#include "dbpush/points/RestoreLog.h"
#include "dbpush/tables/PlantRow.h"
#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <set>

namespace dbpush {

const RestoreCards &CommandPointCompiler::cards()
{
    if (!m_cards)
        m_cards = std::make_shared<const RestoreCards>(m_db);
    return *m_cards;
}

CommandKind CommandKind::FromRow(std::uint8_t typeCode, std::string variantColumn)
{
    const PointKind &row = PointKindOf(typeCode);
    return {row.typeCode, row.typeCodeWtt, row.recordSize,          row.recordSizeWtt,
            row.table,    row.keyColumn,   std::move(variantColumn)};
}

bool CommandPointCompiler::Compile(CommandCompileContext &ctx, int /*cell*/, int variant)
{
    m_set.clear();
    m_variant = variant;
    ctx.compileWtt = variant != 0;
    std::set<std::uint32_t> seen;
    for (const CommandSource &source : LeaveEthernetCardLines(m_db, Sources(ctx))) {
        std::map<std::uint32_t, CommandEntry> local;
        platform::db::Recordset &rs = ctx.m.sourceRows(source.sql);
        for (; !rs.eof(); rs.moveNext()) {
            const PlantRow row(rs);
            if (source.takes && !source.takes(row))
                continue;
            CommandEntry entry;
            entry.pointId = row.integer(source.idColumn);
            entry.pointNumber = static_cast<std::uint32_t>(ctx.m.maps.pointNumberOf(entry.pointId));
            entry.wtt = !source.wttColumn.empty() && row.flag(source.wttColumn);
            entry.variant = m_kind.variantColumn.empty() ? (entry.wtt ? 1 : 0)
                                                         : row.integer(m_kind.variantColumn);
            SeeRow(ctx, entry, entry.pointNumber == 0 || seen.insert(entry.pointNumber).second);
            // The other variant's rows are the other run's: it encodes and reports them.
            if ((entry.variant != 0) != (variant != 0) ||
                (!m_kind.variantColumn.empty() && entry.variant != variant))
                continue;
            if (entry.pointNumber == 0) {
                if (!SourceWithoutAddressRows(source.sql))
                    ctx.m.problems.report(m_kind.table,
                                          source.idColumn + " = " + std::to_string(entry.pointId),
                                          "the point has no IEC_ADDR_LIST row and is left out");
                continue;
            }
            // A later row of the same point is still checked (its questions are asked).
            source.encode(row, entry);
            local.emplace(entry.pointNumber, std::move(entry));
        }
        m_set.merge(local);
        // The second run comes last; it lets go of the rows both runs read.
        if (variant != 0)
            ctx.m.releaseRowsOf(source.sql);
    }
    AddOwnRecords(ctx, m_set);
    return true;
}

PointTable CommandPointCompiler::WriteTable(PointIndexRegistry &registry) const
{
    PointTable table;
    table.typeCode = m_variant != 0 ? m_kind.typeCodeOther : m_kind.typeCode;
    table.recordSize = m_variant != 0 ? m_kind.recordSizeOther : m_kind.recordSize;
    table.count = static_cast<std::uint16_t>(m_set.size());
    registry.ReserveTypeSlots(table.typeCode, table.count);
    table.records.reserve(static_cast<std::size_t>(table.count) * table.recordSize);
    for (const auto &[number, entry] : m_set) {
        std::vector<std::uint8_t> record = entry.record;
        for (const auto &[offset, point] : entry.endingPoints)
            platform::patchU16be(record, offset, static_cast<std::uint16_t>(point));
        table.records.insert(table.records.end(), record.begin(), record.end());
        registry.AppendTypeIndex(table.typeCode, static_cast<std::int32_t>(number));
    }
    return table;
}

bool CommandPointCompiler::ReadTable(const PointTable &table, PointIndexRegistry &registry,
                                     RestoreLog &log)
{
    m_readBack.clear();
    const std::string name = m_kind.table + " table of type " + std::to_string(table.typeCode);
    if (table.typeCode != m_kind.typeCode && table.typeCode != m_kind.typeCodeOther) {
        log.warn(name + ": not a table of this kind");
        return false;
    }
    m_variant = table.typeCode == m_kind.typeCode ? 0 : 1;
    const std::uint16_t size = m_variant != 0 ? m_kind.recordSizeOther : m_kind.recordSize;
    return TakeTableRecords(table, size, name, registry, m_readBack, log);
}

bool CommandPointCompiler::RestoreToDb(const CommandRestoreLinks &links, RestoreLog &log)
{
    bool all = true;
    for (const auto &record : m_readBack)
        all = RestoreRecord(record, m_variant, links, log) && all;
    return all;
}

void CommandPointCompiler::RestoreTreatment(std::uint32_t pointNumber, std::uint32_t w0)
{
    std::array<platform::db::Value, 8> treats;
    for (std::size_t c = 0; c < 8; ++c)
        treats[c] = (w0 & CentreMasksOf(static_cast<int>(c)).e) != 0 ? 1 : 0;
    RestoreCentreColumn(m_db, "TREAT", treats, pointNumber);
    m_db.execute("UPDATE \"" + m_kind.table +
                     "\" SET TrattStampaLocale = ?, TrattLogLocale = ? WHERE \"" +
                     m_kind.keyColumn + "\" = ?",
                 {(w0 & 0x80) != 0, (w0 & 0x40) != 0, static_cast<long long>(pointNumber)});
}

int FindZoneSlot(const CommandRestoreLinks &links, std::uint32_t zoneField)
{
    if (zoneField == 0)
        return 0;
    for (std::size_t i = 0; i < links.zoneSinglePoints.size(); ++i)
        if (links.zoneSinglePoints[i] == zoneField)
            return static_cast<int>(i) + 1;
    return 0;
}

} // namespace dbpush
