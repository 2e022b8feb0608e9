#include "dbpush/compiler/LogicBlockPoints.h"

#include "dbpush/compiler/CompileMaps.h"

#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <cmath>
#include <string>

namespace dbpush {
namespace {

struct TableKey
{
    const char *table;
    const char *key;
};

// In LogicPointTable order.
constexpr TableKey kTables[] = {
    {"SINGLEPOINTINFORMATION", "INDICESPI"}, {"DOUBLEPOINTINFORMATION", "INDICEDPI"},
    {"MEASUREDNORMALIZEDVALUE", "INDICEMNV"}, {"SINGLECOMMAND", "INDICESC"},
    {"BITSTRING32BIT_OUTPUT", "INDICEBITOUT"},
};

std::int32_t int32(const platform::db::Value &v)
{
    return v.isNull() ? 0 : static_cast<std::int32_t>(v.toInt());
}

} // namespace

LogicBlockPoints::LogicBlockPoints(platform::db::Connection &db, const CompileMaps &maps)
    : m_db(db), m_maps(maps)
{
    for (const AutomIndexRow &r : maps.RowsInTableOrder)
        m_idsOfIndex[r.automIndx].push_back(r.idPt);

    platform::db::Statement cards = db.prepare(
        "SELECT I.AUTOM_INDX, O.POSIZIONE, E.PostoCarta, T.SHORTPULSE, S.WTT FROM IEC_ADDR_LIST "
        "AS I, SINGLECOMMAND AS S, TELECOMANDOSINGOLO1CONTATTO AS T, OCCUPAZIONEPOSIZIONEPUNTI "
        "AS O, Equipaggiamento AS E WHERE S.INDICESC = I.ID_PT AND T.INDICESC = S.ID AND "
        "O.ID_OCCUPAZIONE = T.ID_OCCUPAZIONE AND E.Id_scheda = O.ID_SCHEDA ORDER BY I.rowid, "
        "S.rowid, T.rowid");
    while (cards.step()) {
        CardCommand c;
        c.position = int32(cards.column(1));
        c.card = int32(cards.column(2));
        // Tenths of the stored pulse, rounded so that 0.3 gives 3 and not 2.
        c.pulse = static_cast<int>(std::lround(cards.column(3).toDouble() * 10.0));
        c.wtt = cards.column(4).toBool();
        m_cardCommands.try_emplace(int32(cards.column(0)), c);
    }

    auto automation = [&db, this](const char *table, const char *key, std::uint8_t plain,
                                  std::uint8_t timed, std::map<std::int32_t, AutomationPoint> &into) {
        platform::db::Statement s = db.prepare(
            std::string("SELECT I.AUTOM_INDX, P.[") + key + "], P.WTT FROM [" + table +
            "] AS P, IEC_ADDR_LIST AS I WHERE P.TIPOPUNTO = 10 AND I.CENTRO = 0 AND I.ID_PT = "
            "P.[" + key + "] ORDER BY P.rowid, I.rowid");
        while (s.step())
            into[int32(s.column(0))] =
                AutomationPoint{numberOfId(int32(s.column(1))), s.column(2).toBool() ? timed : plain};
    };
    automation("SINGLEPOINTINFORMATION", "INDICESPI", 1, 7, m_autoSp);
    automation("SINGLECOMMAND", "INDICESC", 13, 21, m_autoSc);

    platform::db::Statement exported = db.prepare(
        "SELECT F.IED_ID, I.AUTOM_INDX, S.INDICESPI FROM SINGLEPOINTINFORMATION AS S, "
        "IEC_ADDR_LIST AS I, EXP_FCDA AS F WHERE I.ID_PT = S.INDICESPI AND I.CENTRO = 0 AND "
        "F.ID_TS = S.INDICESPI ORDER BY S.rowid, F.rowid");
    while (exported.step())
        m_exported.try_emplace({int32(exported.column(0)), int32(exported.column(1))},
                               numberOfId(int32(exported.column(2))));
}

const LogicBlockPoints::Rows &LogicBlockPoints::rowsOf(LogicPointTable table) const
{
    const auto t = static_cast<std::size_t>(table);
    if (m_rows[t])
        return *m_rows[t];
    Rows &rows = m_rows[t].emplace();
    if (!m_db.hasTable(kTables[t].table))
        return rows;
    platform::db::Statement s = m_db.prepare(std::string("SELECT [") + kTables[t].key +
                                             "], WTT, ID, TIPOPUNTO FROM [" + kTables[t].table +
                                             "] ORDER BY rowid");
    while (s.step())
        rows.try_emplace(int32(s.column(0)),
                         Row{s.column(1).toBool(), int32(s.column(2)), int32(s.column(3)) == 10});
    return rows;
}

std::optional<LogicBlockPoints::Point>
LogicBlockPoints::byAutomIndex(LogicPointTable table, std::int32_t automIndex,
                               bool automationOnly) const
{
    const auto ids = m_idsOfIndex.find(automIndex);
    if (ids == m_idsOfIndex.end())
        return std::nullopt;
    const Rows &rows = rowsOf(table);
    for (const std::int32_t idPt : ids->second) {
        const auto row = rows.find(idPt);
        if (row != rows.end() && (!automationOnly || row->second.automation))
            return Point{row->second.wtt, row->second.id, idPt};
    }
    return std::nullopt;
}

int LogicBlockPoints::automSpWtt(std::int32_t automIndex) const
{
    const auto p = byAutomIndex(LogicPointTable::SinglePoint, automIndex);
    return p ? (p->wtt ? 1 : 0) : -1;
}

std::int32_t LogicBlockPoints::numberOfIndex(std::int32_t automIndex) const
{
    const auto it = m_maps.AutomIndexMap.find(automIndex);
    return it == m_maps.AutomIndexMap.end() ? 0 : it->second;
}

bool LogicBlockPoints::hasIndex(std::int32_t automIndex) const
{
    return m_maps.AutomIndexMap.count(automIndex) != 0;
}

std::int32_t LogicBlockPoints::numberOfId(std::int32_t idPt) const
{
    return m_maps.pointNumberOf(idPt);
}

std::optional<LogicBlockPoints::CardCommand>
LogicBlockPoints::cardCommand(std::int32_t automIndex) const
{
    const auto it = m_cardCommands.find(automIndex);
    if (it == m_cardCommands.end())
        return std::nullopt;
    return it->second;
}

std::int32_t LogicBlockPoints::exportedSinglePoint(std::int32_t automIndex,
                                                   std::int32_t iedId) const
{
    const auto it = m_exported.find({iedId, automIndex});
    return it == m_exported.end() ? 0 : it->second;
}

} // namespace dbpush
