#include "dbpush/points/CSingleCommandFollowUp.h"

#include "dbpush/compiler/AutomationKeys.h"
#include "dbpush/compiler/CompileMaps.h"
#include "dbpush/points/RestoreLog.h"
#include "dbpush/tables/PlantRow.h"
#include "dbpush/tables/PointRowIds.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <cmath>

namespace dbpush {
namespace {

using platform::db::Value;

// Hundredths of a single-precision time, rounded: 0.29 s is 29, not 28.
std::uint16_t hundredths(float seconds)
{
    const long v = std::lround(static_cast<double>(seconds) * 100.0);
    return static_cast<std::uint16_t>(v < 0 ? 0 : v > 0xFFFF ? 0xFFFF : v);
}

} // namespace

bool CSingleCommandFollowUp::Compile(const AutomationKeys &keys, const CompileMaps &maps, int cell,
                                     int flag)
{
    m_records.clear();
    if (cell == -1)
        return false;
    std::string sql = "SELECT * FROM [QuerySC_TCAttivazioneSequenza]";
    std::vector<Value> params;
    if (flag == 0) {
        sql += " WHERE IndiceCella = ?";
        params.emplace_back(cell);
    }
    platform::db::Recordset rs(m_db, sql, params);
    for (; !rs.eof(); rs.moveNext()) {
        const PlantRow row(rs);
        FollowUpRecord r;
        const std::int32_t indiceSc = row.integer("IndiceSC");
        r.key = keys.KeyOf(indiceSc);
        r.cell = static_cast<std::uint8_t>(row.integer("IndiceCella"));
        r.indiceSc = static_cast<std::uint32_t>(maps.pointNumberOf(indiceSc));
        r.followUpTime = hundredths(row.real("FollowUpTime"));
        r.feedbackTimeout = hundredths(row.real("TimeoutAttesaFBeek"));
        r.iecSc = row.integer("IEC_SC");
        switch (row.integer("TipoFeedback")) {
        case 0:
            r.feedbackKind = row.flag("SPI_WTT") ? 7 : 1;
            r.feedbackPoint = maps.pointNumberOf(row.integer("IndiceSPI"));
            break;
        case 1:
            r.feedbackKind = row.flag("DPI_WTT") ? 8 : 2;
            r.feedbackPoint = maps.pointNumberOf(row.integer("IndiceDPI"));
            break;
        default:
            break;
        }
        m_records.push_back(r);
    }
    return true;
}

PointTable CSingleCommandFollowUp::WriteTable() const
{
    PointTable table;
    table.typeCode = kCode;
    table.recordSize = FollowUpRecord::kSize;
    table.count = static_cast<std::uint16_t>(m_records.size());
    for (const FollowUpRecord &r : m_records) {
        const std::vector<std::uint8_t> bytes = r.bytes();
        table.records.insert(table.records.end(), bytes.begin(), bytes.end());
    }
    return table;
}

bool CSingleCommandFollowUp::ReadTable(const PointTable &table, RestoreLog &log)
{
    m_records.clear();
    if (table.typeCode != kCode || table.recordSize != FollowUpRecord::kSize ||
        table.records.size() != std::size_t{table.count} * FollowUpRecord::kSize) {
        log.warn("follow-up table: code " + std::to_string(table.typeCode) + ", record size " +
                 std::to_string(table.recordSize) + ", " + std::to_string(table.records.size()) +
                 " bytes for " + std::to_string(table.count) + " records");
        return false;
    }
    for (std::size_t i = 0; i < table.count; ++i)
        m_records.push_back(FollowUpRecord::read(table.recordAt(i)));
    return true;
}

bool CSingleCommandFollowUp::RestoreToDb(const AutomationKeys &keys, RestoreLog &log)
{
    // The commands and points are all back: each table is read once, at its first look-up.
    PointRowIds commands(m_db, "SINGLECOMMAND", "IndiceSC");
    PointRowIds singlePoints(m_db, "SINGLEPOINTINFORMATION", "INDICESPI");
    PointRowIds doublePoints(m_db, "DOUBLEPOINTINFORMATION", "INDICEDPI");
    for (const FollowUpRecord &r : m_records) {
        const std::int32_t indiceSc = keys.IdOf(r.key);
        const long long command = commands.idOf(indiceSc);
        if (command == 0)
            log.warn("follow-up of key " + std::to_string(r.key) + ": no single command " +
                     std::to_string(indiceSc));
        int tipoFeedback = 0;
        long long feedback = 0;
        // The record names its command and its feedback point by their running numbers, which
        // the rebuilt plant keys its points by. A record that names them by the compiled
        // plant's own keys (an image of an older compile) shows it in its command, whose key
        // then differs from the number: a lookup by the feedback's key could pick another
        // point, so the link is left out.
        const bool keysAreNumbers =
            (static_cast<std::uint32_t>(indiceSc) & 0xFFFF) == (r.indiceSc & 0xFFFF);
        if (r.commandTable == 13 && r.feedbackKind != 0) {
            const bool single = r.feedbackKind == 1 || r.feedbackKind == 7;
            const bool wtt = r.feedbackKind == 7 || r.feedbackKind == 8;
            if ((single || r.feedbackKind == 2 || r.feedbackKind == 8) && !keysAreNumbers) {
                tipoFeedback = single ? 0 : 1;
                log.warn("follow-up of key " + std::to_string(r.key) + ": its feedback " +
                         (single ? "single" : "double") + " point is named by its key " +
                         std::to_string(r.feedbackPoint) + " in the compiled plant (command " +
                         std::to_string(r.indiceSc) + " is point " + std::to_string(indiceSc) +
                         " here); the feedback link is left 0");
            } else if (single || r.feedbackKind == 2 || r.feedbackKind == 8) {
                tipoFeedback = single ? 0 : 1;
                // By its time-tag truth: a true WTT is stored as -1.
                feedback = (single ? singlePoints : doublePoints).idOf(r.feedbackPoint, wtt);
                if (feedback == 0)
                    log.warn("follow-up of key " + std::to_string(r.key) + ": no feedback point " +
                             std::to_string(r.feedbackPoint));
            }
        }
        m_db.execute(std::string("INSERT INTO TelecomandoAttivazioneSeq (IndiceSC, IndiceSeq, "
                                 "IndiceCella, IEC_SC, FollowUpTime, TipoFeedback, ") +
                         (tipoFeedback == 0 ? "ID_SPI" : "ID_DPI") +
                         ", TimeoutAttesaFBeek) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                     {command, static_cast<long long>(r.key),
                      static_cast<int>(r.cell), r.iecSc, r.followUpTime / 100.0, tipoFeedback,
                      feedback, r.feedbackTimeout / 100.0});
    }
    return true;
}

} // namespace dbpush
