// Card rows of one rack; every change is one transaction.
#include "plantforge/hardware/RackCards.h"

#include "plantforge/framework/OrphanCleanup.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <string>

namespace plantforge {

namespace {

using platform::db::Connection;
using platform::db::Value;

constexpr const char *kSelectRack =
    "SELECT ID_SCHEDA, IDTIPOSCHEDA, POSTOCARTA FROM EQUIPAGGIAMENTO "
    "WHERE INDICESUBTELAIO = ? ORDER BY POSTOCARTA, ID_SCHEDA";
constexpr const char *kInsertCard =
    "INSERT INTO EQUIPAGGIAMENTO (IDTIPOSCHEDA, POSTOCARTA, INDICESUBTELAIO) VALUES (?, ?, ?)";
constexpr const char *kDeleteCard = "DELETE FROM EQUIPAGGIAMENTO WHERE ID_SCHEDA = ?";
constexpr const char *kCountAt =
    "SELECT COUNT(*) FROM EQUIPAGGIAMENTO WHERE INDICESUBTELAIO = ? AND POSTOCARTA = ?";
constexpr const char *kCountFaultRecorders =
    "SELECT COUNT(*) FROM EQUIPAGGIAMENTO WHERE INDICESUBTELAIO = ? AND IDTIPOSCHEDA IN (38, 39) "
    "AND ID_SCHEDA <> ?";
constexpr const char *kTypeOf = "SELECT IDTIPOSCHEDA FROM EQUIPAGGIAMENTO WHERE ID_SCHEDA = ?";
constexpr const char *kMoveCard =
    "UPDATE EQUIPAGGIAMENTO SET INDICESUBTELAIO = ?, POSTOCARTA = ? WHERE ID_SCHEDA = ?";

bool occupiedAt(Connection &db, int rack, int slot)
{
    return db.scalar(kCountAt, {rack, slot}).toInt() > 0;
}

// `except` leaves the moving card itself out of the one-per-rack count.
bool holdsFaultRecorder(Connection &db, int rack, long long except)
{
    return db.scalar(kCountFaultRecorders, {rack, except}).toInt() > 0;
}

long long insertRow(Connection &db, int rack, int slot, int type, const char *parameterTable)
{
    db.execute(kInsertCard, {type, slot, rack});
    const long long key = db.lastInsertId();
    // The table name comes from the card type table, never from the user.
    db.execute(std::string("INSERT INTO ") + parameterTable + " (ID_SCHEDA) VALUES (?)", {key});
    return key;
}

} // namespace

RackCards::RackCards(Connection &db, int rack, RackKind kind) : m_db(db), m_rack(rack), m_kind(kind)
{}

std::vector<RackCard> RackCards::cards() const
{
    std::vector<RackCard> result;
    auto st = m_db.prepare(kSelectRack);
    st.bind(1, m_rack);
    while (st.step())
        result.push_back({st.column(0).toInt(), static_cast<int>(st.column(1).toInt()),
                          static_cast<int>(st.column(2).toInt())});
    return result;
}

std::optional<RackCard> RackCards::cardAt(int slot) const
{
    for (const RackCard &card : cards()) {
        if (card.slot == slot)
            return card;
    }
    return std::nullopt;
}

int RackCards::checkSlot(int slot, int type) const
{
    return CheckSlotRules(
        m_kind, m_rack, slot, type, [&](int s) { return occupiedAt(m_db, m_rack, s); },
        [&] { return holdsFaultRecorder(m_db, m_rack, 0); });
}

long long RackCards::insertCard(int slot, int type)
{
    const char *table = ParameterTableOf(type, m_kind);
    if (!table || IsBackupType(type))
        throw platform::CheckFailed("card type " + std::to_string(type) + " cannot be inserted");
    platform::db::Transaction t(m_db);
    const long long key = insertRow(m_db, m_rack, slot, type, table);
    if (const int backup = BackupTypeOf(type))
        insertRow(m_db, m_rack, slot + 1, backup, ParameterTableOf(backup, m_kind));
    t.commit();
    return key;
}

bool RackCards::deleteCard(int slot)
{
    const std::optional<RackCard> card = cardAt(slot);
    if (!card)
        return false;
    platform::db::Transaction t(m_db);
    m_db.execute(kDeleteCard, {card->id});
    if (IsPairMainType(card->type)) {
        if (const std::optional<RackCard> backup = cardAt(slot + 1))
            m_db.execute(kDeleteCard, {backup->id});
    }
    CleanupOrphanRows(m_db);
    t.commit();
    return true;
}

int RackCards::checkMove(Connection &db, RackKind kind, long long cardId, int rack, int slot)
{
    if (occupiedAt(db, rack, slot))
        return 45;
    const Value type = db.scalar(kTypeOf, {cardId});
    if (type.isNull())
        return 0;
    const RackKind destination =
        kind == RackKind::SmallRtu ? kind : (rack == 0 ? RackKind::MainRack : RackKind::Subrack);
    return CheckSlotRules(
        destination, rack, slot, static_cast<int>(type.toInt()),
        [&](int s) { return occupiedAt(db, rack, s); },
        [&] { return holdsFaultRecorder(db, rack, cardId); });
}

void RackCards::moveCard(Connection &db, long long cardId, int rack, int slot)
{
    platform::db::Transaction t(db);
    db.execute(kMoveCard, {rack, slot, cardId});
    t.commit();
}

} // namespace plantforge
