// The automation side of a rebuild: boolean expressions from the equation program, the
// sequence-of-events file ranges from the 101 front-end table, and the SRR logic block's records
// (as the block's read half gives them) back into logics, multicast, GOOSE output, load arming,
// logical loads, triggers, anomalies, assignments and test commands.
#include "dbpush/rebuild/PlantTableRestore.h"

#include "dbpush/compiler/EquationRestore.h"
#include "dbpush/compiler/LogicBlock.h"
#include "dbpush/compiler/RoutingFrontEndTables.h"
#include "dbpush/rebuild/ImageReadBack.h"
#include "dbpush/rebuild/RestoreBytes.h"
#include "dbpush/rebuild/RestoreSql.h"
#include "dbpush/rebuild/RestoreTransaction.h"
#include "treebridge/expressions/ExpressionTokens.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <cstdio>
#include <optional>

namespace dbpush {
namespace {

using namespace restore_bytes;
using namespace LogicLayout;
using platform::db::Value;
using Bytes = std::span<const std::uint8_t>;

constexpr std::size_t kSoeRanges[] = {0, 10, 20, 30, 40, 50, 80};
constexpr const char *kSoeSuffix[] = {"A", "B", "C", "D", "E", "F", "SUBRTU"};

// ID of the single point with the index; a logic whose output point was not restored refuses
// the block.
long long singlePointId(platform::db::Connection &db, std::uint32_t indice, const char *what)
{
    const Value id = db.scalar(
        "SELECT ID FROM SINGLEPOINTINFORMATION WHERE INDICESPI = ? ORDER BY ID LIMIT 1", {indice});
    if (id.isNull())
        throw platform::Error(std::string(what) + ": no single point with index " +
                              std::to_string(indice));
    return id.toInt();
}

std::string numbered(const char *pattern, int n)
{
    char name[64];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

} // namespace

bool PlantTableRestore::RestoreBooleanExpressions()
{
    if (m_image.equationCount == 0)
        return true;
    if (m_image.equationCount > ImageReadBack::kMaxEquations)
        throw platform::FormatError(GeneralBlock::kEquationCount, "equation count",
                                    "more than 200 equations");
    const RebuildMaps &maps = m_maps;
    const AutomIndexOfPoint automIndexOf = [&maps](std::int32_t point) -> std::int64_t {
        const auto it = maps.addresses.find(point);
        return it == maps.addresses.end() ? -1 : it->second.automIndx;
    };
    if (m_image.olderVariant) {
        RestoreOlderBooleanExpressions(automIndexOf);
        return true;
    }
    RunRestore(m_db, [&] {
        std::string error;
        if (!dbpush::RestoreBooleanExpressions(m_db, m_image.equationProgram,
                                               static_cast<std::uint32_t>(m_image.equationCount),
                                               automIndexOf, error))
            throw platform::FormatError(0, "equation program", error);
    });
    return true;
}

// The converter's program: 5-byte tokens naming points by their index, which is the
// address table's row as for the current variant's running numbers.
void PlantTableRestore::RestoreOlderBooleanExpressions(const AutomIndexOfPoint &automIndexOf)
{
    std::optional<std::int32_t> unknown;
    const treebridge::TokenNumber number = [&](const treebridge::ExpressionToken &t) {
        const std::int64_t index = automIndexOf(t.value);
        if (index < 0 && !unknown)
            unknown = t.value;
        return static_cast<std::int32_t>(index);
    };
    std::vector<std::string> texts;
    treebridge::TokensToTexts(m_image.equationProgram, m_image.equationCount, number, texts);
    if (unknown)
        throw platform::FormatError(0, "expression program",
                                    "an expression names point " + std::to_string(*unknown) +
                                        ", which the image's address table does not hold");
    RunRestore(m_db, [&] { WriteBooleanExpressions(m_db, texts); });
}

void PlantTableRestore::RestoreSoeFileParameters()
{
    const Bytes t = m_image.frontEnds;
    std::vector<std::vector<Value>> rows;
    for (std::size_t r = 0; r < m_image.frontEndCount; ++r) {
        const std::size_t rec = r * FrontEndEntry::kSize;
        std::vector<Value> values;
        for (std::size_t off : kSoeRanges) {
            values.emplace_back(be16(t, rec + off + 8, "SOE common address"));
            values.emplace_back(std::int64_t(be32(t, rec + off, "SOE first address")));
            values.emplace_back(std::int64_t(be32(t, rec + off + 4, "SOE last address")));
        }
        rows.push_back(std::move(values));
    }
    if (rows.empty())
        return;
    std::string columns, marks;
    for (const char *s : kSoeSuffix) {
        for (const char *c : {"SOE_COMM_ADDR_", "SOE_IOA_START_", "SOE_IOA_END_"}) {
            columns += (columns.empty() ? "" : ",") + std::string(c) + s;
            marks += marks.empty() ? "?" : ",?";
        }
    }
    RunRestore(m_db, [&] {
        platform::db::Statement insert = m_db.prepare(
            "INSERT INTO FILE_TS_FROM_Elkan_PARMS (" + columns + ") VALUES (" + marks + ")");
        for (const auto &values : rows) {
            insert.bindAll(values);
            insert.step();
            insert.reset();
        }
    });
}

void PlantTableRestore::RestoreAutomationLogics(const LogicBlockRecords &records)
{
    const RebuildMaps &maps = m_maps;
    const auto autom = [&maps](const LogicRef &ref) { return maps.autom(ref.number); };
    const std::string &iedName = records.gooseIedName;
    const std::string &apName = records.gooseAccessPoint;

    RunRestore(m_db, [&] {
        // 1. SRR logics.
        static constexpr const char *kSrrColumns[] = {
            "DS1_SC_4_OBJ",  "DS2_SC_4_OBJ",  "DS1_SC_8_OBJ",      "DS2_SC_8_OBJ",
            "DS1_SC_12_OBJ", "DS2_SC_12_OBJ", "DISC_POLI_OBJ",     "CMD_ALTRE_PROT_OBJ",
            "BLK_TELESCATTO_OBJ"};
        for (const SrrLogicRecord &l : records.srr) {
            const long long id = singlePointId(m_db, l.own.number, "SRR logic");
            RestoreRow row = {{"ID_PT", id}};
            for (std::size_t k = 0; k < l.objects.size(); ++k)
                row.emplace_back(kSrrColumns[k], autom(l.objects[k]));
            row.emplace_back("TMR_RICADUTA", std::int64_t(l.fallback));
            row.emplace_back("TMR_MAINT", std::int64_t(l.maintenanceMs / 1000));
            platform::db::insertRow(m_db, "LOGICHE_SRR", row);
            m_db.execute("UPDATE SINGLEPOINTINFORMATION SET TIPOPUNTO = 20 WHERE ID = ?", {id});
        }
        // 2. AND logics, each link remote or local.
        for (const AndLogicRecord &l : records.andLogics) {
            const long long id = singlePointId(m_db, l.own.number, "AND logic");
            RestoreRow row = {{"ID_PT", id}};
            for (std::size_t k = 0; k < l.inputs.size(); ++k) {
                const AndLogicInput &in = l.inputs[k];
                const std::string n = std::to_string(k + 1);
                if (in.remote) {
                    row.emplace_back("IP_REM" + n, in.address);
                    row.emplace_back("IP_REM" + n + "_ETH2", in.addressEth2);
                    row.emplace_back("CA_REM" + n, std::int64_t(in.ca));
                    row.emplace_back("IOA_REM" + n, std::int64_t(in.ioa));
                    row.emplace_back("TMO_REM" + n, std::int64_t(in.timeoutMs / 1000));
                    row.emplace_back("LOC_REM_" + n, true);
                    row.emplace_back("AUTOM_IDX_TESTFRAME_" + n, autom(in.point));
                } else {
                    row.emplace_back("AUTOM_IDX_LOC" + n, autom(in.point));
                    row.emplace_back("LOC_REM_" + n, false);
                }
            }
            platform::db::insertRow(m_db, "LOGICHE_AND", row);
            m_db.execute("UPDATE SINGLEPOINTINFORMATION SET TIPOPUNTO = 20 WHERE ID = ?", {id});
        }
        // 3. Multicast.
        for (const MulticastRecord &m : records.multicast)
            platform::db::insertRow(m_db, "MULTICAST",
                              {{"IOA", std::int64_t(m.ioa)},
                               {"CA", std::int64_t(m.ca)},
                               {"DESCR", m.description},
                               {"AUTOM_INDEX", autom(m.point)}});
        // 4. GOOSE publication.
        const bool publisher = !iedName.empty();
        if (publisher) {
            m_db.execute("UPDATE PARAMETRI_GENERALI SET ENAB_GOOSE_OUT = ?, IED_NAME = ?, "
                         "AP_NAME = ?",
                         {!records.goose.empty(), iedName, apName});
            for (const GooseOutputRecord &g : records.goose) {
                RestoreRow row;
                const auto textColumn = [&row](const char *column, const std::string &t) {
                    if (!t.empty())
                        row.emplace_back(column, t);
                };
                textColumn("NAME", g.name);
                textColumn("STR_APPID", g.strAppId);
                textColumn("MACADDRESS", g.mac);
                textColumn("DESCRIZIONE", g.description);
                textColumn("GOOSECONTROLBLOCK", g.controlBlock);
                row.emplace_back("CONFREV", std::to_string(g.confRev));
                row.emplace_back("VLANID", g.vlanId);
                row.emplace_back("VLANPRIO", g.vlanPriority);
                row.emplace_back("APPID", g.appId);
                row.emplace_back("VLAN", (g.vlan & 1) != 0);
                platform::db::insertRow(m_db, "GOOSE_OUT_61850", row);
            }
        }
        // 5. Load arming and logical loads.
        for (std::size_t m = 0; m < records.loads.size(); ++m) {
            const LoadRecord &l = records.loads[m];
            if (l.cardPoint != 0)
                m_db.execute("DELETE FROM IEC_ADDR_LIST WHERE ID_PT = ?",
                             {std::int64_t(l.cardPoint)});
            RestoreRow arming = {{"OBJ_NUM_BITSTRING", autom(l.bitstring)},
                                 {"OBJ_NUM_SP_ARMATO", autom(l.armed)},
                                 {"POS", static_cast<int>(m + 1)},
                                 {"ABIL_GOOSE", false}};
            const std::pair<const char *, const LogicRef *> optional[] = {
                {"OBJ_NUM_CARICO", &l.open},           {"OBJ_NUM_SP_TESTFRAME", &l.testFrame},
                {"OBJ_NUM_SP_MULTICAST", &l.multicast}, {"OBJ_NUM_SP_CMD_OP", &l.operation},
                {"OBJ_NUM_SP_CMD_SB", &l.release},     {"OBJ_NUM_SC_SBLOCCO", &l.restore}};
            for (const auto &[column, ref] : optional)
                if (ref->number != 0)
                    arming.emplace_back(column, autom(*ref));
            if (l.gooseEnable != 0 && publisher) {
                arming[3].second = true;
                arming.emplace_back("GOOSE_CONTROL_BLOCK", l.gooseControlBlock);
            }
            platform::db::insertRow(m_db, "ARMAMENTI", arming);

            if (l.singleCommandLoad == 1 || l.open.number == 0)
                continue;
            RestoreRow load = {{"DP_LOGICO", autom(l.logicalDp)},
                               {"SC_OPEN_LOGICO", autom(l.open)},
                               {"SC_RESTORE_LOGICO", autom(l.restore)},
                               {"ME_PW_LOGICO", autom(l.power)},
                               {"DP_BLOCCO", autom(l.blockingDp)}};
            if (l.close.number != 0)
                load.emplace_back("SC_CLOSE_LOGICO", autom(l.close));
            const std::pair<const char *, const std::array<LogicRef, 16> *> arrays[] = {
                {"DP_%02d", &l.dps},          {"DP_BLOCCO_%02d", &l.blockingDps},
                {"ME_PW_%02d", &l.powers},    {"SC_OPEN_%02d", &l.opens},
                {"SC_RESTORE_%02d", &l.restores}, {"SC_CLOSE_%02d", &l.closes}};
            for (const auto &[pattern, refs] : arrays)
                for (int n = 0; n < 16; ++n)
                    if ((*refs)[std::size_t(n)].number != 0)
                        load.emplace_back(numbered(pattern, n + 1), autom((*refs)[std::size_t(n)]));
            platform::db::insertRow(m_db, "CARICHI_LOGICI", load);
        }
        // 6. Multicast settings.
        const LogicParameterHeader &h = records.header;
        m_db.execute(
            "UPDATE PARAMETRI_GENERALI SET ZEKA_TYPE = ?, MULTICAST_LISTENER = ?, "
            "MULTICAST_LISTENER_ETH2 = ?, UNICAST_IP_LISTENER = ?, UNICAST_IP_LISTENER_ETH2 = ?, "
            "N_MULTICAST = ?, MULTICAST_INTERVALL = ?, TMO_ARMAMENTO = ?, ENAB_RX_UNICAST = ?, "
            "TEST_FRAME_INTERV = ?, MULTICAST_ZEKA_1 = ?, MULTICAST_ZEKA_2 = ?, "
            "MULTICAST_ZEKA_3 = ?, MULTICAST_ZEKA_4 = ?, MULTICAST_ZEKA_5 = ?, "
            "MULTICAST_ZEKA_1_ETH2 = ?, MULTICAST_ZEKA_2_ETH2 = ?, MULTICAST_ZEKA_3_ETH2 = ?, "
            "MULTICAST_ZEKA_4_ETH2 = ?, MULTICAST_ZEKA_5_ETH2 = ?, TMO_TEST_FRAME = ?, "
            "TMO_CCS_FRAME = ?, TTL_CCS_FRAME = ?, MULTICAST_PORTNUM = ?, "
            "MULTICAST_PORTNUM_ETH2 = ?, UNICAST_PORTNUM = ?, UNICAST_PORTNUM_ETH2 = ?",
            {h.zekaType, h.multicastListener, h.multicastListenerEth2, h.unicastListener,
             h.unicastListenerEth2, h.multicastCount, h.multicastInterval, h.armingTimeout,
             h.unicastReceive != 0, h.testFrameInterval, h.groups[0], h.groups[1], h.groups[2],
             h.groups[3], h.groups[4], h.groupsEth2[0], h.groupsEth2[1], h.groupsEth2[2],
             h.groupsEth2[3], h.groupsEth2[4], h.testFrameTimeout, h.ccsTimeout, h.ccsTtl,
             h.multicastPort, h.multicastPortEth2, h.unicastPort, h.unicastPortEth2});
        // 7. Centre bindings.
        std::array<long long, 8> lineOfCentre{};
        {
            platform::db::Statement q = m_db.prepare("SELECT CENTR_BIND, ID_PROT FROM PARMS_BIND_CENT");
            while (q.step()) {
                const long long c = q.column(0).toInt();
                if (c >= 0 && c < 8)
                    lineOfCentre[c] = q.column(1).toInt();
            }
        }
        // 8. Arming triggers.
        platform::db::Statement trigger = m_db.prepare(
            "INSERT INTO ARMAMENTI_CFG (IDX_BITCMD_CARICO, CENTRO, IP_LISTENER, CA, IOA, TYPE, "
            "AUT_ID_ANOMALIA) VALUES (?, ?, ?, ?, ?, ?, ?)");
        for (const LoadTriggerRecord &t : records.triggers) {
            const int centre = t.centre;
            trigger.bindAll({std::int64_t(t.bitstring),
                             centre <= 8 ? lineOfCentre[centre - 1] : 0LL, t.listener, t.ca,
                             std::int64_t(t.ioa), t.type, autom(t.anomaly)});
            trigger.step();
            trigger.reset();
        }
        // 9. Network anomalies.
        for (const NetworkAnomalyRecord &a : records.anomalies)
            platform::db::insertRow(m_db, "ANOMALIA_RETE",
                              {{"IP_LISTENER", a.listener},
                               {"CA", a.ca},
                               {"AUTID_SP_ANOM_RETE1", autom(a.first)},
                               {"AUTID_SP_ANOM_RETE2", autom(a.second)},
                               {"PERIODO", a.period},
                               {"LATENZA", a.latency}});
        // 10. Assignments, numbered after the expressions (also when there are none).
        const long long expressions = m_db.scalar("SELECT COUNT(*) FROM BOOLEAN_EXPRESSIONS").toInt();
        for (std::size_t k = 0; k < records.copyPairs.size(); ++k) {
            const std::int32_t source = autom(records.copyPairs[k].first);
            if (source == 0)
                continue;
            platform::db::insertRow(m_db, "BOOLEAN_EXPRESSIONS",
                              {{"INDX", expressions + static_cast<long long>(k) + 1},
                               {"EXPR_STR", std::to_string(autom(records.copyPairs[k].second)) +
                                                ":=" + std::to_string(source) + ";"}});
        }
        // 11. Test commands.
        for (const TestCommandPair &p : records.testPairs) {
            if (p.first.number == 0)
                continue;
            platform::db::insertRow(m_db, "TC_TEST",
                              {{"AUTOM_INDEX_TC", autom(p.first)}, {"AUTOM_INDEX_SP", autom(p.second)}});
        }
        // 12. IEC 61850 test settings.
        m_db.execute("UPDATE PARAMETRI_GENERALI SET AUT_CMD_TEST_61850 = ?, TMO_TPP_61850 = ?, "
                     "AUT_TS_PROVA_ESE_61850 = ?",
                     {maps.autom(records.test61850Command), std::int64_t(records.test61850Timeout),
                      maps.autom(records.test61850Executed)});
    });
    // 13. The IEDs' test points, for the IEC 61850 restore.
    m_maps.ied43sd.clear();
    m_maps.iedRtuTest.clear();
    for (std::size_t c = 1; c <= records.iedSignals.size(); ++c) {
        m_maps.ied43sd[static_cast<int>(c)] = m_maps.autom(records.iedSignals[c - 1].sd43);
        m_maps.iedRtuTest[static_cast<int>(c)] = m_maps.autom(records.iedSignals[c - 1].rtuTest);
    }
}

} // namespace dbpush
