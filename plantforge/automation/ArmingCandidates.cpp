// Candidate queries of the arming editor and summary.
#include "plantforge/automation/ArmingCandidates.h"

#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

namespace plantforge {

namespace {

QString text(const platform::db::Value &v)
{
    return v.isNull() ? QString() : QString::fromStdString(v.toText());
}

constexpr char kStatesSql[] =
    "SELECT A.AUTOM_INDX, S.DESCRIZIONE, S.WTT FROM SINGLEPOINTINFORMATION AS S, "
    "IEC_ADDR_LIST AS A WHERE S.INDICESPI = A.ID_PT AND A.CENTRO = 0 AND A.AUTOM_INDX > 0 AND "
    "S.TIPOPUNTO = 10";
constexpr char kBitstringsSql[] =
    "SELECT A.AUTOM_INDX, B.DESCRIZIONE FROM BITSTRING32BIT_OUTPUT AS B, IEC_ADDR_LIST AS A "
    "WHERE B.INDICEBITOUT = A.ID_PT AND A.CENTRO = 0 AND A.AUTOM_INDX > 0 AND B.TIPOPUNTO = 10";
constexpr char kCardLoadsSql[] =
    "SELECT A.AUTOM_INDX, S.DESCRIZIONE FROM IEC_ADDR_LIST AS A, SINGLECOMMAND AS S, "
    "TELECOMANDOSINGOLO1CONTATTO AS T, OCCUPAZIONEPOSIZIONEPUNTI AS O, EQUIPAGGIAMENTO AS E "
    "WHERE A.ID_PT = S.INDICESC AND S.ID = T.INDICESC AND T.ID_OCCUPAZIONE = O.ID_OCCUPAZIONE "
    "AND O.ID_SCHEDA = E.ID_SCHEDA AND E.IDTIPOSCHEDA = 26 AND A.CENTRO = 0 AND A.AUTOM_INDX > 0";
constexpr char kCommandOfIndexSql[] =
    "SELECT A.AUTOM_INDX, S.DESCRIZIONE FROM SINGLECOMMAND AS S, IEC_ADDR_LIST AS A "
    "WHERE S.INDICESC = A.ID_PT AND A.CENTRO = 0 AND A.AUTOM_INDX = ?";
constexpr char kAutomationCommandsSql[] =
    "SELECT A.AUTOM_INDX, S.DESCRIZIONE FROM SINGLECOMMAND AS S, IEC_ADDR_LIST AS A "
    "WHERE S.INDICESC = A.ID_PT AND A.CENTRO = 0 AND A.AUTOM_INDX > 0 AND S.TIPOPUNTO = 10";

// The logical loads' open commands join the loads; their release commands are described.
void readLogicalLoads(platform::db::Connection &db, ArmingCandidates &c, QSet<long long> *released)
{
    platform::db::Statement loads =
        db.prepare("SELECT SC_OPEN_LOGICO, SC_RESTORE_LOGICO FROM CARICHI_LOGICI ORDER BY rowid");
    platform::db::Statement command = db.prepare(kCommandOfIndexSql);
    while (loads.step()) {
        const platform::db::Value open = loads.column(0), restore = loads.column(1);
        command.reset();
        command.bindAll({open});
        if (command.step()) {
            c.loads.add(command.column(0).toInt(), text(command.column(1)));
            c.logicalLoad.insert(text(open), text(restore));
            if (released && !restore.isNull())
                released->insert(restore.toInt());
        }
        if (!released)
            continue;
        command.reset();
        command.bindAll({restore});
        if (command.step())
            c.logicalReleases.add(command.column(0).toInt(), text(command.column(1)));
    }
}

} // namespace

ArmingCandidates ArmingCandidates::read(platform::db::Connection &db)
{
    ArmingCandidates c;
    {
        platform::db::Statement st = db.prepare(kStatesSql);
        while (st.step()) {
            c.states.add(st.column(0).toInt(), text(st.column(1)));
            if (!st.column(2).isNull() && st.column(2).toInt() != 0)
                c.timeTaggedStates.insert(st.column(0).toInt());
        }
    }
    c.bitstrings.read(db, kBitstringsSql);
    {
        platform::db::Statement st = db.prepare(kCardLoadsSql);
        while (st.step()) {
            c.loads.add(st.column(0).toInt(), text(st.column(1)));
            c.releases.add(st.column(0).toInt(), text(st.column(1)));
        }
    }
    QSet<long long> released;
    readLogicalLoads(db, c, &released);
    platform::db::Statement st = db.prepare(kAutomationCommandsSql);
    while (st.step()) {
        const long long index = st.column(0).toInt();
        if (c.loads.contains(index) || released.contains(index))
            continue;
        c.loads.add(index, text(st.column(1)));
        c.releases.add(index, text(st.column(1)));
    }
    return c;
}

ArmingCandidates ArmingCandidates::readForSummary(platform::db::Connection &db)
{
    ArmingCandidates c;
    c.bitstrings.read(db, kBitstringsSql);
    c.loads.read(db, kCardLoadsSql);
    readLogicalLoads(db, c, nullptr);
    return c;
}

} // namespace plantforge
