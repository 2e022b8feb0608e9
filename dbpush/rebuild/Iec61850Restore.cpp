// The IEC 61850 section's entries, as the section's read half gives them, back into
// FRONTEND_61850, RCB_LIST, EXP_FCDA and IEC61850_M_ME.
#include "dbpush/rebuild/PlantTableRestore.h"

#include "dbpush/compiler/Iec61850Compiler.h"
#include "dbpush/rebuild/RestoreSql.h"
#include "dbpush/rebuild/RestoreTransaction.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

namespace dbpush {
namespace {

using platform::db::Value;

std::string afterFirst(const std::string &s, const std::string &marker)
{
    const std::size_t at = s.find(marker);
    return at == std::string::npos ? s : s.substr(at + marker.size());
}

std::string withoutPrefix(const std::string &s, const std::string &prefix)
{
    return s.compare(0, prefix.size(), prefix) == 0 ? s.substr(prefix.size()) : s;
}

// TIPOPUNTO statement and TIPO_PT of a dataset member's point type.
std::pair<const char *, int> memberKind(int type)
{
    switch (type) {
    case 1: case 7: return {"UPDATE SINGLEPOINTINFORMATION SET TIPOPUNTO = 20 WHERE INDICESPI = ?", 1};
    case 2: case 8: return {"UPDATE DOUBLEPOINTINFORMATION SET TIPOPUNTO = 20 WHERE INDICEDPI = ?", 2};
    case 3: case 9: return {"UPDATE MEASUREDNORMALIZEDVALUE SET TIPOPUNTO = 20 WHERE INDICEMNV = ?", 3};
    case 6: case 12: return {"UPDATE INTEGRATEDTOTALS SET TIPOPUNTO = 20 WHERE INDICEIT = ?", 5};
    case 28: case 29: return {"UPDATE MEASUREDNORMALIZEDVALUE SET TIPOPUNTO = 20 WHERE INDICEMNV = ?", 4};
    default: return {nullptr, 0};
    }
}

} // namespace

void PlantTableRestore::RestoreIec61850(const Iec61850Records &records)
{
    RunRestore(m_db, [&] {
        std::map<std::uint16_t, int> iedId;
        std::map<std::uint16_t, std::string> iedName;
        // 1. IEDs.
        for (std::size_t i = 0; i < records.ieds.size(); ++i) {
            const Iec61850Ied &r = records.ieds[i];
            const std::uint16_t key = r.id;
            const int id = static_cast<int>(i + 1);
            const std::string &name = r.name;
            iedId[key] = id;
            iedName[key] = name;
            const auto look = [](const std::map<int, std::int32_t> &m, int k) {
                const auto it = m.find(k);
                return it == m.end() ? 0 : it->second;
            };
            platform::db::insertRow(m_db, "FRONTEND_61850",
                              {{"ID", id},
                               {"REM_IP_ADDR", r.address},
                               {"IED_NAME", name},
                               {"PSEL", std::int64_t(r.psel)},
                               {"SSEL", r.ssel},
                               {"TSEL", r.tsel},
                               {"AUT_TS_43SD", look(m_maps.ied43sd, id)},
                               {"AUT_TS_PROVA_RTU_EFF", look(m_maps.iedRtuTest, id)}});
        }
        const auto iedOf = [&](std::uint16_t key) {
            const auto it = iedId.find(key);
            return it == iedId.end() ? 0 : it->second;
        };
        // 2-3. Report and GOOSE control blocks; each block's IED and dataset name by number.
        std::map<std::size_t, int> reportIed, gooseIed;
        std::map<std::size_t, std::string> reportDataset, gooseDataset;
        const auto controlBlock = [&](const Iec61850ControlBlock &t, std::size_t j, bool report) {
            const std::uint16_t key = t.ied;
            const std::string ld = withoutPrefix(t.objectRef, iedName[key]);
            (report ? reportIed : gooseIed)[j] = iedOf(key);
            (report ? reportDataset : gooseDataset)[j] = ld + "/" + t.datasetRef;
            RestoreRow row = {{"IED_ID", iedOf(key)},
                              {"LD_NAME", ld},
                              {"LN_NAME", t.lnName},
                              {"DATASET", afterFirst(t.datasetRef, "$")},
                              {"RCB_ID", t.cbId}};
            if (report) {
                const std::string tail = t.cbRef.size() >= 2 ? t.cbRef.substr(t.cbRef.size() - 2) : "";
                int enabled = 0;
                for (char c : tail)
                    enabled = enabled * 10 + (c >= '0' && c <= '9' ? c - '0' : 0);
                row.emplace_back("RCB_NAME", t.cbRef.substr(0, t.cbRef.size() - tail.size()));
                row.emplace_back("TIPO_CB", 1);
                row.emplace_back("BUFFERED", t.buffered == 1);
                row.emplace_back("ENABLED_INDEX", enabled);
                row.emplace_back("INTEGRITY_PERIOD", t.integrityPeriod);
                row.emplace_back("TRIGGER_OPTIONS", t.triggerOptions);
            } else {
                row.emplace_back("RCB_NAME", afterFirst(t.cbRef, "$GO$"));
                row.emplace_back("TIPO_CB", 2);
                row.emplace_back("MAC_ADDR", t.mac);
                row.emplace_back("APP_ID", t.appId);
                row.emplace_back("CONF_REV", t.confRev);
            }
            platform::db::insertRow(m_db, "RCB_LIST", row);
        };
        for (std::size_t j = 0; j < records.reportBlocks.size(); ++j)
            controlBlock(records.reportBlocks[j], j, true);
        for (std::size_t k = 0; k < records.gooseBlocks.size(); ++k)
            controlBlock(records.gooseBlocks[k], k, false);

        // 4. Dataset members: the GOOSE ones first, then the report ones not yet exported.
        for (const bool report : {false, true}) {
            for (const Iec61850Member &m : report ? records.reportMembers : records.gooseMembers) {
                if (m.point == 0)
                    continue;
                if (report && m_db.scalar("SELECT COUNT(*) FROM EXP_FCDA WHERE ID_TS = ?",
                                          {m.point}).toInt() != 0)
                    continue;
                const auto &ieds = report ? reportIed : gooseIed;
                const auto &datasets = report ? reportDataset : gooseDataset;
                const auto ied = ieds.find(m.block);
                const auto dataset = datasets.find(m.block);
                const int id = ied == ieds.end() ? 0 : ied->second;
                const std::string datasetName = dataset == datasets.end() ? "" : dataset->second;
                const auto [statement, kindCode] = memberKind(m.type);
                const int tipo = kindCode; // a plain copy: lambdas cannot capture a binding
                if (statement)
                    m_db.execute(statement, {m.point});
                const std::string fcda = m.name.substr(0, std::min<std::size_t>(m.fcdaLength, m.name.size()));
                const std::string base = m.name.substr(0, std::min<std::size_t>(m.baseLength, m.name.size()));
                const auto fcdaRow = [&](const std::string &var, int pos, int posIn, int contrib) {
                    platform::db::insertRow(m_db, "EXP_FCDA",
                                      {{"IED_ID", id}, {"ID_TS", m.point}, {"TIPO_PT", tipo},
                                       {"VAR_NAME", var}, {"EXP_FCDA", fcda},
                                       {"DATASET", datasetName}, {"POS", pos},
                                       {"POS_IN_EXP_FCDA", posIn}, {"CONTRIB", contrib}});
                };
                fcdaRow(m.name, m.pos, m.posIn, 0);
                if (m.qPosIn != 0)
                    fcdaRow(base + "$q", m.qPos, m.qPosIn, 1);
                if (m.tPosIn != 0)
                    fcdaRow(base + "$t", m.tPos, m.tPosIn, 2);
                if (m.type == 3 || m.type == 9 || m.type == 28 || m.type == 29) {
                    const Value mv = m_db.scalar(
                        "SELECT ID FROM MEASUREDNORMALIZEDVALUE WHERE INDICEMNV = ? ORDER BY ID "
                        "LIMIT 1",
                        {m.point});
                    if (mv.isNull())
                        throw platform::Error("IEC 61850 member: no measured value with index " +
                                              std::to_string(m.point));
                    platform::db::Statement q = m_db.prepare(
                        "SELECT rowid, CENTROA, CENTROB, CENTROC, EVENTOCENTROA, EVENTOCENTROB, "
                        "EVENTOCENTROC, TrattStampaLocale, TrattLogLocale FROM AUTOM_M_ME WHERE "
                        "ID_PT = ? ORDER BY rowid LIMIT 1");
                    q.bindAll({mv});
                    if (!q.step())
                        throw platform::Error("IEC 61850 member: measured value " +
                                              std::to_string(m.point) + " has no AUTOM_M_ME row");
                    RestoreRow row = {{"ID_PT", mv},
                                      {"SUP_VAL", double(m.upper)},
                                      {"INF_VAL", double(m.lower)},
                                      {"MFV", m.type == 28 || m.type == 29 ? 1 : 0}};
                    const char *columns[] = {"CENTROA",       "CENTROB",       "CENTROC",
                                             "EVENTOCENTROA", "EVENTOCENTROB", "EVENTOCENTROC",
                                             "TRATTSTAMPALOCALE", "TRATTLOGLOCALE"};
                    for (int c = 0; c < 8; ++c)
                        row.emplace_back(columns[c], q.column(c + 1));
                    const Value rowid = q.column(0);
                    q.reset();
                    m_db.execute("DELETE FROM AUTOM_M_ME WHERE rowid = ?", {rowid});
                    platform::db::insertRow(m_db, "IEC61850_M_ME", row);
                }
            }
        }
        // 5. Control objects.
        for (const Iec61850Command &r : records.commands) {
            const std::uint16_t point = r.point;
            if (point == 0)
                continue;
            const int kind = r.kind;
            const std::string &object = r.reference;
            const char *statement = nullptr;
            std::string var;
            if (kind == 6) {
                statement = "UPDATE SINGLECOMMAND SET TIPOPUNTO = 20 WHERE INDICESC = ?";
                var = object + ".ctlVal";
            } else if (kind == 7) {
                statement = "UPDATE DOUBLECOMMAND SET TIPOPUNTO = 20 WHERE INDICEDC = ?";
                var = object + ".ctlVal";
            } else if (kind == 9) {
                statement = "UPDATE SETPOINTCOMMAND SET TIPOPUNTO = 20 WHERE INDICESPC = ?";
                var = object;
            }
            // Operation 1 is a select before operate: the command's SBO, as its editor stores it.
            platform::db::insertRow(m_db, "EXP_FCDA",
                              {{"IED_ID", iedOf(r.ied)}, {"ID_TS", point}, {"TIPO_PT", kind},
                               {"VAR_NAME", var}, {"EXP_FCDA", "-"}, {"DATASET", "-"},
                               {"POS", 0}, {"CONTRIB", 0}, {"POS_IN_EXP_FCDA", 0},
                               {"SBO", r.operation == 1 ? 1 : 0}});
            if (statement)
                m_db.execute(statement, {point});
        }
        // 6. Alarm links.
        for (const Iec61850AlarmLink &r : records.alarms) {
            const Value autom = m_db.scalar(
                "SELECT AUTOM_INDX FROM IEC_ADDR_LIST WHERE ID_PT = ? AND CENTRO = 0 LIMIT 1",
                {r.point});
            if (!autom.isNull() && autom.toInt() != 0)
                m_db.execute("UPDATE FRONTEND_61850 SET AUT_TS_ALARM = ? WHERE ID = ?",
                             {autom, iedOf(r.ied)});
        }
    });
}

} // namespace dbpush
