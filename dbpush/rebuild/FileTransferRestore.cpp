// File-transfer parameters: the general row with the fault-recorder range, one row per centre,
// and the fault types of the diagnostic points that announce a ready file.
#include "dbpush/rebuild/PlantTableRestore.h"

#include "dbpush/compiler/GeneralBlock.h"
#include "dbpush/rebuild/ImageReadBack.h"
#include "dbpush/rebuild/RestoreSql.h"
#include "dbpush/rebuild/RestoreTransaction.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"

namespace dbpush {
namespace {

using platform::db::Value;


// Sets the columns of the table's one row, adding it when the table has none.
void setOneRow(platform::db::Connection &db, const std::string &table, const RestoreRow &row)
{
    if (db.scalar("SELECT COUNT(*) FROM " + table).toInt() == 0) {
        platform::db::insertRow(db, table, row);
        return;
    }
    std::string sql = "UPDATE " + table + " SET ";
    std::vector<Value> values;
    for (const auto &[column, value] : row) {
        sql += (values.empty() ? "" : ", ") + column + " = ?";
        values.push_back(value);
    }
    // Only the first row, should an older plant hold more.
    db.execute(sql + " WHERE rowid = (SELECT MIN(rowid) FROM " + table + ")", values);
}

RestoreRow centreRow(const GeneralBlockFields::FileTransfer &t)
{
    const auto i64 = [](std::uint32_t v) { return Value(std::int64_t(v)); };
    return {{"IecStartTrasparent", i64(t.startTransparent)},
            {"IecEndTrasparent", i64(t.endTransparent)},
            {"CATrasparent", int(t.caTransparent)},
            {"RARTrasparent", (t.rarTransparent & 1) != 0},
            {"IecStartRCE", i64(t.startRce)},
            {"IecEndRCE", i64(t.endRce)},
            {"CA_RCE", int(t.caRce)},
            {"RARRCE", (t.rarRce & 1) != 0},
            {"MaxEvents", i64(t.maxEvents)},
            {"TmoPostTrigger", i64(t.postTrigger)},
            {"TmoMaxReg", i64(t.maxRecording)},
            {"IecStartRCEElkan", i64(t.startRceElkan)},
            {"IecEndRCEElkan", i64(t.endRceElkan)},
            {"CA_RCE_Elkan", int(t.caRceElkan)},
            {"RARRCEElkan", (t.rarRceElkan & 1) != 0}};
}

} // namespace

const std::array<int, 8> PlantTableRestore::kFileReadyCodes = {501, 503, 505, 530,
                                                               532, 534, 536, 538};
const std::array<int, 8> PlantTableRestore::kComtradeCodes = {502, 504, 506, 531,
                                                              533, 535, 537, 539};

void PlantTableRestore::RestoreFileTransfer()
{
    const GeneralBlockFields g = m_image.general.fields();
    const RestoreRow general = {{"Interframe", std::int64_t(g.interframe)},
                                {"LenOfSection", std::int64_t(g.sectionLength)},
                                {"LenOfSegment", std::int64_t(g.segmentLength)},
                                {"OverwriteEnable", (g.overwrite & 1) != 0}};
    std::vector<RestoreRow> centres;
    for (const GeneralBlockFields::FileTransfer &t : g.fileTransfer)
        centres.push_back(centreRow(t));
    const std::array<std::uint16_t, 8> &fileReady = g.fileReadyPoints, &comtrade = g.comtradePoints;
    const RestoreRow range = {{"FAULT_REC_INDEX_START", std::int64_t(g.faultRecorderStart)},
                              {"FAULT_REC_INDEX_END", std::int64_t(g.faultRecorderEnd)}};
    std::map<std::uint32_t, int> codes;
    const auto mark = [&](const std::array<std::uint16_t, 8> &points,
                          const std::array<int, 8> &code) {
        for (int i = 0; i < 8; ++i)
            if (points[i] != 0)
                codes[points[i]] = code[i];
    };
    mark(fileReady, kFileReadyCodes);
    mark(comtrade, kComtradeCodes);
    for (int i = 0; i < 8; ++i) {
        const std::array<std::uint32_t, 3> &group = g.diagnosticGroups[i];
        codes[group[0]] = 507 + 3 * i;
        codes[group[2]] = 508 + 3 * i;
        codes[group[1]] = 509 + 3 * i;
    }

    RunRestore(m_db, [&] {
        setOneRow(m_db, "FileTransfer_GENPARMS", general);
        for (int i = 0; i < 8; ++i) {
            RestoreRow row = centres[i];
            if (m_db.scalar("SELECT COUNT(*) FROM FileTransfer_PARMS WHERE CENTER = ?", {i})
                    .toInt() == 0) {
                row.insert(row.begin(), {"CENTER", i});
                platform::db::insertRow(m_db, "FileTransfer_PARMS", row);
            } else {
                std::string sql = "UPDATE FileTransfer_PARMS SET ";
                std::vector<Value> values;
                for (const auto &[column, value] : row) {
                    sql += (values.empty() ? "" : ", ") + column + " = ?";
                    values.push_back(value);
                }
                values.emplace_back(i);
                m_db.execute(sql + " WHERE CENTER = ?", values);
            }
        }
        for (int i = 0; i < 8; ++i) {
            if (fileReady[i] != 0)
                m_db.execute("UPDATE FileTransfer_PARMS SET ID_PT_FileReady = ? WHERE CENTER = ?",
                             {fileReady[i], i});
            if (comtrade[i] != 0)
                m_db.execute("UPDATE FileTransfer_PARMS SET ID_PT_ComTrade = ? WHERE CENTER = ?",
                             {comtrade[i], i});
        }
        // The fault-recorder range lands on the same general row.
        setOneRow(m_db, "FileTransfer_GENPARMS", range);
    });
    m_maps.diagnosticCodes = std::move(codes);
}

void PlantTableRestore::RestoreFileTransferPointIds(const std::string &column,
                                                    const std::array<int, 8> &codes)
{
    // Only the two columns the rebuild names.
    if (column != "ID_PT_FileReady" && column != "ID_PT_ComTrade")
        throw platform::Error("no file-transfer point column " + column);
    RunRestore(m_db, [&] {
        for (int i = 0; i < 8; ++i) {
            const Value index = m_db.scalar(
                "SELECT IndiceSPI FROM DIGITALEDIAGNOSTICA WHERE TIPOGUASTO = ? LIMIT 1",
                {codes[i]});
            if (!index.isNull())
                m_db.execute("UPDATE FileTransfer_PARMS SET " + column + " = ? WHERE CENTER = ?",
                             {index, i});
        }
    });
}

} // namespace dbpush
