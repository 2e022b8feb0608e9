#include "dbpush/points/RestoreCards.h"

#include "dbpush/compiler/CardPosition.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

namespace dbpush {

RestoreCards::RestoreCards(platform::db::Connection &db)
{
    platform::db::Statement rows =
        db.prepare("SELECT Id_scheda, IndiceCella, IndiceSubtelaio, PostoCarta, idTipoScheda "
                   "FROM Equipaggiamento ORDER BY rowid");
    while (rows.step()) {
        const auto at = [&rows](int c) { return static_cast<int>(rows.column(c).toInt()); };
        const int card = at(0), type = at(4);
        // The first row of a place wins, as a look-up of the first matching row finds it.
        m_byPlace.emplace(std::tuple{at(1), at(2), at(3)}, card);
        m_types.emplace(card, type);
        m_firstOfType.emplace(type, card);
    }
}

int RestoreCards::cardAt(int cell, int position) const
{
    const int subrack = SubrackOfPosition(position);
    const auto it = m_byPlace.find({cell, subrack, SlotOfPosition(subrack, position)});
    return it == m_byPlace.end() ? 0 : it->second;
}

int RestoreCards::cardAfter(int cell, int position) const
{
    const int subrack = SubrackOfPosition(position);
    const auto it = m_byPlace.find({cell, subrack, SlotOfPosition(subrack, position) + 1});
    return it == m_byPlace.end() ? 0 : it->second;
}

int RestoreCards::typeOf(int cardId) const
{
    const auto it = m_types.find(cardId);
    return it == m_types.end() ? 0 : it->second;
}

bool RestoreCards::isMixedSection(int cardId) const
{
    const int type = typeOf(cardId);
    return type == 28 || type == 41;
}

int RestoreCards::firstOfType(int type) const
{
    const auto it = m_firstOfType.find(type);
    return it == m_firstOfType.end() ? 0 : it->second;
}

} // namespace dbpush
