#include "dbpush/boards/BoardBlock.h"

#include "dbpush/boards/BoardBuild.h"
#include "dbpush/boards/BoardRestoreContext.h"
#include "dbpush/boards/BoardSql.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <string>

namespace dbpush {
namespace {

struct FamilyInfo
{
    const char *table;
    int firstFault, secondFault;
};

FamilyInfo info(CardFamily f)
{
    return f == CardFamily::Elkan ? FamilyInfo{"ParametriScheda_GruppoElkanC", 1000, 1001}
                                  : FamilyInfo{"ParametriScheda_GruppoFrennETH", 1002, 1003};
}

std::uint16_t command(BoardBuild &b, const char *table, const char *column)
{
    const auto indx = BoardSql::First(
        b.db,
        std::string("SELECT B.INDICESC AS INDX FROM [") + table +
            "] AS A, SINGLECOMMAND AS B, EQUIPAGGIAMENTO AS C WHERE C.ID_SCHEDA = A.ID_SCHEDA "
            "AND C.INDICESUBTELAIO = ? AND C.POSTOCARTA = ? AND B.ID = A." +
            column,
        "INDX", {b.card.subrack, b.card.slot});
    return indx ? b.point(static_cast<int>(indx->toInt())) : 0;
}

image::BoardDiagnostic diagnostic(BoardBuild &b, int fault, int slot)
{
    platform::db::Recordset rs(
        b.db,
        "SELECT A.INDICESPI AS INDX, A.WTT AS WTT FROM SINGLEPOINTINFORMATION AS A, "
        "DIGITALEDIAGNOSTICA AS B, EQUIPAGGIAMENTO AS C WHERE B.TIPOGUASTO = ? AND "
        "B.ID_SCHEDA = C.ID_SCHEDA AND C.INDICESUBTELAIO = ? AND C.POSTOCARTA = ? AND "
        "B.INDICESPI = A.ID",
        {fault, b.card.subrack, slot});
    const std::uint16_t number = rs.eof() ? 0 : b.point(BoardSql::Int(rs, "INDX"));
    if (number == 0)
        return {};
    return {1, static_cast<std::uint8_t>(BoardSql::Bool(rs, "WTT") ? 1 : 0), number};
}

// The four entries in block order (see restoreEntries); none without diagnostics.
image::BoardDiagnostics diagnostics(BoardBuild &b, bool wanted, int firstFault, int secondFault)
{
    if (!wanted)
        return {};
    return {diagnostic(b, firstFault, b.card.slot), diagnostic(b, firstFault, b.card.slot + 1),
            diagnostic(b, secondFault, b.card.slot), diagnostic(b, secondFault, b.card.slot + 1)};
}

long long commandId(BoardRestoreContext &ctx, int pointNumber)
{
    return ctx.singleCommands.idOf(pointNumber);
}

void restoreDiagPoint(BoardRestoreContext &ctx, int pointNumber, bool wtt, long long cardId,
                      int fault)
{
    const long long id = ctx.singlePoints.idOf(pointNumber, wtt);
    if (id == 0) {
        ctx.notRestored("diagnostic point " + std::to_string(pointNumber) + " of card " +
                        std::to_string(cardId) + " does not exist");
        return;
    }
    ctx.db.execute("UPDATE SINGLEPOINTINFORMATION SET TIPOPUNTO = 1 WHERE ID = ?", {id});
    platform::db::insertRow(ctx.db, "DIGITALEDIAGNOSTICA",
                     {{"INDICESPI", id}, {"ID_SCHEDA", cardId}, {"TIPOGUASTO", fault}});
}

long long partnerOf(BoardRestoreContext &ctx, int cardId)
{
    const auto partner = BoardSql::First(
        ctx.db,
        "SELECT B.Id_scheda AS ID FROM Equipaggiamento AS A, Equipaggiamento AS B WHERE "
        "A.Id_scheda = ? AND B.IndiceCella = A.IndiceCella AND B.IndiceSubtelaio = "
        "A.IndiceSubtelaio AND B.PostoCarta = A.PostoCarta + 1",
        "ID", {cardId});
    return partner ? partner->toInt() : 0;
}

void restoreCommands(BoardRestoreContext &ctx, const std::string &table, int cardId,
                     std::uint16_t scan, std::uint16_t sw)
{
    const std::string update =
        "UPDATE " + table + " SET ID_TC_SCAN = ?, ID_TC_SW = ? WHERE ID_SCHEDA = ?";
    const BoardSql::Values values = {commandId(ctx, scan), commandId(ctx, sw), cardId};
    if (ctx.db.execute(update, values) == 0) {
        if (scan == 0 && sw == 0)
            return;
        // The card's parameter row holds its commands: without one they would be lost.
        ctx.db.execute("INSERT INTO " + table + " (ID_SCHEDA) VALUES (?)", {cardId});
        ctx.db.execute(update, values);
    }
    for (int n : {static_cast<int>(scan), static_cast<int>(sw)})
        ctx.db.execute("UPDATE SINGLECOMMAND SET TIPOPUNTO = 1 WHERE INDICESC = ?", {n});
}

// Entries in block order: first fault at the card's slot, at the next slot; second fault at
// the card's slot, at the next slot. firstNeedsBit0: entry 1 counts only with bit 0 set.
void restoreEntries(BoardRestoreContext &ctx, const image::BoardDiagnostics &e, int cardId,
                    int firstFault, int secondFault, bool firstNeedsBit0)
{
    const long long partnerId = partnerOf(ctx, cardId);
    const int faults[4] = {firstFault, firstFault, secondFault, secondFault};
    const long long cards[4] = {cardId, partnerId, cardId, partnerId};
    for (int i = 0; i < 4; ++i) {
        if (e[i].present == 0 || (i == 0 && firstNeedsBit0 && (e[i].present & 1) == 0))
            continue;
        // A partner card that is not in the plant has no row to hang its diagnostics on.
        if (cards[i] == 0) {
            ctx.notRestored("diagnostic point " + std::to_string(e[i].point) +
                            " belongs to the partner card of card " + std::to_string(cardId) +
                            ", which the plant lacks; the point was not linked");
            continue;
        }
        restoreDiagPoint(ctx, e[i].point, (e[i].wtt & 1) != 0, cards[i], faults[i]);
    }
}

} // namespace

image::IecBoardBlockFields BoardBlock::Fields(BoardBuild &b, bool diagnostics, CardFamily family)
{
    const FamilyInfo f = info(family);
    image::IecBoardBlockFields block;
    block.scanCommand = command(b, f.table, "ID_TC_SCAN");
    block.switchCommand = command(b, f.table, "ID_TC_SW");
    block.diagnostics = dbpush::diagnostics(b, diagnostics, f.firstFault, f.secondFault);
    return block;
}

BoardBlock::Counts BoardBlock::Restore(BoardRestoreContext &ctx,
                                       const image::IecBoardBlockFields &block, int cardId,
                                       CardFamily family, bool diagnostics)
{
    const FamilyInfo f = info(family);
    const Counts c{block.lineCount, block.frontendCount, block.sectionCount, block.routingCount};
    restoreCommands(ctx, std::string("[") + f.table + "]", cardId, block.scanCommand,
                    block.switchCommand);
    ctx.switchTimeout = 120;
    if (!diagnostics)
        return c;
    restoreEntries(ctx, block.diagnostics, cardId, f.firstFault, f.secondFault, false);
    ctx.switchTimeout = block.switchTimeout;
    return c;
}

image::GenericBoardBlockFields GenericBoardBlock::Fields(BoardBuild &b, bool diagnostics)
{
    image::GenericBoardBlockFields block;
    block.scanCommand = command(b, "ParametriScheda_GruppoElkanC", "ID_TC_SCAN");
    block.switchCommand = command(b, "ParametriScheda_GruppoElkanC", "ID_TC_SW");
    block.diagnostics = dbpush::diagnostics(b, diagnostics, 1000, 1001);
    return block;
}

GenericBoardBlock::Counts GenericBoardBlock::Restore(BoardRestoreContext &ctx,
                                                     const image::GenericBoardBlockFields &block,
                                                     int cardId, bool diagnostics, bool shortForm)
{
    Counts c;
    c.length = static_cast<std::uint16_t>(shortForm ? image::GenericBoardBlockLayout::kShortSize
                                                    : image::GenericBoardBlockLayout::kSize);
    c.lines = block.lineCount;
    c.slaves = block.slaveCount;
    c.sections = block.sectionCount;
    c.switchTimeout = block.switchTimeout;
    c.pollBytes = block.pollBytes;
    restoreCommands(ctx, "[ParametriScheda_GruppoElkanC]", cardId, block.scanCommand,
                    block.switchCommand);
    ctx.switchTimeout = c.switchTimeout;
    if (diagnostics)
        restoreEntries(ctx, block.diagnostics, cardId, 1000, 1001, true);
    return c;
}

} // namespace dbpush
