// File-transfer parameters: the general row with the fault-recorder range, one row per centre,
// and the fault types of the diagnostic points that announce a ready file.
#include "dbpush/rebuild/PlantTableRestore.h"

#include "dbpush/compiler/GeneralBlock.h"
#include "dbpush/rebuild/ImageReadBack.h"
#include "dbpush/rebuild/RestoreBytes.h"
#include "dbpush/rebuild/RestoreSql.h"
#include "dbpush/rebuild/RestoreTransaction.h"

#include "platform/db/Connection.h"

namespace dbpush {
namespace {

using namespace restore_bytes;
using platform::db::Value;
using Bytes = std::span<const std::uint8_t>;

constexpr std::size_t kCentreRecords = GeneralBlock::kFileTransfer;
constexpr std::size_t kCentreRecordSize = GeneralBlock::kFileTransferSize;
constexpr std::size_t kGeneral = GeneralBlock::kFileTransferGeneral;
constexpr std::size_t kFileReady = GeneralBlock::kFileReady, kComtrade = GeneralBlock::kComtrade;
constexpr std::size_t kFaultRecorder = GeneralBlock::kFaultRecorder;
constexpr std::size_t kDiagnostics = GeneralBlock::kDiagnostic;
constexpr std::size_t kDiagnosticSize = GeneralBlock::kDiagnosticSize;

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

RestoreRow centreRow(Bytes b, int i)
{
    const std::size_t r = kCentreRecords + kCentreRecordSize * i;
    const auto i64 = [&](std::size_t off, const char *f) { return Value(std::int64_t(be32(b, r + off, f))); };
    return {{"IecStartTrasparent", i64(2, "IecStartTrasparent")},
            {"IecEndTrasparent", i64(6, "IecEndTrasparent")},
            {"CATrasparent", be16(b, r + 0, "CATrasparent")},
            {"RARTrasparent", (u8(b, r + 10) & 1) != 0},
            {"IecStartRCE", i64(13, "IecStartRCE")},
            {"IecEndRCE", i64(17, "IecEndRCE")},
            {"CA_RCE", be16(b, r + 11, "CA_RCE")},
            {"RARRCE", (u8(b, r + 33) & 1) != 0},
            {"MaxEvents", i64(21, "MaxEvents")},
            {"TmoPostTrigger", i64(25, "TmoPostTrigger")},
            {"TmoMaxReg", i64(29, "TmoMaxReg")},
            {"IecStartRCEElkan", i64(36, "IecStartRCEElkan")},
            {"IecEndRCEElkan", i64(40, "IecEndRCEElkan")},
            {"CA_RCE_Elkan", be16(b, r + 34, "CA_RCE_Elkan")},
            {"RARRCEElkan", (u8(b, r + 44) & 1) != 0}};
}

} // namespace

const std::array<int, 8> PlantTableRestore::kFileReadyCodes = {501, 503, 505, 530,
                                                               532, 534, 536, 538};
const std::array<int, 8> PlantTableRestore::kComtradeCodes = {502, 504, 506, 531,
                                                              533, 535, 537, 539};

void PlantTableRestore::RestoreFileTransfer()
{
    const Bytes b = m_image.general.bytes();
    const RestoreRow general = {
        {"Interframe", std::int64_t(be32(b, kGeneral, "interframe time"))},
        {"LenOfSection", std::int64_t(be32(b, kGeneral + 5, "section length"))},
        {"LenOfSegment", std::int64_t(be32(b, kGeneral + 9, "segment length"))},
        {"OverwriteEnable", (u8(b, kGeneral + 4) & 1) != 0}};
    std::vector<RestoreRow> centres;
    for (int i = 0; i < 8; ++i)
        centres.push_back(centreRow(b, i));
    std::array<std::uint16_t, 8> fileReady{}, comtrade{};
    for (int i = 0; i < 8; ++i) {
        fileReady[i] = be16(b, kFileReady + 2 * i, "file-ready point");
        comtrade[i] = be16(b, kComtrade + 2 * i, "COMTRADE point");
    }
    const RestoreRow range = {
        {"FAULT_REC_INDEX_START", std::int64_t(be32(b, kFaultRecorder + 2, "fault-recorder start"))},
        {"FAULT_REC_INDEX_END", std::int64_t(be32(b, kFaultRecorder + 6, "fault-recorder end"))}};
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
        const std::size_t d = kDiagnostics + kDiagnosticSize * i;
        codes[be32(b, d, "diagnostic point")] = 507 + 3 * i;
        codes[be32(b, d + 8, "diagnostic point")] = 508 + 3 * i;
        codes[be32(b, d + 4, "diagnostic point")] = 509 + 3 * i;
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
