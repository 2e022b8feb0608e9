#include "plantforge/iec61850/import/IedImport.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/KeptStatements.h"
#include "platform/db/Transaction.h"

#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace plantforge::iec61850 {

using platform::db::Connection;
using platform::db::Value;

namespace {

constexpr int kCentres = 6;        // control centres A-F
constexpr int kSourceIec61850 = 20; // TIPOPUNTO of points fed by an IED
constexpr int kReservedFirst = 200001;
constexpr int kReservedLast = 200064;

// The import's statements, each prepared once for the whole import: an IED of a few hundred
// variables runs thousands of them.
class Sql
{
public:
    explicit Sql(Connection &db) : m_db(db) {}

    void run(const std::string &sql, const std::vector<Value> &params = {})
    {
        platform::db::Statement &s = statement(sql, params);
        while (s.step()) {
        }
        s.reset();
    }

    Value scalar(const std::string &sql, const std::vector<Value> &params = {})
    {
        platform::db::Statement &s = statement(sql, params);
        Value v = s.step() ? s.column(0) : Value();
        s.reset();
        return v;
    }

    platform::db::Statement &statement(const std::string &sql, const std::vector<Value> &params)
    {
        auto it = m_statements.find(sql);
        if (it == m_statements.end())
            it = m_statements.emplace(sql, m_db.prepare(sql)).first;
        it->second.reset();
        it->second.clearBindings();
        it->second.bindAll(params);
        return it->second;
    }

    Connection &db() { return m_db; }

    // After an error: no statement of the import may still run when its savepoint is undone.
    void resetAll()
    {
        for (auto &[text, statement] : m_statements)
            statement.reset();
    }
    void clear() { m_statements.clear(); }

private:
    Connection &m_db;
    std::unordered_map<std::string, platform::db::Statement> m_statements;
};

int readProtocolVersion(Sql &db)
{
    return int(db.scalar("SELECT ProtVers FROM Parametri_Generali LIMIT 1").toInt());
}

std::string highestAddressSql(const ImportPointTable &t, bool protocol2, bool wtt)
{
    if (protocol2)
        return "SELECT MAX(IEC_ADDR) FROM IEC_ADDR_LIST WHERE CENTRO = ? AND (IEC_ADDR < 200001 OR "
               "IEC_ADDR > 200064)";
    std::string sql = std::string("SELECT MAX(L.IEC_ADDR) FROM IEC_ADDR_LIST AS L JOIN ") + t.table +
                      " AS P ON L.ID_PT = P." + t.indexColumn + " WHERE L.CENTRO = ?";
    if (t.hasWtt)
        sql += wtt ? " AND COALESCE(P.WTT, 0) <> 0" : " AND COALESCE(P.WTT, 0) = 0";
    if (std::string(t.table) == "SINGLEPOINTINFORMATION" && wtt)
        sql += " AND (L.IEC_ADDR < 200001 OR L.IEC_ADDR > 200064)";
    return sql;
}

int nextAddress(Sql &db, int centre, const ImportPointTable &t, bool wtt, bool protocol2)
{
    long long m = db.scalar(highestAddressSql(t, protocol2, wtt), {centre}).toInt();
    const bool skipsBlock = protocol2 || (std::string(t.table) == "SINGLEPOINTINFORMATION" && wtt);
    if (skipsBlock && m == kReservedFirst - 1)
        m = kReservedLast;
    return int(m + 1);
}

int nextPointIndex(Sql &db)
{
    const Value v = db.scalar("SELECT MAX(INDICE_IEC) FROM QUERY_INDICI_IEC");
    return v.isNull() ? 1 : int(v.toInt() + 1);
}

int lookupCommonAddress(Sql &db, int centre, int pointIndex)
{
    Value own = db.scalar("SELECT COMM_ADDR FROM IEC_ADDR_LIST WHERE CENTRO = ? AND ID_PT = ?",
                          {centre, pointIndex});
    if (!own.isNull())
        return int(own.toInt());
    const long long last =
        db.scalar("SELECT COMM_ADDR FROM IEC_ADDR_LIST WHERE CENTRO = ? ORDER BY rowid DESC LIMIT 1",
                  {centre})
            .toInt();
    if (last != 0)
        return int(last);
    // A union holds distinct values and comes back sorted: its first row is the lowest.
    Value line = db.scalar("SELECT P.COMM_ADDR FROM PARMS_104 AS P JOIN PARMS_BIND_CENT AS B ON "
                           "B.ID_PROT = P.ID_PROT WHERE B.CENTR_BIND = ? "
                           "UNION SELECT P.COM_ADDR_ASDU FROM PARMS_101 AS P JOIN PARMS_BIND_CENT "
                           "AS B ON B.ID_PROT = P.ID_PROT WHERE B.CENTR_BIND = ? ORDER BY 1",
                           {centre, centre});
    return line.isNull() ? 0 : int(line.toInt());
}

// replace false: the IED is known to have no rows, so there is nothing to delete.
void writeRcbReports(Sql &db, int iedId, const std::map<std::string, scl::TRcbInfo> &reports,
                     const TextSet &enabled, bool replace = true)
{
    if (replace)
        db.run("DELETE FROM RCB_LIST WHERE IED_ID = ? AND TIPO_CB = 1", {iedId});
    for (const auto &[key, r] : reports) {
        if (!enabled.count(key))
            continue;
        db.run("INSERT INTO RCB_LIST (IED_ID, LD_NAME, LN_NAME, RCB_NAME, DATASET, RCB_ID, "
               "ENABLED_INDEX, INTEGRITY_PERIOD, TRIGGER_OPTIONS, BUFFERED, TIPO_CB) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)",
               {iedId, r.LdInst, r.LnName, r.Name, r.DataSet, r.RptId, r.EnabledIndex,
                r.IntegrityPeriod, r.TriggerOptions, r.Buffered});
    }
}

void writeRcbGoose(Sql &db, int iedId, const std::string &iedName,
                   const std::map<std::string, scl::TGseInfo> &gseControls,
                   const std::map<std::string, scl::TGseAddrInfo> &gseAddresses, const TextSet &enabled,
                   bool replace = true)
{
    if (replace)
        db.run("DELETE FROM RCB_LIST WHERE IED_ID = ? AND TIPO_CB = 2", {iedId});
    for (const auto &[key, g] : gseControls) {
        if (!enabled.count(key))
            continue;
        scl::TGseAddrInfo address;
        auto a = gseAddresses.find(iedName + "/" + g.LdInst + "/" + g.Name);
        if (a != gseAddresses.end())
            address = a->second;
        db.run("INSERT INTO RCB_LIST (IED_ID, LD_NAME, LN_NAME, RCB_NAME, DATASET, RCB_ID, TIPO_CB, "
               "CONF_REV, APP_ID, MAC_ADDR) VALUES (?, ?, ?, ?, ?, ?, 2, ?, ?, ?)",
               {iedId, g.LdInst, g.LnName, g.Name, g.DataSet, g.AppId, g.ConfRev, address.AppId,
                address.MacAddress});
    }
}

void writeLnTypes(Sql &db, int iedId, const TextMap &lnTypes, bool replace = true)
{
    if (replace)
        db.run("DELETE FROM LN_TYPE WHERE IED_ID = ?", {iedId});
    for (const auto &[ln, type] : lnTypes)
        db.run("INSERT INTO LN_TYPE (IED_ID, LN_NAME, LN_TYPE) VALUES (?, ?, ?)", {iedId, ln, type});
}

void writeLnStructs(Sql &db, int iedId, const std::string &fc, const TextMap &texts)
{
    for (const auto &[type, text] : texts)
        db.run("INSERT INTO LN_STRUCT (IED_ID, LNTYPE_NAME, LN_STRUCT) VALUES (?, ?, ?)",
               {iedId, type + "$" + fc, text});
}

// The running state of one import: the numbers it hands out are worked out from the database
// once and then counted on, as nothing else writes while the import's transaction is open.
// The point index and the highest addresses handed out so far. A run keeps them from one IED to
// the next while nothing but the run changed the plant (the scans for the highest address are
// most of the import's reading).
struct NumberingCache
{
    std::optional<int> nextIndex;
    std::unordered_map<std::string, int> last;
};

class Numbering
{
public:
    Numbering(Sql &db, NumberingCache &cache)
        : m_db(db), m_protocol2(readProtocolVersion(db) == 2), m_nextIndex(cache.nextIndex), m_last(cache.last)
    {
    }

    int pointIndex()
    {
        if (!m_nextIndex)
            m_nextIndex = nextPointIndex(m_db);
        return (*m_nextIndex)++;
    }

    int address(int centre, const ImportPointTable &t, bool wtt)
    {
        const std::string key = m_protocol2 ? std::to_string(centre)
                                            : std::to_string(centre) + "/" + t.table + (wtt ? "/1" : "/0");
        auto it = m_last.find(key);
        int next;
        if (it == m_last.end()) {
            next = nextAddress(m_db, centre, t, wtt, m_protocol2);
        } else {
            next = it->second + 1;
            const bool skipsBlock = m_protocol2 || (std::string(t.table) == "SINGLEPOINTINFORMATION" && wtt);
            if (skipsBlock && next == kReservedFirst)
                next = kReservedLast + 1;
        }
        // A command row has the table's default WTT, so only monitor points are counted on.
        if (m_protocol2 || !t.command)
            m_last[key] = next;
        return next;
    }

    int commonAddress(int centre, int pointIndex)
    {
        auto it = m_common.find(centre);
        if (it != m_common.end())
            return it->second;
        const int c = lookupCommonAddress(m_db, centre, pointIndex);
        m_common[centre] = c;
        return c;
    }

private:
    Sql &m_db;
    bool m_protocol2;
    std::optional<int> &m_nextIndex;
    std::unordered_map<std::string, int> &m_last;
    std::unordered_map<int, int> m_common;
};

std::string addressRowsSql(bool monitor)
{
    std::string sql = monitor ? "INSERT INTO IEC_ADDR_LIST (ID_PT, TIPO_PT, IEC_ADDR, COMM_ADDR, CENTRO, AUTOM_INDX, "
                                "DATASET_ID) VALUES "
                              : "INSERT INTO IEC_ADDR_LIST (ID_PT, TIPO_PT, IEC_ADDR, COMM_ADDR, CENTRO, AUTOM_INDX) "
                                "VALUES ";
    for (int centre = 0; centre < kCentres; ++centre)
        sql += std::string(centre ? ", " : "") + (monitor ? "(?, 0, ?, ?, ?, 0, 4)" : "(?, 0, ?, ?, ?, 0)");
    return sql;
}

int insertPoint(Sql &db, Numbering &numbers, const ImportPointTable &t, bool wtt, bool floating)
{
    const int index = numbers.pointIndex();
    const std::string table = t.table;
    if (t.command) {
        if (table == "SETPOINTCOMMAND")
            db.run("INSERT INTO SETPOINTCOMMAND (IndiceSPC, TIPOPUNTO, FondoScalaSupUnitTecno, "
                       "FondoScalaInfUnitTecno) VALUES (?, ?, 32767, -32768)",
                       {index, kSourceIec61850});
        else
            db.run("INSERT INTO " + table + " (" + t.indexColumn + ", TIPOPUNTO) VALUES (?, ?)",
                       {index, kSourceIec61850});
    } else {
        db.run("INSERT INTO " + table + " (" + t.indexColumn + ", TIPOPUNTO, WTT) VALUES (?, ?, ?)",
                   {index, kSourceIec61850, wtt});
    }
    const long long rowId = db.db().lastInsertId();
    // The six centres' rows in one statement (each lookup reads only its own centre's rows, so
    // working them out first gives the same numbers).
    std::vector<Value> rows;
    rows.reserve(4 * kCentres);
    for (int centre = 0; centre < kCentres; ++centre) {
        const int address = numbers.address(centre, t, t.command ? false : wtt);
        const int common = numbers.commonAddress(centre, index);
        rows.insert(rows.end(), {index, address, common, centre});
    }
    static const std::string commandRows = addressRowsSql(false);
    static const std::string monitorRows = addressRowsSql(true);
    db.run(t.command ? commandRows : monitorRows, rows);
    if (!t.command && table == "MEASUREDNORMALIZEDVALUE")
        db.run("INSERT INTO IEC61850_M_ME (ID_PT, MFV, INF_VAL, SUP_VAL, CENTROA, CENTROB, CENTROC, "
                   "EVENTOCENTROA, EVENTOCENTROB, EVENTOCENTROC, TrattLogLocale, DATA_RED, SOGLIA_HH_POS, "
                   "SOGLIA_H_POS, SOGLIA_L_POS, SOGLIA_LL_POS, SOGLIA_HH_NEG, SOGLIA_H_NEG, SOGLIA_L_NEG, "
                   "SOGLIA_LL_NEG) VALUES (?, ?, -32768, 32767, ?, ?, ?, ?, ?, ?, ?, 300, -1, -1, -1, -1, "
                   "-1, -1, -1, -1)",
                   {rowId, floating ? 1 : 0, true, true, true, true, true, true, true});
    return index;
}

std::string cutBeforeLast(const std::string &r, char separator)
{
    const std::size_t at = r.rfind(separator);
    if (at == std::string::npos || at == 0)
        return r;
    return r.substr(0, at);
}

// The members of one dataset indexed once for the whole import.
class MemberIndex
{
public:
    explicit MemberIndex(const std::vector<std::string> &members)
    {
        for (std::size_t i = 0; i < members.size(); ++i)
            m_positions[members[i]] = int(i);
    }

    int match(const std::string &r, std::string &matched) const
    {
        std::string work = r;
        std::size_t length = r.size();
        for (;;) {
            matched = work;
            auto it = m_positions.find(work);
            if (it != m_positions.end())
                return it->second;
            std::size_t k = length;
            bool found = false;
            for (; k >= 1; --k)
                if (k < work.size() && (work[k] == '.' || work[k] == '$')) {
                    found = true;
                    break;
                }
            if (!found)
                return -1;
            work.resize(k);
            length = k - 1;
            if (length == 0)
                return -1;
        }
    }

private:
    std::unordered_map<std::string, int> m_positions;
};

} // namespace

const std::vector<ImportPointTable> &ImportPointTables()
{
    static const std::vector<ImportPointTable> tables = {
        {"M_SP", 1, "SINGLEPOINTINFORMATION", "INDICESPI", false, true},
        {"M_DP", 2, "DOUBLEPOINTINFORMATION", "INDICEDPI", false, true},
        {"M_ME", 3, "MEASUREDNORMALIZEDVALUE", "INDICEMNV", false, true},
        {"M_MF", 4, "MEASUREDNORMALIZEDVALUE", "INDICEMNV", false, true},
        {"M_IT", 5, "INTEGRATEDTOTALS", "INDICEIT", false, true},
        {"C_SC", 6, "SINGLECOMMAND", "INDICESC", true, true},
        {"C_DC", 7, "DOUBLECOMMAND", "INDICEDC", true, true},
        {"M_ST", 8, "STEPPOSITIONINFORMATION", "INDICESTPI", false, true},
        {"C_SE", 9, "SETPOINTCOMMAND", "INDICESPC", true, false},
        {"C_BO", 10, "BITSTRING32BIT_OUTPUT", "INDICEBITOUT", true, true},
    };
    return tables;
}

const ImportPointTable *ImportPointTableOf(const std::string &kind)
{
    for (const ImportPointTable &t : ImportPointTables())
        if (kind == t.kind)
            return &t;
    return nullptr;
}

int PointKindCode(const std::string &kind)
{
    const ImportPointTable *t = ImportPointTableOf(kind);
    return t ? t->code : 0;
}

int MatchFcdaPrefix(const std::string &variable, const std::vector<std::string> &members,
                    std::string &matched)
{
    return MemberIndex(members).match(variable, matched);
}

std::string QualityPathOf(const std::string &r) { return cutBeforeLast(r, '$') + "$q"; }
std::string TimePathOf(const std::string &r) { return cutBeforeLast(r, '$') + "$t"; }
std::string TransIndPathOf(const std::string &r) { return cutBeforeLast(r, '.') + "$transInd"; }

int NextImportPointIndex(Connection &db)
{
    Sql sql(db);
    return nextPointIndex(sql);
}

int NextImportIecAddress(Connection &db, int centre, const ImportPointTable &table, bool wtt)
{
    Sql sql(db);
    return nextAddress(sql, centre, table, wtt, readProtocolVersion(sql) == 2);
}

int ImportCommonAddress(Connection &db, int centre, int pointIndex)
{
    Sql sql(db);
    return lookupCommonAddress(sql, centre, pointIndex);
}

void WriteRcbReports(Connection &db, int iedId, const std::map<std::string, scl::TRcbInfo> &reports,
                     const TextSet &enabled)
{
    Sql sql(db);
    writeRcbReports(sql, iedId, reports, enabled);
}

void WriteRcbGoose(Connection &db, int iedId, const std::string &iedName,
                   const std::map<std::string, scl::TGseInfo> &gseControls,
                   const std::map<std::string, scl::TGseAddrInfo> &gseAddresses, const TextSet &enabled)
{
    Sql sql(db);
    writeRcbGoose(sql, iedId, iedName, gseControls, gseAddresses, enabled);
}

void WriteLnTypes(Connection &db, int iedId, const TextMap &lnTypes)
{
    Sql sql(db);
    writeLnTypes(sql, iedId, lnTypes);
}

void WriteLnStructs(Connection &db, int iedId, const std::string &fc, const TextMap &texts)
{
    Sql sql(db);
    writeLnStructs(sql, iedId, fc, texts);
}

namespace {

// One IED's rows, without a transaction of its own; false when the progress asked to stop.
// hasRows false: the IED is known to have no rows in the tables the import replaces.
bool importRows(Sql &sql, NumberingCache &cache, bool hasRows, const std::string &iedName, int iedId,
                const TIedConfig &model, TextMap selection, const TextSet &reportBlocks,
                const TextSet &gooseBlocks, const TextSet &timeTagged, ImportProgress *progress)
{
    const bool emptySelection = selection.empty();
    std::unordered_map<std::string, int> existing;
    if (hasRows) {
        auto &rows = sql.statement("SELECT VAR_NAME, ID_TS, DATASET FROM EXP_FCDA WHERE IED_ID = ? ORDER BY ID",
                                   {iedId});
        while (rows.step()) {
            const std::string var = rows.column(0).toText();
            existing[var] = int(rows.column(1).toInt());
            if (emptySelection)
                selection[var] = rows.column(2).toText();
        }
        rows.reset();
    }
    if (hasRows)
        sql.run("DELETE FROM EXP_FCDA WHERE IED_ID = ?", {iedId});
    if (progress)
        progress->start(iedName, int(selection.size()));

    Numbering numbers(sql, cache);
    std::unordered_map<std::string, MemberIndex> members;
    const std::vector<std::string> none;
    auto memberIndex = [&](const std::string &dataset) -> const MemberIndex & {
        auto it = members.find(dataset);
        if (it == members.end()) {
            auto ds = model.DataSets.find(dataset);
            it = members.emplace(dataset, MemberIndex(ds == model.DataSets.end() ? none : ds->second)).first;
        }
        return it->second;
    };
    auto insertRow = [&](int point, int code, const std::string &var, const std::string &member,
                         const std::string &dataset, int pos, int contrib) {
        sql.run("INSERT INTO EXP_FCDA (IED_ID, ID_TS, TIPO_PT, VAR_NAME, EXP_FCDA, DATASET, POS, "
                "CONTRIB) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                {iedId, point, code, var, member, dataset, pos, contrib});
    };
    auto existingPoint = [&](const std::string &var) {
        auto it = existing.find(var);
        return it == existing.end() ? 0 : it->second;
    };

    int n = 0;
    for (const std::string &r : model.VarNames) {
        if (progress && !progress->step(n))
            return false;
        ++n;
        auto selected = selection.find(r);
        if (selected == selection.end())
            continue;
        auto kindIt = model.VarKind.find(r);
        const std::string kind = kindIt == model.VarKind.end() ? std::string() : kindIt->second;
        const ImportPointTable *table = ImportPointTableOf(kind);
        const int code = table ? table->code : 0;
        if (table && table->command) {
            int point = existingPoint(r);
            if (point == 0)
                point = insertPoint(sql, numbers, *table, false, false);
            insertRow(point, code, r, "-", "-", 0, 0);
        }
        const std::string &dataset = selected->second;
        const MemberIndex &index = memberIndex(dataset);
        std::string matched;
        const int p = index.match(r, matched);
        if (p == -1)
            continue;
        int point = existingPoint(r);
        if (point == 0) {
            if (!table || table->command)
                continue;
            point = insertPoint(sql, numbers, *table, timeTagged.count(r) > 0, kind == "M_MF");
        }
        insertRow(point, code, r, matched, dataset, p, 0);
        const std::string rq = QualityPathOf(r);
        std::string fq;
        if (int pq = index.match(rq, fq); pq != -1)
            insertRow(point, code, rq, fq, dataset, pq, 1);
        const std::string rt = TimePathOf(r);
        std::string ft;
        if (int pt = index.match(rt, ft); pt != -1)
            insertRow(point, code, rt, ft, dataset, pt, 2);
        if (r.find("valWTr.posVal") != std::string::npos) {
            const std::string ri = TransIndPathOf(r);
            std::string fi;
            if (int pi = index.match(ri, fi); pi != -1)
                insertRow(point, code, ri, fi, dataset, pi, 3);
        }
    }
    writeRcbReports(sql, iedId, model.Reports, reportBlocks, hasRows);
    writeRcbGoose(sql, iedId, iedName, model.GseControls, model.GseAddresses, gooseBlocks, hasRows);
    writeLnTypes(sql, iedId, model.LnTypes, hasRows);
    if (hasRows)
        sql.run("DELETE FROM LN_STRUCT WHERE IED_ID = ?", {iedId});
    writeLnStructs(sql, iedId, "MX", model.LnStructMx);
    writeLnStructs(sql, iedId, "ST", model.LnStructSt);
    writeLnStructs(sql, iedId, "CO", model.LnStructCo);
    return true;
}

} // namespace

struct IedImportRun::State
{
    explicit State(Connection &c) : db(c), kept(c), transaction(std::in_place, c), sql(c) {}
    Connection &db;
    platform::db::KeptStatements kept; // the savepoints' own statements
    std::optional<platform::db::Transaction> transaction;
    Sql sql;
    NumberingCache numbers;
    // The IEDs with rows in the tables an import replaces, read once: without an index on
    // IED_ID each of those deletes is a scan of its table.
    std::optional<std::unordered_set<int>> iedsWithRows;
    long long changesSeen = -1; // the connection's change count when numbers was last right
    ImportOutcome ended; // what later calls return once the run has ended
    bool committed = false;
};

IedImportRun::IedImportRun(Connection &db) : m(std::make_unique<State>(db)) {}

// The members end in reverse order: the statements first, then the transaction (rolled back
// unless committed), then the kept savepoint statements.
IedImportRun::~IedImportRun() = default;

bool IedImportRun::open() const
{
    return m->transaction && m->transaction->active();
}

void IedImportRun::end(ImportOutcome outcome)
{
    m->ended = std::move(outcome);
    m->sql.clear();
    if (m->transaction && m->transaction->active() && m->db.inTransaction()) {
        try {
            m->transaction->rollback();
        } catch (const platform::DbError &) {
            // SQLite has undone it already.
        }
    }
    m->transaction.reset();
}

ImportOutcome IedImportRun::importIed(const std::string &iedName, int iedId, const TIedConfig &model,
                                      TextMap selection, TextSet reportBlocks, TextSet gooseBlocks,
                                      TextSet timeTagged, ImportProgress *progress)
{
    if (!open())
        return m->ended;
    ImportOutcome outcome;
    try {
        if (m->db.totalChanges() != m->changesSeen) {
            m->numbers = {};
            m->iedsWithRows.reset();
        }
        if (!m->iedsWithRows) {
            m->iedsWithRows.emplace();
            auto &ids = m->sql.statement("SELECT IED_ID FROM EXP_FCDA UNION SELECT IED_ID FROM RCB_LIST UNION "
                                         "SELECT IED_ID FROM LN_TYPE UNION SELECT IED_ID FROM LN_STRUCT",
                                         {});
            while (ids.step())
                m->iedsWithRows->insert(int(ids.column(0).toInt()));
            ids.reset();
        }
        const bool hasRows = m->iedsWithRows->count(iedId) > 0;
        platform::db::Transaction savepoint(m->db);
        bool done = false;
        try {
            done = importRows(m->sql, m->numbers, hasRows, iedName, iedId, model, std::move(selection), reportBlocks,
                              gooseBlocks, timeTagged, progress);
        } catch (const platform::DbError &) {
            m->sql.resetAll();
            m->numbers = {};
            m->iedsWithRows.reset();
            m->changesSeen = -1;
            throw;
        }
        if (!done) {
            savepoint.rollback();
            outcome.status = ImportOutcome::Status::Cancelled;
            end(outcome);
            return outcome;
        }
        savepoint.commit();
        m->iedsWithRows->insert(iedId);
        m->changesSeen = m->db.totalChanges();
    } catch (const platform::DbError &e) {
        m->numbers = {};
        m->iedsWithRows.reset();
        m->changesSeen = -1;
        outcome.status = ImportOutcome::Status::Failed;
        outcome.error = e.message();
        // Some errors make SQLite undo the whole transaction: then the IEDs before are gone too.
        if (!m->db.inTransaction())
            end(outcome);
    }
    return outcome;
}

ImportOutcome IedImportRun::commit()
{
    if (m->committed)
        return {};
    if (!open())
        return m->ended;
    try {
        m->sql.clear();
        m->transaction->commit();
        m->transaction.reset();
        m->committed = true;
        m->ended.status = ImportOutcome::Status::Failed;
        m->ended.error = "the import run has ended";
        return {};
    } catch (const platform::DbError &e) {
        ImportOutcome failed;
        failed.status = ImportOutcome::Status::Failed;
        failed.error = e.message();
        end(failed);
        return failed;
    }
}

ImportOutcome ImportIedIntoPlant(Connection &db, const std::string &iedName, int iedId,
                                 const TIedConfig &model, TextMap selection, TextSet reportBlocks,
                                 TextSet gooseBlocks, TextSet timeTagged, ImportProgress *progress)
{
    try {
        IedImportRun run(db);
        const ImportOutcome outcome = run.importIed(iedName, iedId, model, std::move(selection),
                                                    std::move(reportBlocks), std::move(gooseBlocks),
                                                    std::move(timeTagged), progress);
        return outcome.ok() ? run.commit() : outcome;
    } catch (const platform::DbError &e) {
        ImportOutcome failed;
        failed.status = ImportOutcome::Status::Failed;
        failed.error = e.message();
        return failed;
    }
}

} // namespace plantforge::iec61850
