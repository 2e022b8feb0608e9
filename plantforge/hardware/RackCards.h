// The cards of one rack in EQUIPAGGIAMENTO: lookup, slot rules, insert, delete and move.
#pragma once

#include "plantforge/hardware/CardTypeTable.h"

#include <optional>
#include <vector>

namespace platform::db {
class Connection;
}

namespace plantforge {

struct RackCard
{
    long long id = 0; // ID_SCHEDA
    int type = 0;     // IDTIPOSCHEDA
    int slot = 0;     // POSTOCARTA
};

class RackCards
{
public:
    RackCards(platform::db::Connection &db, int rack, RackKind kind);

    int rack() const { return m_rack; }
    RackKind kind() const { return m_kind; }

    std::vector<RackCard> cards() const;
    std::optional<RackCard> cardAt(int slot) const;

    // The message a new card of `type` at `slot` is refused with, or 0. The slot itself is not
    // tested (a pair's right-hand slot is): the editors offer Insert only on an empty slot.
    int checkSlot(int slot, int type) const;
    // Writes the card's row (and its backup half's) with a parameter row each, in one
    // transaction; returns the main key. Only after checkSlot accepted.
    long long insertCard(int slot, int type);
    // Deletes the card at `slot` (with its backup half) and everything that belonged to it, in
    // one transaction. False when the slot is empty.
    bool deleteCard(int slot);

    // The message a move of card `cardId` to (`rack`, `slot`) is refused with, or 0: the place
    // must be free and the card must obey the slot rules of the destination.
    static int checkMove(platform::db::Connection &db, RackKind kind, long long cardId, int rack,
                         int slot);
    static void moveCard(platform::db::Connection &db, long long cardId, int rack, int slot);

private:
    platform::db::Connection &m_db;
    int m_rack;
    RackKind m_kind;
};

} // namespace plantforge
