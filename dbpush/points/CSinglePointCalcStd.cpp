#include "dbpush/points/CSinglePointCalcStd.h"

#include "dbpush/compiler/AutomationKeys.h"
#include "dbpush/compiler/CompileMaps.h"
#include "dbpush/compiler/PlantProblems.h"
#include "dbpush/points/CDAOQryRiepilogoCalcolati.h"
#include "dbpush/points/MonitorCompileContext.h"
#include "dbpush/points/RestoreLog.h"
#include "dbpush/tables/PlantRow.h"
#include "dbpush/tables/PointRowIds.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/db/Recordset.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

namespace dbpush {

namespace {

using platform::db::Value;

// Read once: the restore of the calculations adds no single point and no calculated point.
// Each calculated point's IndiceDigCalc by the ID of its single point.
std::map<long long, Value> CalculationIndexes(platform::db::Connection &db)
{
    std::map<long long, Value> indexes;
    platform::db::Statement s = db.prepare("SELECT IndiceSPI, IndiceDigCalc FROM DigitaleCalcolato "
                                           "WHERE IndiceSPI IS NOT NULL ORDER BY rowid");
    while (s.step())
        indexes.emplace(s.column(0).toInt(), s.column(1));
    return indexes;
}

} // namespace

int CSinglePointCalcStd::OperatorCode(int operatoreBool)
{
    static const int codes[] = {0, 2, 4, 1, 3, 5};
    return operatoreBool >= 0 && operatoreBool <= 5 ? codes[operatoreBool] : 0;
}

int CSinglePointCalcStd::OperatoreBoolOf(int code)
{
    static const int values[] = {0, 3, 1, 4, 2, 5};
    return code >= 0 && code <= 5 ? values[code] : 0;
}

bool CSinglePointCalcStd::Compile(MonitorCompileContext &ctx, int cell)
{
    m_table = PointTable{kTableCode, kRecordSize, 0, {}};
    const auto load = [&ctx] {
        std::vector<std::pair<std::pair<std::uint8_t, std::int32_t>,
                              CDAOQryRiepilogoCalcolati::CalculatedPoint>>
            points;
        platform::db::Recordset rs(ctx.db, "[QuerySPI_DigitaleCalcolato]");
        for (; !rs.eof(); rs.moveNext()) {
            const PlantRow row(rs);
            const std::int32_t id = row.integer("IndiceSPI");
            const std::uint8_t wtt = row.flag("WTT") ? 1 : 0;
            const std::int32_t number = ctx.maps.pointNumberOf(id);
            if (number == 0)
                continue; // left out of the single points with a message already
            ctx.automation.AddWithNextKey(id, ctx.problems, "DigitaleCalcolato");
            points.push_back({{wtt, number}, {wtt, static_cast<std::uint32_t>(id)}});
        }
        std::sort(points.begin(), points.end(),
                  [](const auto &a, const auto &b) { return a.first < b.first; });
        std::vector<CDAOQryRiepilogoCalcolati::CalculatedPoint> out;
        for (const auto &p : points)
            if (out.empty() || out.back().pointIndex != p.second.pointIndex ||
                out.back().timeTag != p.second.timeTag)
                out.push_back(p.second);
        return out;
    };
    CDAOQryRiepilogoCalcolati builder(m_db);
    // The records name the points by the numbers the single-point records carry, which is
    // what the restore finds them by.
    const auto numberOf = [&ctx](std::uint32_t id) {
        return static_cast<std::uint32_t>(ctx.maps.pointNumberOf(static_cast<std::int32_t>(id)));
    };
    if (!builder.BuildRecords(
            cell, load,
            [&ctx](std::uint32_t id) {
                return ctx.automation.KeyOf(static_cast<std::int32_t>(id));
            },
            numberOf))
        return false;
    for (const CDAOQryRiepilogoCalcolati::Refusal &r : builder.refusals())
        ctx.problems.report("DigitaleCalcolato", "IndiceSPI = " + std::to_string(r.pointIndex),
                            r.reason);
    platform::ByteWriter out;
    builder.Serialize(out);
    m_table.count = static_cast<std::uint16_t>(builder.GetRecordCount());
    m_table.records = out.take();
    return true;
}

bool CSinglePointCalcStd::ReadTable(const PointTable &table, RestoreLog &log)
{
    if (table.typeCode != kTableCode || table.recordSize != kRecordSize ||
        table.records.size() != std::size_t{table.count} * kRecordSize) {
        log.warn("calculated points table: " + std::to_string(table.count) + " records of " +
                 std::to_string(table.recordSize) + " bytes announced, " +
                 std::to_string(table.records.size()) + " bytes present");
        return false;
    }
    m_table = table;
    m_readBack.clear();
    for (std::size_t i = 0; i < table.count; ++i)
        m_readBack.push_back(CalculatedPointRecord::read(table.recordAt(i)));
    return true;
}

bool CSinglePointCalcStd::RestoreToDb(RestoreLog &log, const AutomationKeys *automation)
{
    const int before = log.skipped;
    PointRowIds pointIds(m_db, "SINGLEPOINTINFORMATION", "INDICESPI");
    const auto calculations = CalculationIndexes(m_db);
    const auto pointRowId = [&pointIds](std::uint32_t index, bool wtt) {
        const long long id = pointIds.idOf(index, wtt);
        return id == 0 ? Value() : Value(id);
    };
    for (const CalculatedPointRecord &r : m_readBack) {
        const std::uint32_t key = r.automationKey;
        const bool wtt = r.pointType == 7;
        const std::uint32_t index = r.pointIndex;
        const int count =
            std::min<int>(r.contributorCount, CalculatedPointRecord::kMaxContributors);
        Value point;
        if (automation && automation->IdOf(key) != 0)
            point = pointRowId(static_cast<std::uint32_t>(automation->IdOf(key)), wtt);
        if (point.isNull())
            point = pointRowId(index, wtt);
        Value calc;
        if (!point.isNull())
            if (const auto it = calculations.find(point.toInt()); it != calculations.end())
                calc = it->second;
        if (calc.isNull()) {
            log.skip("calculated point " + std::to_string(index) +
                     ": no calculated single point found; record skipped");
            continue;
        }
        m_db.execute("UPDATE DigitaleCalcolato SET OperatoreBool = ? WHERE IndiceDigCalc = ?",
                     {OperatoreBoolOf(r.operatorCode), calc});
        for (int j = 0; j < count; ++j) {
            const std::uint32_t contributor = r.contributors[j];
            const bool tagged = (r.timeTagMask[j / 8] >> (j % 8)) & 1;
            const Value id = pointRowId(contributor, tagged);
            if (id.isNull()) {
                log.skip("calculated point " + std::to_string(index) + ": contributor " +
                         std::to_string(contributor) + " not found; link skipped");
                continue;
            }
            m_db.execute(
                "INSERT INTO Contribuenti_DigitaleCalcolato (IndiceDigCalc, ID_SPI) VALUES (?, ?)",
                {calc, id});
        }
    }
    return log.skipped == before;
}

} // namespace dbpush
