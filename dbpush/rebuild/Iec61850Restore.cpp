// The IEC 61850 section back into FRONTEND_61850, RCB_LIST, EXP_FCDA and IEC61850_M_ME: seven
// BE16 record counts, then the seven record arrays.
//
// array  record  content
//   0      35    IEDs: BE16 key, IPv4, BE32 PSEL, BE16 SSEL, BE16 TSEL (at 14), name (18, 17)
//   1     492    GOOSE control blocks
//   2     161    members of GOOSE datasets
//   3     462    report control blocks
//   4     161    members of report datasets
//   5       4    alarm links: BE16 IED key, BE16 point index
//   6     144    control objects: BE16 key, BE16 point index, kind (4), data object (15)
#include "dbpush/rebuild/PlantTableRestore.h"

#include "dbpush/rebuild/ImageReadBack.h"
#include "dbpush/rebuild/RestoreBytes.h"
#include "dbpush/rebuild/RestoreSql.h"
#include "dbpush/rebuild/RestoreTransaction.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

namespace dbpush {
namespace {

using namespace restore_bytes;
using platform::db::Value;
using Bytes = std::span<const std::uint8_t>;

constexpr std::size_t kRecordSizes[7] = {35, 492, 161, 462, 161, 4, 144};

// Texts shared by the GOOSE and report control block records.
struct BlockTexts
{
    std::string objectRef, lnName, cbRef, cbId, datasetRef;
};

BlockTexts blockTexts(Bytes r)
{
    return {text(r, 2, 33, "object reference"), text(r, 35, 33, "logical node name"),
            text(r, 68, 130, "control block reference"),
            text(r, 198, 130, "control block identifier"), text(r, 328, 130, "dataset reference")};
}

std::string afterFirst(const std::string &s, const std::string &marker)
{
    const std::size_t at = s.find(marker);
    return at == std::string::npos ? s : s.substr(at + marker.size());
}

std::string withoutPrefix(const std::string &s, const std::string &prefix)
{
    return s.compare(0, prefix.size(), prefix) == 0 ? s.substr(prefix.size()) : s;
}

struct Member
{
    std::uint16_t point, type, block, pos, posIn, qPos, qPosIn, tPos, tPosIn;
    float upper, lower;
    std::string name;
    std::size_t fcdaLength, baseLength;
};

Member member(Bytes r)
{
    Member m;
    m.point = be16(r, 0);
    m.type = be16(r, 2);
    m.block = be16(r, 4);
    m.pos = be16(r, 6);
    m.posIn = be16(r, 8);
    m.qPos = be16(r, 10);
    m.qPosIn = be16(r, 12);
    m.tPos = be16(r, 14);
    m.tPosIn = be16(r, 16);
    m.upper = f32be(r, 18);
    m.lower = f32be(r, 22);
    m.name = text(r, 26, 131, "variable name");
    m.fcdaLength = le16(r, 157, "FCDA length");
    m.baseLength = le16(r, 159, "base name length");
    return m;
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

void PlantTableRestore::RestoreIec61850()
{
    const Bytes s = m_image.iec61850;
    if (s.empty())
        return;
    std::array<Bytes, 7> arrays;
    std::array<std::size_t, 7> counts{};
    {
        platform::ByteReader in(s);
        for (std::size_t a = 0; a < 7; ++a)
            counts[a] = in.u16be("IEC 61850 record count");
        for (std::size_t a = 0; a < 7; ++a) {
            const std::size_t n = in.checkCount(counts[a], kRecordSizes[a], "IEC 61850 records");
            arrays[a] = s.subspan(in.pos(), n * kRecordSizes[a]);
            in.skip(n * kRecordSizes[a], "IEC 61850 records");
        }
    }
    const auto record = [&](std::size_t a, std::size_t i) {
        return arrays[a].subspan(i * kRecordSizes[a], kRecordSizes[a]);
    };

    RunRestore(m_db, [&] {
        std::map<std::uint16_t, int> iedId;
        std::map<std::uint16_t, std::string> iedName;
        // 1. IEDs.
        for (std::size_t i = 0; i < counts[0]; ++i) {
            const Bytes r = record(0, i);
            const std::uint16_t key = be16(r, 0);
            const int id = static_cast<int>(i + 1);
            const std::string name = text(r, 18, 17, "IED name");
            iedId[key] = id;
            iedName[key] = name;
            const auto look = [](const std::map<int, std::int32_t> &m, int k) {
                const auto it = m.find(k);
                return it == m.end() ? 0 : it->second;
            };
            InsertRestoredRow(m_db, "FRONTEND_61850",
                              {{"ID", id},
                               {"REM_IP_ADDR", dotted(r, 2)},
                               {"IED_NAME", name},
                               {"PSEL", std::int64_t(be32(r, 6))},
                               {"SSEL", be16(r, 10)},
                               {"TSEL", be16(r, 14)},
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
        const auto controlBlock = [&](std::size_t a, std::size_t j, bool report) {
            const Bytes r = record(a, j);
            const std::uint16_t key = be16(r, 0);
            const BlockTexts t = blockTexts(r);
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
                row.emplace_back("BUFFERED", u8(r, 460) == 1);
                row.emplace_back("ENABLED_INDEX", enabled);
                row.emplace_back("INTEGRITY_PERIOD", be16(r, 458));
                row.emplace_back("TRIGGER_OPTIONS", u8(r, 461));
            } else {
                row.emplace_back("RCB_NAME", afterFirst(t.cbRef, "$GO$"));
                row.emplace_back("TIPO_CB", 2);
                row.emplace_back("MAC_ADDR", text(r, 458, 18, "MAC address"));
                row.emplace_back("APP_ID", text(r, 476, 8, "APPID"));
                row.emplace_back("CONF_REV", text(r, 484, 8, "configuration revision"));
            }
            InsertRestoredRow(m_db, "RCB_LIST", row);
        };
        for (std::size_t j = 0; j < counts[3]; ++j)
            controlBlock(3, j, true);
        for (std::size_t k = 0; k < counts[1]; ++k)
            controlBlock(1, k, false);

        // 4. Dataset members: the GOOSE ones first, then the report ones not yet exported.
        for (std::size_t a : {2u, 4u}) {
            const bool report = a == 4;
            for (std::size_t i = 0; i < counts[a]; ++i) {
                const Member m = member(record(a, i));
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
                const std::string fcda = m.name.substr(0, std::min(m.fcdaLength, m.name.size()));
                const std::string base = m.name.substr(0, std::min(m.baseLength, m.name.size()));
                const auto fcdaRow = [&](const std::string &var, int pos, int posIn, int contrib) {
                    InsertRestoredRow(m_db, "EXP_FCDA",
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
                    InsertRestoredRow(m_db, "IEC61850_M_ME", row);
                }
            }
        }
        // 5. Control objects.
        for (std::size_t i = 0; i < counts[6]; ++i) {
            const Bytes r = record(6, i);
            const std::uint16_t point = be16(r, 2);
            if (point == 0)
                continue;
            const int kind = u8(r, 4);
            const std::string object = text(r, 15, 129, "data object name");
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
            InsertRestoredRow(m_db, "EXP_FCDA",
                              {{"IED_ID", iedOf(be16(r, 0))}, {"ID_TS", point}, {"TIPO_PT", kind},
                               {"VAR_NAME", var}, {"EXP_FCDA", "-"}, {"DATASET", "-"},
                               {"POS", 0}, {"CONTRIB", 0}, {"POS_IN_EXP_FCDA", 0}});
            if (statement)
                m_db.execute(statement, {point});
        }
        // 6. Alarm links.
        for (std::size_t i = 0; i < counts[5]; ++i) {
            const Bytes r = record(5, i);
            const Value autom = m_db.scalar(
                "SELECT AUTOM_INDX FROM IEC_ADDR_LIST WHERE ID_PT = ? AND CENTRO = 0 LIMIT 1",
                {be16(r, 2)});
            if (!autom.isNull() && autom.toInt() != 0)
                m_db.execute("UPDATE FRONTEND_61850 SET AUT_TS_ALARM = ? WHERE ID = ?",
                             {autom, iedOf(be16(r, 0))});
        }
    });
}

} // namespace dbpush
