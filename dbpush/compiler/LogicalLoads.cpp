// The loads of the automation logic block: one 603-byte record per ARMAMENTI row (by ID),
// its open, restore and close commands with their relay cards, position masks and pulse
// lengths, and a card point per relay card that holds an open command.
//
// Offset  Size  Content
//      0     1  type of the arming bitstring command (11 with time tag, else 5)
//      1     4  BE32 running number of OBJ_NUM_BITSTRING
//      5     4  BE32 centre-0 IEC address of that point
//      9     5  armed single point OBJ_NUM_SP_ARMATO (7 / 1)
//     14     5  open command (21 / 13)
//     19    80  16 physical open commands SC_OPEN_01..16 (logical loads)
//     99     4  BE32 position mask     103  2  BE16 pulse length     105  4  BE32 card
//    109     1  0 logical load, 1 single-command load
//    110     5  restore command; 115 80 physical restore commands; 195/199/201 mask, pulse, card
//    205     1  1 for a single-command load with a release command
//    206     5  close command; 211 80 physical close commands; 291/295/297 mask, pulse, card
//    302     5  logical double point DP_LOGICO (8 / 2); 307 80 DP_01..16
//    387     5  logical power measure ME_PW_LOGICO (9 / 3); 392 80 ME_PW_01..16
//    472     5  blocking double point DP_BLOCCO (8 / 2); 477 80 DP_BLOCCO_01..16
//    557    20  test-frame, multicast, operation, release single points (type 7)
//    577     4  BE32 card point of the open command's card
//    581     4  BE32 running number of automation index 200001 + slot (ABIL_GOOSE)
//    585    16  GOOSE_CONTROL_BLOCK (ABIL_GOOSE)
//    602     1  1 when the open command is the IEC 61850 test command
#include "dbpush/compiler/CompileMaps.h"
#include "dbpush/compiler/GeneralBlock.h"
#include "dbpush/compiler/LogicBlock.h"
#include "dbpush/compiler/LogicBlockPass.h"
#include "dbpush/compiler/PlantProblems.h"

#include "platform/db/Connection.h"

#include <array>
#include <cstdio>
#include <vector>

namespace dbpush {
namespace {

using Table = LogicPointTable;

std::string format(const char *pattern, long long a, long long b = 0)
{
    char buf[160];
    std::snprintf(buf, sizeof buf, pattern, a, b);
    return buf;
}

// One CARICHI_LOGICI row: every column it has, by upper-case name.
struct LogicalRow
{
    std::map<std::string, std::int32_t> values;
    std::int32_t get(const std::string &column) const
    {
        const auto it = values.find(column);
        return it == values.end() ? 0 : it->second;
    }
};

std::vector<LogicalRow> readLogicalRows(platform::db::Connection &db)
{
    std::vector<LogicalRow> rows;
    if (!db.hasTable("CARICHI_LOGICI"))
        return rows;
    platform::db::Statement s = db.prepare("SELECT * FROM CARICHI_LOGICI ORDER BY rowid");
    while (s.step()) {
        LogicalRow r;
        for (int i = 0; i < s.columnCount(); ++i) {
            std::string name = s.columnName(i);
            for (char &c : name)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            const platform::db::Value v = s.column(i);
            r.values[name] = v.isNull() ? 0 : static_cast<std::int32_t>(v.toInt());
        }
        rows.push_back(std::move(r));
    }
    return rows;
}

std::string column(const char *prefix, int k)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%s_%02d", prefix, k);
    return buf;
}

struct GroupMask
{
    std::uint32_t mask = 0;
    std::int32_t card = 0;
    std::int32_t pulse = 0;
    bool onCard = false; // some command of the group sits on a relay card
};

class LoadPass
{
public:
    LoadPass(LogicPass &pass) : m_pass(pass), m_logical(readLogicalRows(pass.ctx.db))
    {
        for (const auto &[id, entry] : pass.ctx.maps.IecAddrMap)
            m_iecAddrOf.try_emplace(entry.pointNumber, entry.iecAddr[0]);
    }

    void run();

private:
    static constexpr const char *kTestCommand = "AUT_CMD_TEST_61850";

    // A group's position mask: a bit per physical command (bit 0 for one on no relay card);
    // the card and pulse length of the last one on a relay card.
    GroupMask logicalMask(const char *logicalColumn, const char *prefix, std::int32_t command,
                          std::size_t row)
    {
        GroupMask g;
        const LogicalRow *found = nullptr;
        for (const LogicalRow &r : m_logical)
            if (r.get(logicalColumn) == command) {
                found = &r;
                break;
            }
        if (!found)
            return g;
        for (int k = 1; k <= 16; ++k) {
            const std::int32_t v = found->get(column(prefix, k));
            if (v == 0)
                continue;
            int position = 0;
            if (const auto c = m_pass.points.cardCommand(v)) {
                position = c->position;
                g.card = c->card;
                g.pulse = c->pulse;
                g.onCard = true;
            }
            if (position < 0 || position > 31) {
                m_pass.ctx.problems.report("CARICHI_LOGICI", "row " + std::to_string(row),
                                           column(prefix, k) + ": card position " +
                                               std::to_string(position) +
                                               " does not fit the 32-bit position mask");
                continue;
            }
            g.mask |= 1u << position;
        }
        return g;
    }

    // The 16 physical entries of a group from offset at.
    void physical(std::size_t at, const LogicalRow &row, const char *prefix, Table table,
                  std::uint8_t plain, std::uint8_t timed, const char *message, std::size_t r)
    {
        for (int k = 1; k <= 16; ++k) {
            const std::int32_t v = row.get(column(prefix, k));
            if (v == 0)
                continue;
            const auto p = m_pass.points.byAutomIndex(table, v);
            if (!p)
                m_pass.ctx.problems.message(format(message, (long long)r, k - 1));
            m_pass.bytes.ref(at + 5 * std::size_t(k - 1), p && p->wtt ? timed : plain,
                             m_pass.points.numberOfIndex(v));
        }
    }

    void testCommand(std::size_t record, std::int32_t command)
    {
        const std::int32_t test = m_pass.parameters.integer(kTestCommand);
        if (m_pass.parameters.present() && command == test) {
            m_pass.results.testLoadPoint = m_pass.points.numberOfIndex(command);
            m_pass.bytes.u8(record + 602, 1);
        } else {
            m_pass.bytes.u8(record + 602, 0);
        }
    }

    // One logical command group; its card, when one of its commands sits on a relay card.
    std::optional<std::int32_t> logicalGroup(std::size_t rec, std::size_t at, std::int32_t command,
                              const char *logicalColumn, const char *prefix, const char *message,
                              const char *physicalMessage, std::size_t r, bool test)
    {
        const GroupMask g = logicalMask(logicalColumn, prefix, command, r);
        const auto sc = m_pass.points.byAutomIndex(Table::SingleCommand, command);
        if (!sc)
            m_pass.ctx.problems.message(format(message, (long long)r));
        m_pass.bytes.ref(at, sc && sc->wtt ? 21 : 13, m_pass.points.numberOfIndex(command));
        if (test)
            testCommand(rec, command);
        m_pass.bytes.be32(at + 85, g.mask);
        m_pass.bytes.be16(at + 89, static_cast<std::uint32_t>(g.pulse));
        m_pass.bytes.be32(at + 91, static_cast<std::uint32_t>(g.card));
        if (sc) {
            m_pass.results.commandCard[sc->idPt] = g.card;
            m_pass.results.commandMask[sc->idPt] = g.mask;
            m_pass.results.commandPulse[sc->idPt] = static_cast<std::uint16_t>(g.pulse);
        }
        const LogicalRow *row = nullptr;
        for (const LogicalRow &lr : m_logical)
            if (lr.get(logicalColumn) == command) {
                row = &lr;
                break;
            }
        if (row)
            physical(at + 5, *row, prefix, Table::SingleCommand, 13, 21, physicalMessage, r);
        if (!g.onCard)
            return std::nullopt;
        return g.card;
    }

    void logicalPoint(std::size_t at, std::int32_t index, Table table, std::uint8_t plain,
                      std::uint8_t timed, const char *message, std::size_t r)
    {
        const auto p = m_pass.points.byAutomIndex(table, index);
        if (!p)
            m_pass.ctx.problems.message(format(message, (long long)r));
        m_pass.bytes.ref(at, p && p->wtt ? timed : plain, m_pass.points.numberOfIndex(index));
    }

    // A single command of a single-command load at offset at (reference, then mask, pulse
    // and card at +85, +89, +91); its card when on a relay card.
    std::optional<std::int32_t> singleCommand(std::size_t at, std::int32_t command,
                                              const char *message, std::size_t n)
    {
        std::uint32_t mask = 0;
        std::int32_t card = 0, pulse = 0;
        bool wtt = false;
        std::optional<std::int32_t> loadCard;
        if (const auto c = m_pass.points.cardCommand(command)) {
            if (c->position < 0 || c->position > 31) {
                m_pass.ctx.problems.report("ARMAMENTI", "load " + std::to_string(n),
                                           "card position " + std::to_string(c->position) +
                                               " does not fit the 32-bit position mask");
            } else {
                mask = 1u << c->position;
            }
            card = c->card;
            pulse = c->pulse;
            wtt = c->wtt;
            loadCard = card;
        } else if (const auto a =
                       m_pass.points.byAutomIndex(Table::SingleCommand, command, true)) {
            wtt = a->wtt;
            card = -1;
        } else {
            m_pass.ctx.problems.message(format(message, (long long)n));
        }
        m_pass.bytes.ref(at, wtt ? 21 : 13, m_pass.points.numberOfIndex(command));
        m_pass.bytes.be32(at + 85, mask);
        m_pass.bytes.be16(at + 89, static_cast<std::uint32_t>(pulse));
        m_pass.bytes.be32(at + 91, static_cast<std::uint32_t>(card));
        return loadCard;
    }

    std::int32_t cardPoint(std::int32_t card)
    {
        const auto it = m_pass.results.cardPoint.find(card);
        if (it != m_pass.results.cardPoint.end())
            return it->second;
        CompileMaps &maps = m_pass.ctx.maps;
        IecAddrEntry entry;
        entry.pointNumber = maps.iecAddrCount;
        const std::int32_t id = maps.IecAddrMap.empty() ? 1 : maps.IecAddrMap.rbegin()->first + 1;
        maps.IecAddrMap[id] = entry;
        ++maps.iecAddrCount;
        m_pass.results.cardPoint[card] = entry.pointNumber;
        return entry.pointNumber;
    }

    LogicPass &m_pass;
    std::vector<LogicalRow> m_logical;
    std::map<std::int32_t, std::int32_t> m_iecAddrOf; // first entry of each running number
};

void LoadPass::run()
{
    using namespace LogicLayout;
    if (!m_pass.ctx.db.hasTable("ARMAMENTI"))
        return;
    LogicBytes &b = m_pass.bytes;
    PlantProblems &problems = m_pass.ctx.problems;
    LogicBlockPoints &points = m_pass.points;
    m_pass.results.testLoadPoint = 0;
    platform::db::Statement s = m_pass.ctx.db.prepare("SELECT * FROM ARMAMENTI ORDER BY ID");
    for (std::size_t i = 0; s.step(); ++i) {
        if (!m_pass.slot(i, kLoadSlots, "ARMAMENTI", "loads"))
            continue;
        const std::size_t rec = kLoad + kLoadSize * i;
        const std::size_t n = i + 1;

        const std::int32_t bitstring = IntOf(s, "OBJ_NUM_BITSTRING");
        const auto bs = points.byAutomIndex(Table::BitstringOutput, bitstring);
        if (!bs)
            problems.message(format("Load number %lld: bitstring bad configured.\r\n", (long long)n));
        const std::int32_t bsNumber = points.numberOfIndex(bitstring);
        b.ref(rec, bs && bs->wtt ? 11 : 5, bsNumber);
        const auto addr = m_iecAddrOf.find(bsNumber);
        b.be32(rec + 5, addr == m_iecAddrOf.end() ? 0 : static_cast<std::uint32_t>(addr->second));

        const std::int32_t armed = IntOf(s, "OBJ_NUM_SP_ARMATO");
        const auto sp = points.byAutomIndex(Table::SinglePoint, armed);
        if (!sp)
            problems.message(format("Load number %lld: alarm bad configured.\r\n", (long long)n));
        b.ref(rec + 9, sp && sp->wtt ? 7 : 1, points.numberOfIndex(armed));

        const char *const kSignals[] = {"OBJ_NUM_SP_TESTFRAME", "OBJ_NUM_SP_MULTICAST",
                                        "OBJ_NUM_SP_CMD_OP", "OBJ_NUM_SP_CMD_SB"};
        for (std::size_t k = 0; k < 4; ++k) {
            const std::int32_t v = IntOf(s, kSignals[k]);
            if (v != 0 && points.hasIndex(v))
                b.ref(rec + 557 + 5 * k, 7, points.numberOfIndex(v));
        }

        const std::int32_t release = IntOf(s, "OBJ_NUM_SC_SBLOCCO");
        const std::int32_t open = IntOf(s, "OBJ_NUM_CARICO");
        bool configured = false;
        std::optional<std::int32_t> loadCard;
        if (open != 0) {
            configured = true;
            std::size_t r = 0;
            const LogicalRow *logical = nullptr;
            for (std::size_t k = 0; k < m_logical.size(); ++k)
                if (m_logical[k].get("SC_OPEN_LOGICO") == open) {
                    logical = &m_logical[k];
                    r = k + 1;
                    break;
                }
            if (logical) {
                loadCard = logicalGroup(rec, rec + 14, open, "SC_OPEN_LOGICO", "SC_OPEN",
                                        "Logical Load number %lld: Open command bad configured.\r\n",
                                        "Logical Load number %lld: Physical Open command %lld bad "
                                        "configured.\r\n",
                                        r, true);
                b.u8(rec + 109, 0);
                logicalGroup(rec, rec + 110, logical->get("SC_RESTORE_LOGICO"),
                             "SC_RESTORE_LOGICO", "SC_RESTORE",
                             "Logical Load number %lld: Restore command bad configured.\r\n",
                             "Logical Load number %lld: Physical Restore command %lld bad "
                             "configured.\r\n",
                             r, false);
                if (const std::int32_t close = logical->get("SC_CLOSE_LOGICO"); close != 0)
                    logicalGroup(rec, rec + 206, close, "SC_CLOSE_LOGICO", "SC_CLOSE",
                                 "Logical Load number %lld: Close command bad configured.\r\n",
                                 "Logical Load number %lld: Physical Close command %lld bad "
                                 "configured.\r\n",
                                 r, false);
                logicalPoint(rec + 302, logical->get("DP_LOGICO"), Table::DoublePoint, 2, 8,
                             "Logical Load number %lld: Double Point bad configured.\r\n", r);
                physical(rec + 307, *logical, "DP", Table::DoublePoint, 2, 8,
                         "Logical Load number %lld: Physical Double Point %lld bad configured.\r\n",
                         r);
                logicalPoint(rec + 387, logical->get("ME_PW_LOGICO"), Table::Measure, 3, 9,
                             "Logical Load number %lld: Power ME bad configured.\r\n", r);
                physical(rec + 392, *logical, "ME_PW", Table::Measure, 3, 9,
                         "Logical Load number %lld: Physical Power ME %lld bad configured.\r\n", r);
                logicalPoint(rec + 472, logical->get("DP_BLOCCO"), Table::DoublePoint, 2, 8,
                             "Logical Load number %lld: Block DP bad configured.\r\n", r);
                physical(rec + 477, *logical, "DP_BLOCCO", Table::DoublePoint, 2, 8,
                         "Logical Load number %lld: Physical Block DP %lld bad configured.\r\n",
                         r);
            } else {
                loadCard = singleCommand(rec + 14, open,
                                         "Load %lld: Open command bad configured.\r\n", n);
                testCommand(rec, open);
                b.u8(rec + 109, 1);
                if (release != 0) {
                    singleCommand(rec + 110, release,
                                  "Load %lld: Restore command bad configured.\r\n", n);
                    b.u8(rec + 205, 1);
                }
            }
            b.be32(rec + 577, loadCard ? static_cast<std::uint32_t>(cardPoint(*loadCard)) : 0u);
        }
        if (FlagOf(s, "ABIL_GOOSE")) {
            b.be32(rec + 581, static_cast<std::uint32_t>(
                                  points.numberOfIndex(200001 + static_cast<std::int32_t>(i))));
            b.text(rec + 585, TextOf(s, "GOOSE_CONTROL_BLOCK"), 16);
        }
        if (!configured)
            problems.message(format("Load %lld not configured\r\n", (long long)n));
        b.be32(kLoadCount, static_cast<std::uint32_t>(i + 1));
    }
    const auto rows = static_cast<std::uint32_t>(m_pass.ctx.maps.iecAddrCount - 1);
    m_pass.ctx.block.update([rows](GeneralBlockFields &f) { f.iecAddrRows = rows; });
}

} // namespace

void CompileLoads(LogicPass &pass)
{
    LoadPass(pass).run();
}

void ReadLoads(const LogicView &b, LogicBlockRecords &records)
{
    using namespace LogicLayout;
    const std::size_t loads = SlotCount(b, kLoadCount, 4, kLoadSlots, "arming count");
    const auto sixteen = [&b](std::size_t at, std::array<LogicRef, 16> &refs, const char *what) {
        for (std::size_t n = 0; n < refs.size(); ++n)
            refs[n] = b.ref(at + 5 * n, what);
    };
    for (std::size_t m = 0; m < loads; ++m) {
        const std::size_t r = kLoad + kLoadSize * m;
        LoadRecord l;
        l.bitstring = b.ref(r, "OBJ_NUM_BITSTRING");
        l.armed = b.ref(r + 9, "OBJ_NUM_SP_ARMATO");
        l.open = b.ref(r + 14, "open command");
        sixteen(r + 19, l.opens, "SC_OPEN");
        l.singleCommandLoad = b.u8(r + 109, "load kind");
        l.restore = b.ref(r + 110, "restore command");
        sixteen(r + 115, l.restores, "SC_RESTORE");
        l.close = b.ref(r + 206, "close command");
        sixteen(r + 211, l.closes, "SC_CLOSE");
        l.logicalDp = b.ref(r + 302, "DP_LOGICO");
        sixteen(r + 307, l.dps, "DP");
        l.power = b.ref(r + 387, "ME_PW_LOGICO");
        sixteen(r + 392, l.powers, "ME_PW");
        l.blockingDp = b.ref(r + 472, "DP_BLOCCO");
        sixteen(r + 477, l.blockingDps, "DP_BLOCCO");
        l.testFrame = b.ref(r + 557, "OBJ_NUM_SP_TESTFRAME");
        l.multicast = b.ref(r + 562, "OBJ_NUM_SP_MULTICAST");
        l.operation = b.ref(r + 567, "OBJ_NUM_SP_CMD_OP");
        l.release = b.ref(r + 572, "OBJ_NUM_SP_CMD_SB");
        l.cardPoint = b.be32(r + 577, "card point");
        l.gooseEnable = b.be32(r + 581, "ABIL_GOOSE point");
        l.gooseControlBlock = b.fixedText(r + 585, 16, "GOOSE control block");
        records.loads.push_back(std::move(l));
    }
}

} // namespace dbpush
