// The plant's cards as the rebuild has written them, read from Equipaggiamento once: the
// restores look a point's card up here instead of querying the table per point.
#pragma once

#include <map>
#include <tuple>

namespace platform::db {
class Connection;
}

namespace dbpush {

class RestoreCards
{
public:
    explicit RestoreCards(platform::db::Connection &db);

    // Id_scheda of the first card (in table order) of the cell at a record's card position;
    // 0 when there is none.
    int cardAt(int cell, int position) const;
    // The same for the slot after that position, in the same subrack.
    int cardAfter(int cell, int position) const;
    // idTipoScheda of a card; 0 for none.
    int typeOf(int cardId) const;
    // A card of a mixed section (card types 28 and 41).
    bool isMixedSection(int cardId) const;
    // The first card of a type, in table order; 0 when there is none.
    int firstOfType(int type) const;

private:
    std::map<std::tuple<int, int, int>, int> m_byPlace; // (cell, subrack, slot) -> card
    std::map<int, int> m_types;                         // card -> type
    std::map<int, int> m_firstOfType;                   // type -> card
};

} // namespace dbpush
