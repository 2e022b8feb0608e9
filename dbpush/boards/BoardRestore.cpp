#include "dbpush/boards/BoardRestore.h"

#include "dbpush/boards/BoardBlob.h"
#include "dbpush/boards/BoardRestoreContext.h"
#include "dbpush/boards/BoardSql.h"
#include "dbpush/boards/CardKinds.h"
#include "dbpush/boards/FaultRecorderBlob.h"
#include "dbpush/compiler/CardPosition.h"

#include "platform/bytes/ByteReader.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

#include <optional>
#include <string>

namespace dbpush {
namespace {

constexpr std::size_t kCellEntries = 84;

struct Card
{
    long long id;
    int subrack, slot;
};

std::optional<Card> cardAt(BoardRestoreContext &ctx, int position)
{
    const int subrack = SubrackOfPosition(position);
    const int slot = SlotOfPosition(subrack, position);
    const auto id = BoardSql::First(ctx.db,
                                    "SELECT Id_scheda FROM EQUIPAGGIAMENTO WHERE IndiceCella = ? "
                                    "AND INDICESUBTELAIO = ? AND POSTOCARTA = ?",
                                    "Id_scheda", {ctx.cell, subrack, slot});
    if (!id)
        return std::nullopt;
    return Card{id->toInt(), subrack, slot};
}

// A card kind of the kind byte that carries a blob: a board blob when it has a tag, else a
// fault-recorder blob. Null for the other kind bytes.
const CardKind *blobCardOf(int kind)
{
    for (const CardKind &k : CardKinds())
        if (k.cellKind == kind)
            return &k;
    return nullptr;
}

void setKind(BoardRestoreContext &ctx, const Card &c, int kind, int partnerKind)
{
    ctx.db.execute("UPDATE EQUIPAGGIAMENTO SET IDTIPOSCHEDA = ? WHERE Id_scheda = ?", {kind, c.id});
    if (partnerKind)
        ctx.db.execute("UPDATE EQUIPAGGIAMENTO SET IDTIPOSCHEDA = ? WHERE IndiceCella = ? AND "
                       "IndiceSubtelaio = ? AND PostoCarta = ?",
                       {partnerKind, ctx.cell, c.subrack, c.slot + 1});
}

void restoreBlob(BoardRestoreContext &ctx, std::span<const std::uint8_t> data, int position)
{
    const auto card = cardAt(ctx, position);
    if (!card) {
        ctx.messages.push_back("no card at image position " + std::to_string(position) +
                               " for its board blob");
        return;
    }
    platform::ByteReader in(data);
    if (BoardBlob::StartsWithHeader(data))
        in.skip(BoardBlob::kHeaderSize, "blob header");
    const std::string tag = in.fixedText(4, "blob tag");
    const CardKind *known = CardKindOfTag(tag);
    if (!known) {
        ctx.messages.push_back("board blob at image position " + std::to_string(position) +
                               " has the unknown tag \"" + tag + "\"");
        return;
    }
    if (known->rebuiltWithPlant)
        return; // the Volpen card is rebuilt with the plant
    setKind(ctx, *card, known->cardType, known->partnerType);
    if (!known->restore) {
        ctx.messages.push_back("this build cannot restore the board blob \"" + tag +
                               "\" at image position " + std::to_string(position));
        return;
    }
    known->restore(ctx, data.subspan(in.pos()), in.pos(), static_cast<int>(card->id));
}

// Runs one blob's restore in a transaction of its own, so that a blob that does not hold
// together leaves nothing behind.
template <typename F> void guarded(BoardRestoreContext &ctx, const std::string &what, F f)
{
    ctx.startBlob();
    platform::db::Transaction t(ctx.db);
    try {
        f();
    } catch (const platform::FormatError &e) {
        ctx.messages.push_back(what + " is damaged and was not restored: " + e.what());
        return;
    }
    t.commit();
}

} // namespace

bool BoardRestore::ReadOscDescriptions(BoardRestoreContext &ctx,
                                       std::span<const std::uint8_t> records, std::uint32_t count)
{
    platform::ByteReader in(records);
    OscReadBack back;
    try {
        OscDescriptions::Read(in, count, back);
    } catch (const platform::FormatError &e) {
        ctx.messages.push_back(std::string("the oscillography descriptions are damaged: ") +
                               e.what());
        return false;
    }
    ctx.osc = std::move(back);
    return true;
}

void BoardRestore::RestoreBoardBlob(BoardRestoreContext &ctx, std::span<const std::uint8_t> data,
                                    int position)
{
    guarded(ctx, "the board blob at image position " + std::to_string(position),
            [&] { restoreBlob(ctx, data, position); });
}

void BoardRestore::RestoreBoards(BoardRestoreContext &ctx, std::span<const std::uint8_t> cellRecord,
                                 std::span<const std::uint8_t> blobArea)
{
    platform::ByteReader cell(cellRecord);
    cell.skip(10, "cell header");
    std::uint8_t kinds[kCellEntries], positions[kCellEntries], blobs[kCellEntries];
    for (std::size_t n = 0; n < kCellEntries; ++n) {
        kinds[n] = cell.u8("card kind");
        positions[n] = cell.u8("card position");
    }
    for (std::size_t n = 0; n < kCellEntries; ++n) {
        blobs[n] = cell.u8("card blob index");
        cell.skip(23, "card block");
    }
    for (std::size_t n = 0; n < kCellEntries; ++n) {
        const int kind = kinds[n];
        const CardKind *blobCard = blobCardOf(kind);
        if (!blobCard || blobs[n] == 0xFF)
            continue;
        // Find the blob by walking the frames before it.
        platform::ByteReader area(blobArea);
        std::span<const std::uint8_t> data;
        try {
            for (int i = 0;; ++i) {
                const std::uint16_t length = area.u16be("blob length");
                area.u16be("blob sum");
                const std::size_t at = area.pos();
                area.skip(length, "blob data");
                if (i == blobs[n]) {
                    data = blobArea.subspan(at, length);
                    break;
                }
            }
        } catch (const platform::FormatError &e) {
            ctx.messages.push_back("card entry " + std::to_string(n) + " names board blob " +
                                   std::to_string(blobs[n]) +
                                   ", which the image lacks: " + e.what());
            continue;
        }
        if (blobCard->blobTag)
            RestoreBoardBlob(ctx, data, positions[n]);
        else
            guarded(ctx,
                    "the fault-recorder blob at image position " + std::to_string(positions[n]),
                    [&] { FaultRecorderBlob::Restore(ctx, data, positions[n], kind); });
    }
}

} // namespace dbpush
