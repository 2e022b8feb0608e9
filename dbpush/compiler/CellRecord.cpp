#include "dbpush/compiler/CellRecord.h"

#include "dbpush/compiler/CardKind.h"
#include "dbpush/compiler/CardPosition.h"
#include "dbpush/compiler/FieldCodec.h"
#include "dbpush/compiler/PlantProblems.h"

#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

namespace dbpush {
namespace {

constexpr std::size_t kBlockSize = 24;

enum class BlockRule { Zero, BoardReference, Rostig, Velmar, Wistan, Modem, Tumbek, Yorvel };

struct Kind
{
    std::uint8_t kindByte;
    BlockRule rule;
};

// The I/O cards' kinds; the communication cards' come from the card-kind table.
Kind kindOf(std::span<const CardKind> cards, int type)
{
    if (const CardKind *card = FindCardKind(cards, type))
        return {card->cellKind, BlockRule::BoardReference};
    switch (type) {
    case 6:
        return {6, BlockRule::Rostig};
    case 8:
    case 15:
    case 16:
        return {8, BlockRule::Velmar};
    case 9:
        return {9, BlockRule::Wistan};
    case 13:
        return {13, BlockRule::Modem};
    case 17:
        return {17, BlockRule::Tumbek};
    case 26:
        return {21, BlockRule::Yorvel};
    case 28:
        return {23, BlockRule::Tumbek};
    case 41:
        return {26, BlockRule::Tumbek};
    default:
        return {static_cast<std::uint8_t>(type & 0xFF), BlockRule::Zero};
    }
}

std::uint8_t low8(int v)
{
    return static_cast<std::uint8_t>(v & 0xFF);
}

std::uint16_t low16(int v)
{
    return static_cast<std::uint16_t>(v & 0xFFFF);
}

void rostigBlock(platform::ByteWriter &w, const RostigParams &p)
{
    std::uint8_t head = 0;
    if (p.espansioneMorvetPresente != 0)
        head |= 0x80;
    if (!p.enableFilter50Hz)
        head |= 0x40;
    w.u8(head);
    for (const RostigGroup &g : p.groups) {
        const bool pulse = g.tipoStato != 0;
        std::uint8_t flags = 0;
        if (g.numIngresso != 0)
            flags |= 0x20;
        if (pulse)
            flags |= 0x80;
        if ((pulse ? g.statoRiposoImpulso : g.statoRiposoStato) == 1)
            flags |= 0x40;
        w.u8(low8(g.numIngresso)).u8(flags).u8(pulse ? low8(g.durataMinimaImpulso / 50) : 0);
    }
    w.zeros(kBlockSize - 7);
}

void velmarBlock(platform::ByteWriter &w, int type, const VelmarParams &p)
{
    std::uint8_t head = type == 8 ? 0x40 : type == 15 ? 0x20 : 0x10;
    if (p.abilitaImpCarico)
        head |= 0x80;
    w.u8(head).u16be(p.abilitaImpCarico ? low16(p.impedenzaCarico) : 0);
    w.zeros(kBlockSize - 3);
}

void wistanBlock(platform::ByteWriter &w, const WistanParams &p)
{
    for (const WistanSection &s : p.sections) {
        std::uint8_t flags = 0;
        if (s.tipoPilotaggio == 0)
            flags |= 0x40;
        else if (s.tipoPilotaggio == 1)
            flags |= 0x20;
        else if (s.tipoPilotaggio == 2)
            flags |= 0x10;
        if (s.abilitaImpCarico)
            flags |= 0x80;
        w.u8(flags);
    }
    for (const WistanSection &s : p.sections)
        w.u16be(s.abilitaImpCarico ? low16(s.impedenzaCarico) : 0);
}

void tumbekBlock(platform::ByteWriter &w, const TumbekParams &p)
{
    std::uint8_t flags = 0;
    if (p.numIngresso > 0)
        flags |= 0x20;
    if (p.tipoStato != 0)
        flags |= 0x80;
    if ((p.tipoStato == 0 && p.statoRiposoStato != 0) ||
        (p.tipoStato != 0 && p.statoRiposoImpulso != 0))
        flags |= 0x40;
    w.u8(p.enableFilter50Hz == 0 ? 0x40 : 0).u8(low8(p.numIngresso)).u8(flags);
    w.u8(low8(p.durataMinimaImpulso)).zeros(3).u8(p.contactCheck != 0 ? 0x80 : 0);
    w.zeros(kBlockSize - 8);
}

std::string cardRow(const CardData &c)
{
    return "row with Id_scheda = " + std::to_string(c.idScheda) + " (IndiceSubtelaio " +
           std::to_string(c.indiceSubtelaio) + ", PostoCarta " + std::to_string(c.postoCarta) + ")";
}

} // namespace

bool CellRecord::TakesPosition(const CardData &c, int rtuType,
                               std::span<const CardKind> cardKinds)
{
    if (c.indiceSubtelaio == 0 && c.postoCarta > 6 && rtuType == 1)
        return false;
    for (const CardKind &kind : cardKinds)
        if (kind.partnerType != 0 && kind.partnerType == c.idTipoScheda)
            return false;
    if (c.indiceSubtelaio == 0 && c.postoCarta > 2 && rtuType == 2)
        return false;
    return true;
}

bool CellRecord::Build(const CellRecordInput &in, PlantProblems &problems,
                       std::vector<std::uint8_t> &out)
{
    std::vector<const CardData *> placed;
    for (const CardData &c : in.cards)
        if (TakesPosition(c, in.rtuType, in.cardKinds))
            placed.push_back(&c);
    const std::string cellRow = "cell " + std::to_string(in.cell.indiceCella);
    if (placed.size() > kPositions) {
        problems.report("Equipaggiamento", cellRow, "Configured card higher than max admitted");
        return false;
    }

    platform::ByteWriter entries;
    platform::ByteWriter blocks;
    bool ok = true;
    for (const CardData *c : placed) {
        const Kind kind = kindOf(in.cardKinds, c->idTipoScheda);
        const int position = SlotPosition(c->indiceSubtelaio, c->postoCarta);
        if (position < 0 || position > 255) {
            problems.report("Equipaggiamento", cardRow(*c), "the card has no valid position");
            ok = false;
            continue;
        }
        const std::size_t before = blocks.pos();
        auto missing = [&](const char *name) {
            problems.report("Equipaggiamento", cardRow(*c),
                            std::string("Card ") + name + " not configured.");
            ok = false;
            blocks.zeros(kBlockSize);
        };
        switch (kind.rule) {
        case BlockRule::BoardReference:
            blocks.u8(c->boardBlob ? low8(*c->boardBlob) : 0xFF).zeros(kBlockSize - 1);
            break;
        case BlockRule::Rostig:
            if (c->rostig)
                rostigBlock(blocks, *c->rostig);
            else
                missing("Rostig");
            break;
        case BlockRule::Velmar:
            if (c->velmar)
                velmarBlock(blocks, c->idTipoScheda, *c->velmar);
            else
                missing("Velmar");
            break;
        case BlockRule::Wistan:
            if (c->wistan)
                wistanBlock(blocks, *c->wistan);
            else
                missing("Wistan");
            break;
        case BlockRule::Modem:
            if (c->modem)
                blocks.u16be(low16(c->modem->canalizzazione)).zeros(kBlockSize - 2);
            else
                missing("Modem");
            break;
        case BlockRule::Tumbek:
            if (c->tumbek)
                tumbekBlock(blocks, *c->tumbek);
            else
                missing("Tumbek");
            break;
        case BlockRule::Yorvel:
        case BlockRule::Zero:
            blocks.zeros(kBlockSize);
            break;
        }
        if (blocks.pos() - before != kBlockSize)
            throw platform::Error("card block is not 24 bytes");
        entries.u8(kind.kindByte).u8(static_cast<std::uint8_t>(position));
    }
    if (!ok)
        return false;
    const std::size_t freeEntries = kPositions - placed.size();
    entries.zeros(2 * freeEntries);
    blocks.zeros(kBlockSize * freeEntries);

    const CellConfigData &cell = in.cell;
    std::uint8_t flags = cell.sincronismoGps ? 0x40 : 0x80;
    if (cell.cpuRidondata)
        flags |= 0x20;
    if (cell.alimentazioneRidondata)
        flags |= 0x10;
    if (cell.usPresente)
        flags |= 0x08;
    if (in.protVers == 2)
        flags |= 0x04;
    std::uint8_t supply = 0;
    if (cell.alimentazioneRidondata) {
        if (cell.tipoRidndanzaAlim == 1)
            supply = 0x01;
        else if (cell.tipoRidndanzaAlim == 2)
            supply = 0x02;
    }

    platform::ByteWriter w;
    w.bytes(ipv4OrZero(cell.indirizzoIpCella)).u8(flags).u8(supply);
    w.u16be(low16(cell.timeoutScambioCpu)).u16be(kPositions);
    w.bytes(entries.data()).bytes(blocks.data());
    if (w.pos() != kSize)
        throw platform::Error("cell record is not 2194 bytes");
    out = w.take();
    return true;
}

} // namespace dbpush
