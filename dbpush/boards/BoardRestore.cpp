#include "dbpush/boards/BoardRestore.h"

#include "image/BoardBlob.h"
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
    const int card = ctx.cardAtPosition(position);
    if (card == 0)
        return std::nullopt;
    const int subrack = SubrackOfPosition(position);
    return Card{card, subrack, SlotOfPosition(subrack, position)};
}

enum class BlobOfKind { None, Board, FaultRecorder };

// Kind bytes of communication cards that other writers of images use besides the catalogue's:
// an IEC 1107 card of a converted XML configuration has 34, and 29, 31 and 35 are read the same.
constexpr int kOtherBoardKindBytes[] = {29, 31, 34, 35};

// What the card block of an entry of that kind byte names: a board blob (a kind of a tagged
// blob), a fault-recorder blob (a kind of a blob without tag), or nothing.
BlobOfKind blobOfKind(int kind)
{
    for (const CardKind &k : CardKinds())
        if (k.cellKind == kind)
            return k.blobTag ? BlobOfKind::Board : BlobOfKind::FaultRecorder;
    for (const int other : kOtherBoardKindBytes)
        if (other == kind)
            return BlobOfKind::Board;
    return BlobOfKind::None;
}

void setKind(BoardRestoreContext &ctx, const Card &c, int position, int kind, int partnerKind)
{
    ctx.db.execute("UPDATE EQUIPAGGIAMENTO SET IDTIPOSCHEDA = ? WHERE Id_scheda = ?", {kind, c.id});
    if (partnerKind &&
        ctx.db.execute("UPDATE EQUIPAGGIAMENTO SET IDTIPOSCHEDA = ? WHERE IndiceCella = ? AND "
                       "IndiceSubtelaio = ? AND PostoCarta = ?",
                       {partnerKind, ctx.cell, c.subrack, c.slot + 1}) == 0)
        ctx.notRestored("no card in the slot after image position " + std::to_string(position) +
                        " for the second half of its board");
}

// The frames of the blob area, up to the first that does not hold together.
std::vector<std::span<const std::uint8_t>> framesOf(std::span<const std::uint8_t> blobArea)
{
    std::vector<std::span<const std::uint8_t>> frames;
    for (const image::BoardBlobFrame &f : image::BoardBlob::ReadFrames(blobArea).frames)
        frames.push_back(f.data);
    return frames;
}

// The tag after the blob's header; the reader is left after it.
std::string tagOf(platform::ByteReader &in, std::span<const std::uint8_t> data)
{
    if (image::BoardBlob::StartsWithHeader(data))
        in.skip(image::BoardBlob::kHeaderSize, "blob header");
    return in.fixedText(4, "blob tag");
}

void restoreOnCard(BoardRestoreContext &ctx, std::span<const std::uint8_t> data, const Card &card,
                   int position)
{
    platform::ByteReader in(data);
    const std::string tag = tagOf(in, data);
    const CardKind *known = CardKindOfTag(tag);
    if (!known) {
        ctx.messages.push_back("board blob at image position " + std::to_string(position) +
                               " has the unknown tag \"" + tag + "\"");
        return;
    }
    // A BRIX blob does not say which card of the family holds it: the card keeps its type.
    // Of the double cards only the IEC masters' blobs name the second card too.
    const bool namesSecondCard = tag == "101M" || tag == "103M" || tag == "FRNM";
    if (tag != "BRIX")
        setKind(ctx, card, position, known->cardType, namesSecondCard ? known->partnerType : 0);
    if (!known->restore) {
        ctx.notRestored("this build cannot restore the board blob \"" + tag +
                        "\" at image position " + std::to_string(position));
        return;
    }
    known->restore(ctx, data.subspan(in.pos()), in.pos(), static_cast<int>(card.id));
}

void restoreBlob(BoardRestoreContext &ctx, std::span<const std::uint8_t> data, int position)
{
    const auto card = cardAt(ctx, position);
    if (!card) {
        ctx.notRestored("no card at image position " + std::to_string(position) +
                        " for its board blob");
        return;
    }
    restoreOnCard(ctx, data, *card, position);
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
        ctx.notRestored(what + " is damaged and was not restored: " + e.what());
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
    const image::BoardBlobFrames area = image::BoardBlob::ReadFrames(blobArea);
    for (std::size_t n = 0; n < kCellEntries; ++n) {
        const int kind = kinds[n];
        const BlobOfKind blob = blobOfKind(kind);
        if (blob == BlobOfKind::None || blobs[n] == 0xFF)
            continue;
        if (blobs[n] >= area.frames.size()) {
            // Past a whole area the index finds nothing; in a broken one the blob is lost.
            std::string text =
                "card entry " + std::to_string(n) + " names board blob " +
                std::to_string(blobs[n]) + ", which the image lacks: " +
                (area.damage ? std::string(area.damage->what())
                             : "the blob area holds " + std::to_string(area.frames.size()));
            if (area.damage)
                ctx.notRestored(std::move(text));
            else
                ctx.messages.push_back(std::move(text));
            continue;
        }
        const std::span<const std::uint8_t> data = area.frames[blobs[n]].data;
        if (blob == BlobOfKind::Board)
            RestoreBoardBlob(ctx, data, positions[n]);
        else
            guarded(ctx,
                    "the fault-recorder blob at image position " + std::to_string(positions[n]),
                    [&] { FaultRecorderBlob::Restore(ctx, data, positions[n], kind); });
    }
}

std::vector<std::string>
BoardRestore::UnnamedBlobs(std::span<const std::vector<std::uint8_t>> cells,
                           std::span<const std::uint8_t> blobArea)
{
    const auto frames = framesOf(blobArea);
    std::vector<bool> named(frames.size(), false);
    for (const std::vector<std::uint8_t> &record : cells) {
        platform::ByteReader cell(record);
        cell.skip(10, "cell header");
        std::uint8_t kinds[kCellEntries];
        for (std::size_t n = 0; n < kCellEntries; ++n) {
            kinds[n] = cell.u8("card kind");
            cell.u8("card position");
        }
        for (std::size_t n = 0; n < kCellEntries; ++n) {
            const std::uint8_t blob = cell.u8("card blob index");
            cell.skip(23, "card block");
            if (blobOfKind(kinds[n]) != BlobOfKind::None && blob != 0xFF && blob < named.size())
                named[blob] = true;
        }
    }
    std::vector<std::string> out;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (named[i])
            continue;
        std::string what = "board blob " + std::to_string(i);
        try {
            platform::ByteReader in(frames[i]);
            const std::string tag = tagOf(in, frames[i]);
            if (const CardKind *kind = CardKindOfTag(tag))
                what += " (\"" + tag + "\", card type " + std::to_string(kind->cardType) + ")";
        } catch (const platform::FormatError &) {
        }
        out.push_back(what + " belongs to no card of the cell record, so the image gives its "
                             "card no slot; it is not restored");
    }
    return out;
}

} // namespace dbpush
