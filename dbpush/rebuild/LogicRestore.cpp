// The automation side of a rebuild: boolean expressions from the equation program, the
// sequence-of-events file ranges from the 101 front-end table, and the SRR logic block (layout
// in compiler/LogicBlockLayout.h) back into logics, multicast, GOOSE output, load arming,
// logical loads, triggers, anomalies, assignments and test commands.
#include "dbpush/rebuild/PlantTableRestore.h"

#include "dbpush/compiler/EquationRestore.h"
#include "dbpush/compiler/LogicBlockLayout.h"
#include "dbpush/rebuild/ImageReadBack.h"
#include "dbpush/rebuild/RestoreBytes.h"
#include "dbpush/rebuild/RestoreSql.h"
#include "dbpush/rebuild/RestoreTransaction.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <cstdio>

namespace dbpush {
namespace {

using namespace restore_bytes;
using namespace LogicLayout;
using platform::db::Value;
using Bytes = std::span<const std::uint8_t>;

constexpr std::size_t kSoeRanges[] = {0, 10, 20, 30, 40, 50, 80};
constexpr const char *kSoeSuffix[] = {"A", "B", "C", "D", "E", "F", "SUBRTU"};

std::uint32_t slots(Bytes b, std::size_t at, std::size_t max, const char *what)
{
    const std::uint32_t n = be32(b, at, what);
    if (n > max)
        throw platform::FormatError(at, what,
                                    std::to_string(n) + " records; the block has room for " +
                                        std::to_string(max));
    return n;
}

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
    RunRestore(m_db, [&] {
        std::string error;
        if (!dbpush::RestoreBooleanExpressions(m_db, m_image.equationProgram,
                                               static_cast<std::uint32_t>(m_image.equationCount),
                                               automIndexOf, error))
            throw platform::FormatError(0, "equation program", error);
    });
    return true;
}

void PlantTableRestore::RestoreSoeFileParameters()
{
    const Bytes t = m_image.frontEnds;
    std::vector<std::vector<Value>> rows;
    for (std::size_t r = 0; r < m_image.frontEndCount; ++r) {
        const std::size_t rec = r * ImageReadBack::kFrontEndRecordSize;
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

void PlantTableRestore::RestoreAutomationLogics()
{
    const Bytes b = m_image.logicBlock;
    if (b.empty())
        return; // an older image carries no logic block
    if (b.size() != kSize)
        throw platform::FormatError(0, "SRR logic block", "not 485188 bytes");
    const RebuildMaps &maps = m_maps;
    const auto autom = [&](std::size_t at) { return maps.autom(be32(b, at, "point number")); };
    const std::uint32_t srrCount = slots(b, kSrrCount, kSrrSlots, "SRR logic count");
    const std::uint32_t andCount = slots(b, kAndCount, kAndSlots, "AND logic count");
    const std::uint32_t multicastCount =
        slots(b, kMulticastCount, kMulticastSlots, "multicast count");
    const std::uint32_t loadCount = slots(b, kLoadCount, kLoadSlots, "arming count");
    const std::uint16_t gooseCount = be16(b, kGooseCount, "GOOSE count");
    if (gooseCount > kGooseSlots)
        throw platform::FormatError(kGooseCount, "GOOSE count", "more than 64 control blocks");
    const std::string iedName = text(b, kGoose, 65, "GOOSE IED name");
    const std::string apName = text(b, kGoose + 65, 65, "GOOSE access point");

    RunRestore(m_db, [&] {
        // 1. SRR logics.
        static constexpr const char *kSrrColumns[] = {
            "DS1_SC_4_OBJ",  "DS2_SC_4_OBJ",  "DS1_SC_8_OBJ",      "DS2_SC_8_OBJ",
            "DS1_SC_12_OBJ", "DS2_SC_12_OBJ", "DISC_POLI_OBJ",     "CMD_ALTRE_PROT_OBJ",
            "BLK_TELESCATTO_OBJ"};
        for (std::uint32_t i = 0; i < srrCount; ++i) {
            const std::size_t r = kSrr + kSrrSize * i;
            const long long id = singlePointId(m_db, be32(b, r + 84), "SRR logic");
            RestoreRow row = {{"ID_PT", id}};
            for (int k = 0; k < 9; ++k)
                row.emplace_back(kSrrColumns[k], autom(r + 38 + 5 * k));
            row.emplace_back("TMR_RICADUTA", std::int64_t(be32(b, r + 92)));
            row.emplace_back("TMR_MAINT", std::int64_t(be32(b, r + 88) / 1000));
            InsertRestoredRow(m_db, "LOGICHE_SRR", row);
            m_db.execute("UPDATE SINGLEPOINTINFORMATION SET TIPOPUNTO = 20 WHERE ID = ?", {id});
        }
        // 2. AND logics, each link remote (1) or local.
        for (std::uint32_t i = 0; i < andCount; ++i) {
            const std::size_t r = kAnd + kAndSize * i;
            const long long id = singlePointId(m_db, be32(b, r + 38), "AND logic");
            RestoreRow row = {{"ID_PT", id}};
            for (int link = 1; link <= 2; ++link) {
                const std::size_t l = r + (link == 1 ? 42 : 80);
                const std::string n = std::to_string(link);
                if (be16(b, l, "link flag") == 1) {
                    row.emplace_back("IP_REM" + n, dotted(b, l + 6));
                    row.emplace_back("IP_REM" + n + "_ETH2", dotted(b, l + 22));
                    row.emplace_back("CA_REM" + n, std::int64_t(be32(b, l + 14)));
                    row.emplace_back("IOA_REM" + n, std::int64_t(be32(b, l + 10)));
                    row.emplace_back("TMO_REM" + n, std::int64_t(be32(b, l + 18) / 1000));
                    row.emplace_back("LOC_REM_" + n, true);
                    row.emplace_back("AUTOM_IDX_TESTFRAME_" + n, autom(l + 2));
                } else {
                    row.emplace_back("AUTOM_IDX_LOC" + n, autom(l + 2));
                    row.emplace_back("LOC_REM_" + n, false);
                }
            }
            InsertRestoredRow(m_db, "LOGICHE_AND", row);
            m_db.execute("UPDATE SINGLEPOINTINFORMATION SET TIPOPUNTO = 20 WHERE ID = ?", {id});
        }
        // 3. Multicast.
        for (std::uint32_t i = 0; i < multicastCount; ++i) {
            const std::size_t r = kMulticast + kMulticastSize * i;
            InsertRestoredRow(m_db, "MULTICAST",
                              {{"IOA", std::int64_t(be32(b, r + 47))},
                               {"CA", std::int64_t(be32(b, r + 51))},
                               {"DESCR", fixedText(b, r, 37, "multicast description")},
                               {"AUTOM_INDEX", autom(r + 38)}});
        }
        // 4. GOOSE publication.
        const bool publisher = !iedName.empty();
        if (publisher) {
            m_db.execute("UPDATE PARAMETRI_GENERALI SET ENAB_GOOSE_OUT = ?, IED_NAME = ?, "
                         "AP_NAME = ?",
                         {gooseCount != 0, iedName, apName});
            for (std::uint16_t g = 0; g < gooseCount; ++g) {
                const std::size_t r = kGooseRecords + kGooseSize * g;
                RestoreRow row;
                const auto textColumn = [&](const char *column, std::size_t off, std::size_t w) {
                    const std::string t = text(b, r + off, w, column);
                    if (!t.empty())
                        row.emplace_back(column, t);
                };
                textColumn("NAME", 0, 65);
                textColumn("STR_APPID", 65, 65);
                textColumn("MACADDRESS", 195, 19);
                textColumn("DESCRIZIONE", 214, 65);
                textColumn("GOOSECONTROLBLOCK", 130, 65);
                row.emplace_back("CONFREV", std::to_string(be32(b, r + 279)));
                row.emplace_back("VLANID", be16(b, r + 283));
                row.emplace_back("VLANPRIO", be16(b, r + 285));
                row.emplace_back("APPID", be16(b, r + 287));
                row.emplace_back("VLAN", (u8(b, r + 289) & 1) != 0);
                InsertRestoredRow(m_db, "GOOSE_OUT_61850", row);
            }
        }
        // 5. Load arming and logical loads.
        for (std::uint32_t m = 0; m < loadCount; ++m) {
            const std::size_t r = kLoad + kLoadSize * m;
            if (const std::uint32_t key = be32(b, r + 577); key != 0)
                m_db.execute("DELETE FROM IEC_ADDR_LIST WHERE ID_PT = ?", {std::int64_t(key)});
            RestoreRow arming = {{"OBJ_NUM_BITSTRING", autom(r + 1)},
                                 {"OBJ_NUM_SP_ARMATO", autom(r + 10)},
                                 {"POS", static_cast<int>(m + 1)},
                                 {"ABIL_GOOSE", false}};
            const std::pair<const char *, std::size_t> optional[] = {
                {"OBJ_NUM_CARICO", 15},      {"OBJ_NUM_SP_TESTFRAME", 558},
                {"OBJ_NUM_SP_MULTICAST", 563}, {"OBJ_NUM_SP_CMD_OP", 568},
                {"OBJ_NUM_SP_CMD_SB", 573},  {"OBJ_NUM_SC_SBLOCCO", 111}};
            for (const auto &[column, off] : optional)
                if (be32(b, r + off) != 0)
                    arming.emplace_back(column, autom(r + off));
            if (be32(b, r + 581) != 0 && publisher) {
                arming[3].second = true;
                arming.emplace_back("GOOSE_CONTROL_BLOCK",
                                    fixedText(b, r + 585, 16, "GOOSE control block"));
            }
            InsertRestoredRow(m_db, "ARMAMENTI", arming);

            if (u8(b, r + 109) == 1 || be32(b, r + 15) == 0)
                continue;
            RestoreRow load = {{"DP_LOGICO", autom(r + 303)},
                               {"SC_OPEN_LOGICO", autom(r + 15)},
                               {"SC_RESTORE_LOGICO", autom(r + 111)},
                               {"ME_PW_LOGICO", autom(r + 388)},
                               {"DP_BLOCCO", autom(r + 473)}};
            if (be32(b, r + 207) != 0)
                load.emplace_back("SC_CLOSE_LOGICO", autom(r + 207));
            const std::pair<const char *, std::size_t> arrays[] = {
                {"DP_%02d", 308},      {"DP_BLOCCO_%02d", 478}, {"ME_PW_%02d", 393},
                {"SC_OPEN_%02d", 20},  {"SC_RESTORE_%02d", 116}, {"SC_CLOSE_%02d", 212}};
            for (const auto &[pattern, off] : arrays)
                for (int n = 0; n < 16; ++n)
                    if (be32(b, r + off + 5 * n) != 0)
                        load.emplace_back(numbered(pattern, n + 1), autom(r + off + 5 * n));
            InsertRestoredRow(m_db, "CARICHI_LOGICI", load);
        }
        // 6. Multicast settings.
        const auto ip = [&](std::size_t off) { return dotted(b, off); };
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
            {u8(b, 68), ip(0), ip(28), ip(4), ip(32), u8(b, 69), u8(b, 70), u8(b, 74),
             u8(b, 75) != 0, be16(b, 66), ip(8), ip(12), ip(16), ip(20), ip(24), ip(36), ip(40),
             ip(44), ip(48), ip(52), be16(b, 64), be16(b, 71), u8(b, 73), be16(b, 56),
             be16(b, 60), be16(b, 58), be16(b, 62)});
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
        for (std::size_t t = 0; t < kTriggerSlots; ++t) {
            const std::size_t r = kTrigger + kTriggerSize * t;
            const int centre = u8(b, r);
            if (centre == 0)
                continue;
            trigger.bindAll({std::int64_t(be32(b, r + 2)),
                             centre <= 8 ? lineOfCentre[centre - 1] : 0LL, dotted(b, r + 6),
                             be16(b, r + 10), std::int64_t(be32(b, r + 12)), u8(b, r + 16),
                             autom(r + 18)});
            trigger.step();
            trigger.reset();
        }
        // 9. Network anomalies.
        for (std::size_t a = 0; a < kAnomalySlots; ++a) {
            const std::size_t r = kAnomaly + kAnomalySize * a;
            if (be32(b, r) == 0)
                continue;
            InsertRestoredRow(m_db, "ANOMALIA_RETE",
                              {{"IP_LISTENER", dotted(b, r)},
                               {"CA", be16(b, r + 4)},
                               {"AUTID_SP_ANOM_RETE1", autom(r + 7)},
                               {"AUTID_SP_ANOM_RETE2", autom(r + 12)},
                               {"PERIODO", be16(b, r + 16)},
                               {"LATENZA", be16(b, r + 18)}});
        }
        // 10. Assignments, numbered after the expressions (also when there are none).
        const long long expressions = m_db.scalar("SELECT COUNT(*) FROM BOOLEAN_EXPRESSIONS").toInt();
        for (std::size_t k = 0; k < kCopyPairSlots; ++k) {
            const std::size_t r = kCopyPair + kPairSize * k;
            const std::int32_t source = autom(r + 1);
            if (source == 0)
                continue;
            InsertRestoredRow(m_db, "BOOLEAN_EXPRESSIONS",
                              {{"INDX", expressions + static_cast<long long>(k) + 1},
                               {"EXPR_STR", std::to_string(autom(r + 6)) + ":=" +
                                                std::to_string(source) + ";"}});
        }
        // 11. Test commands.
        for (std::size_t k = 0; k < kTestPairSlots; ++k) {
            const std::size_t r = kTestPair + kPairSize * k;
            if (be32(b, r + 1) == 0)
                continue;
            InsertRestoredRow(m_db, "TC_TEST",
                              {{"AUTOM_INDEX_TC", autom(r + 1)}, {"AUTOM_INDEX_SP", autom(r + 6)}});
        }
        // 12. IEC 61850 test settings.
        m_db.execute("UPDATE PARAMETRI_GENERALI SET AUT_CMD_TEST_61850 = ?, TMO_TPP_61850 = ?, "
                     "AUT_TS_PROVA_ESE_61850 = ?",
                     {maps.autom(be16(b, kTest61850)), std::int64_t(be32(b, kTest61850 + 4)),
                      maps.autom(be16(b, kTest61850 + 2))});
    });
    // 13. The IEDs' test points, for the IEC 61850 restore.
    m_maps.ied43sd.clear();
    m_maps.iedRtuTest.clear();
    for (std::size_t c = 1; c <= kIedSignalSlots; ++c) {
        const std::size_t r = kIedSignal + kIedSignalSize * (c - 1);
        m_maps.ied43sd[static_cast<int>(c)] = m_maps.autom(be16(b, r));
        m_maps.iedRtuTest[static_cast<int>(c)] = m_maps.autom(be16(b, r + 2));
    }
}

} // namespace dbpush
