#include "dbpush/compiler/CellRecord.h"

#include "dbpush/compiler/CardKind.h"
#include "dbpush/compiler/CardPosition.h"
#include "dbpush/compiler/FieldCodec.h"
#include "dbpush/compiler/ImageFields.h"
#include "dbpush/compiler/PlantProblems.h"
#include "dbpush/tables/CConfigHWCella.h"
#include "dbpush/tables/CDAOParametriScheda_GruppoRostig.h"
#include "dbpush/tables/CDAOParametriScheda_GruppoVelmar.h"
#include "dbpush/tables/CDAOParametriScheda_GruppoWistan.h"
#include "dbpush/tables/CEquipaggiamento.h"
#include "dbpush/tables/PlantTable.h"

#include "plant/CardKinds.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <set>
#include <utility>

namespace dbpush {
namespace {

constexpr std::size_t kBlockSize = 24;
constexpr int kCpuType = 1;

enum class BlockRule { Zero, BoardReference, Rostig, Velmar, Wistan, Modem, Tumbek, Yorvel };

struct Kind
{
    std::uint8_t kindByte;
    BlockRule rule;
};

// dbpush's own column of the I/O cards: how each fills its 24-byte block, by catalogue type.
struct BlockRow
{
    int type;
    BlockRule rule;
};
constexpr BlockRow kBlockRules[] = {
    {6, BlockRule::Rostig},  {8, BlockRule::Velmar},  {15, BlockRule::Velmar},
    {16, BlockRule::Velmar}, {9, BlockRule::Wistan},  {13, BlockRule::Modem},
    {17, BlockRule::Tumbek}, {28, BlockRule::Tumbek}, {41, BlockRule::Tumbek},
    {26, BlockRule::Yorvel},
};

// The Velmar family shares kind byte 8; the first byte of the card block names the type.
struct VelmarType
{
    int type;
    std::uint8_t flag;
};
constexpr VelmarType kVelmarTypes[] = {{8, 0x40}, {15, 0x20}, {16, 0x10}};

// The kind byte comes from the catalogue; a type it does not know writes its own low byte.
// The communication cards' block refers to their board blob.
Kind kindOf(std::span<const CardKind> cards, int type)
{
    if (const CardKind *card = FindCardKind(cards, type))
        return {card->cellKind, BlockRule::BoardReference};
    const plant::CardKind *known = plant::FindCardKind(type);
    const std::uint8_t kindByte = known ? known->cellKind : static_cast<std::uint8_t>(type & 0xFF);
    for (const BlockRow &r : kBlockRules)
        if (r.type == type)
            return {kindByte, r.rule};
    return {kindByte, BlockRule::Zero};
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
    std::uint8_t head = kVelmarTypes[2].flag;
    for (const VelmarType &v : kVelmarTypes)
        if (v.type == type)
            head = v.flag;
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

bool CellRecord::InCpuSlots(const CardData &c, int rtuType)
{
    return c.indiceSubtelaio == 0 &&
           ((rtuType == 1 && c.postoCarta > CellRecord::kLastCardSlot) ||
            (rtuType == 2 && c.postoCarta > CellRecord::kLastSmallRtuCardSlot));
}

bool CellRecord::TakesPosition(const CardData &c, int rtuType,
                               std::span<const CardKind> cardKinds)
{
    if (InCpuSlots(c, rtuType))
        return false;
    for (const CardKind &kind : cardKinds)
        if (kind.partnerType != 0 && kind.partnerType == c.idTipoScheda)
            return false;
    return true;
}

bool CellRecord::Build(const CellRecordInput &in, PlantProblems &problems,
                       std::vector<std::uint8_t> &out)
{
    std::vector<const CardData *> placed;
    bool outsideTheRack = false;
    for (const CardData &c : in.cards) {
        if (TakesPosition(c, in.rtuType, in.cardKinds)) {
            placed.push_back(&c);
        } else if (InCpuSlots(c, in.rtuType) && c.idTipoScheda != kCpuType) {
            // The record has no entry there: the RTU would never learn of the card.
            problems.report("Equipaggiamento", cardRow(c),
                            "card type " + std::to_string(c.idTipoScheda) + " in M" +
                                std::to_string(c.postoCarta + 1) + ", past the card slots M1-M" +
                                (in.rtuType == 2 ? "3" : "7"));
            outsideTheRack = true;
        }
    }
    if (outsideTheRack)
        return false;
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

// The reads of the rebuild, the inverse of the writes above.
namespace {

using namespace fields;

constexpr std::size_t kCellIp = 0;
constexpr std::size_t kCellFlags = 4;
constexpr std::size_t kSupplyControl = 5;
constexpr std::size_t kCpuTimeout = 6;
constexpr std::size_t kCellFieldsSize = 8;

constexpr std::uint8_t kNotGpsSynchronised = 0x80;
constexpr std::uint8_t kCpuRedundancy = 0x20;
constexpr std::uint8_t kSupplyRedundancy = 0x10;
constexpr std::uint8_t kUsAvailable = 0x08;
constexpr std::uint8_t kProtocolVersion2 = 0x04;

} // namespace

bool StoreFromImage(platform::db::Connection &db, CConfigHWCella &t,
                    std::span<const std::uint8_t> record, int cell, int racks)
{
    requireSize(record, kCellFieldsSize, "CellRecord");
    const std::uint8_t flags = u8At(record, kCellFlags, "CellFlags");
    const std::uint8_t supply = u8At(record, kSupplyControl, "TipoRidndanzaAlim");
    RestoreRow row;
    AssignColumn(row, "Alimentazione_ridondata", t.m_Alimentazione_ridondata,
                 (flags & kSupplyRedundancy) != 0);
    AssignColumn(row, "US_Presente", t.m_US_Presente, (flags & kUsAvailable) != 0);
    AssignColumn(row, "TipoRidndanzaAlim", t.m_TipoRidndanzaAlim,
                 (supply & 0x01) ? 1 : (supply & 0x02) ? 2 : 0);
    if (flags & kCpuRedundancy) {
        AssignColumn(row, "CPU_ridondata", t.m_CPU_ridondata, true);
        AssignColumn(row, "TimeoutScambioCPU", t.m_TimeoutScambioCPU,
                     u16beAt(record, kCpuTimeout, "TimeoutScambioCPU"));
    } else {
        // The time-out a cell without CPU redundancy had stays.
        AssignColumn(row, "CPU_ridondata", t.m_CPU_ridondata, false);
    }
    AssignColumn(row, "IndirizzoIPCella", t.m_IndirizzoIPCella,
                 ipv4At(record, kCellIp, "IndirizzoIPCella"));
    AssignColumn(row, "SincronismoGPS", t.m_SincronismoGPS, (flags & kNotGpsSynchronised) == 0);
    AssignColumn(row, "NumSubtelai", t.m_NumSubtelai, racks);
    return t.StoreRow(db, cell, (flags & kProtocolVersion2) ? 2 : 1, std::move(row));
}

namespace {

constexpr std::uint8_t kVelmarKindByte = 8;

// The rebuild's column of the kind bytes whose card is not the type of the byte's number: the
// type it restores, and the card it adds in the next slot (0 none).
constexpr RestoredCardKind kRestoredCardKinds[] = {
    {18, 18, 22}, {21, 26, 0}, {22, 27, 0}, {23, 28, 0}, {24, 24, 22}, {26, 41, 0},
};

} // namespace

std::span<const RestoredCardKind> RestoredCardKinds()
{
    return kRestoredCardKinds;
}

bool StoreCellCards(platform::db::Connection &db, int cell, std::span<const std::uint8_t> cardTable,
                    std::span<const std::uint8_t> blocks, std::vector<std::string> *unplaced)
{
    requireSize(cardTable, CellRecord::kPositions * 2, "CardTable");
    requireSize(blocks, CellRecord::kPositions * kBlockSize, "CardDescriptors");
    const auto placeOf = [&cardTable](std::size_t i) {
        const int position = u8At(cardTable, 2 * i + 1, "CardPosition");
        return std::pair{SubrackOfPosition(position), SlotOfPosition(0, position)};
    };
    // A backup that keeps a place of its own in the record (46 beside 45) is that place's card.
    std::set<std::pair<int, int>> places;
    for (std::size_t i = 0; i < CellRecord::kPositions; ++i)
        if (u8At(cardTable, 2 * i, "CardCode") != 0)
            places.insert(placeOf(i));
    // The places the cell's cards hold already (its CPUs), and the cell's own CPU still to come.
    std::set<std::pair<int, int>> taken;
    {
        platform::db::Statement held = db.prepare(
            "SELECT IndiceSubtelaio, PostoCarta FROM Equipaggiamento WHERE IndiceCella = ?");
        held.bind(1, cell);
        while (held.step())
            taken.insert({int(held.column(0).toInt()), int(held.column(1).toInt())});
    }
    if (cell > 1)
        taken.insert({0, CellRecord::kLastCardSlot + 1});
    std::vector<std::string> clashes;
    const auto place = [&](std::size_t i, const CEquipaggiamento::CardRow &card, bool secondHalf) {
        // Past the main rack's card slots sit the CPUs, which the record gives no entry.
        const bool cpuSlot = card.subrack == 0 && card.slot > CellRecord::kLastCardSlot;
        if (!cpuSlot && taken.insert({card.subrack, card.slot}).second)
            return;
        const int code = u8At(cardTable, 2 * i, "CardCode");
        const int position = u8At(cardTable, 2 * i + 1, "CardPosition");
        clashes.push_back(std::string(secondHalf ? "the second half of " : "") +
                          "the card of kind byte " + std::to_string(code) +
                          " at image position " + std::to_string(position) + " (subrack " +
                          std::to_string(card.subrack) + ", slot M" +
                          std::to_string(card.slot + 1) + "): " +
                          (cpuSlot ? "that is a slot of the CPU, not of a card"
                                   : "another card holds that slot") +
                          "; it is not restored");
    };
    std::vector<CEquipaggiamento::CardRow> cards;
    for (std::size_t i = 0; i < CellRecord::kPositions; ++i) {
        const std::uint8_t code = u8At(cardTable, 2 * i, "CardCode");
        if (code == 0)
            continue;
        const auto [subrack, slot] = placeOf(i);
        CEquipaggiamento::CardRow card{subrack, slot, std::nullopt};
        const RestoredCardKind *restored = nullptr;
        for (const RestoredCardKind &r : kRestoredCardKinds)
            if (r.kindByte == code)
                restored = &r;
        if (code == kVelmarKindByte) {
            // One card code for the three pole kinds; the block tells them apart.
            const std::uint8_t flags = u8At(blocks, i * kBlockSize, "CardFlags");
            for (const VelmarType &v : kVelmarTypes)
                if ((flags & v.flag) && !card.type)
                    card.type = v.type;
        } else {
            card.type = restored ? restored->type : code;
        }
        place(i, card, false);
        cards.push_back(card);
        if (restored && restored->nextSlotType != 0 && !places.contains({subrack, slot + 1})) {
            cards.push_back({card.subrack, card.slot + 1, restored->nextSlotType});
            place(i, cards.back(), true);
        }
    }
    if (!clashes.empty()) {
        // Two cards in one slot would make one of them, its lines and its points another card's.
        if (unplaced)
            unplaced->insert(unplaced->end(), clashes.begin(), clashes.end());
        else
            ShowBindingMessage(clashes.front().c_str());
        return false;
    }
    return CEquipaggiamento::StoreCellCards(db, cell, cards);
}

bool StoreFromImage(platform::db::Connection &db, CDAOParametriScheda_GruppoRostig &t, int card,
                    std::span<const std::uint8_t> block)
{
    using Table = CDAOParametriScheda_GruppoRostig;
    requireSize(block, kBlockSize, "CardParameterBlock");
    RestoreRow row;
    const std::uint8_t options = u8At(block, 0, "CardOptions");
    if (options & 0x80)
        AssignColumn(row, "Espansione_16OAI_presente", t.m_Espansione_16OAI_presente, 1);
    AssignColumn(row, "EnableFilter50Hz", t.m_EnableFilter50Hz, (options & 0x40) == 0);

    // Two moving-device criteria: related input, kind and rest state, pulse duration / 50.
    struct Column
    {
        const char *name;
        std::int32_t Table::*member;
    };
    struct Criterion
    {
        Column input, pulseKind, pulseRest, stateRest, duration;
        std::size_t offset;
    };
    static constexpr Criterion kCriteria[] = {
        {{"NumIngresso1", &Table::m_NumIngresso1},
         {"TipoStato1", &Table::m_TipoStato1},
         {"StatoRiposo_impulso1", &Table::m_StatoRiposo_impulso1},
         {"StatoRiposo_stato1", &Table::m_StatoRiposo_stato1},
         {"DurataMinimaImpulso1", &Table::m_DurataMinimaImpulso1},
         1},
        {{"NumIngresso2", &Table::m_NumIngresso2},
         {"TipoStato2", &Table::m_TipoStato2},
         {"StatoRiposo_impulso2", &Table::m_StatoRiposo_impulso2},
         {"StatoRiposo_stato2", &Table::m_StatoRiposo_stato2},
         {"DurataMinimaImpulso2", &Table::m_DurataMinimaImpulso2},
         4},
    };
    const auto assign = [&](const Column &column, int value) {
        AssignColumn(row, column.name, t.*column.member, value);
    };
    for (const Criterion &c : kCriteria) {
        assign(c.input, u8At(block, c.offset, "NumIngresso"));
        const std::uint8_t kind = u8At(block, c.offset + 1, "TipoStato");
        if (kind & 0x80) {
            assign(c.pulseKind, 1);
            if (kind & 0x40)
                assign(c.pulseRest, 1);
            assign(c.duration, u8At(block, c.offset + 2, "DurataMinimaImpulso") * 50);
        } else if (kind & 0x40) {
            assign(c.stateRest, 1);
        }
    }
    return t.StoreRow(db, card, std::move(row));
}

bool StoreFromImage(platform::db::Connection &db, CDAOParametriScheda_GruppoVelmar &t, int card,
                    std::span<const std::uint8_t> block)
{
    requireSize(block, kBlockSize, "CardParameterBlock");
    RestoreRow row;
    if (u8At(block, 0, "PoleKind") & 0x80) {
        AssignColumn(row, "AbilitaImpCarico", t.m_AbilitaImpCarico, true);
        AssignColumn(row, "ImpedenzaCarico", t.m_ImpedenzaCarico,
                     u16beAt(block, 1, "ImpedenzaCarico"));
    }
    return t.StoreRow(db, card, std::move(row));
}

bool StoreFromImage(platform::db::Connection &db, CDAOParametriScheda_GruppoWistan &t, int card,
                    std::span<const std::uint8_t> block)
{
    requireSize(block, kBlockSize, "CardParameterBlock");
    RestoreRow row;
    for (int i = 0; i < 8; ++i) {
        const std::string n = std::to_string(i + 1);
        const std::uint8_t section = u8At(block, static_cast<std::size_t>(i), "SectionFlags");
        if (section & 0x80) {
            AssignColumn(row, ("AbilitaImpCaricoSez" + n).c_str(), t.AbilitaImpCaricoOf(i), true);
            AssignColumn(row, ("ImpedenzaCaricoSez" + n).c_str(), t.ImpedenzaCaricoOf(i),
                         u16beAt(block, 8 + 2 * static_cast<std::size_t>(i), "ImpedenzaCaricoSez"));
        }
        const char *const loadType = "TipoPilotaggioSez";
        if (section & 0x40)
            AssignColumn(row, (loadType + n).c_str(), t.TipoPilotaggioOf(i), 0);
        else if (section & 0x20)
            AssignColumn(row, (loadType + n).c_str(), t.TipoPilotaggioOf(i), 1);
        else if (section & 0x10)
            AssignColumn(row, (loadType + n).c_str(), t.TipoPilotaggioOf(i), 2);
    }
    return t.StoreRow(db, card, std::move(row));
}

namespace {

// The block rule of the first catalogue type of a kind byte (the Velmar kinds share one byte
// and one rule); Zero for a byte no I/O card has.
BlockRule ruleOfKindByte(int kindByte)
{
    for (const plant::CardKind &k : plant::kCardKinds)
        if (k.cellKind == kindByte) {
            for (const BlockRow &r : kBlockRules)
                if (r.type == k.type)
                    return r.rule;
            return BlockRule::Zero;
        }
    return BlockRule::Zero;
}

// The Tumbek family's row, the inverse of tumbekBlock: one moving-device criterion, its rest
// state in both rest columns, and the contacts check. The Tumbek card itself (kind byte 17)
// keeps no duration for a criterion of kind "State": it comes back as 100.
void StoreTumbekParameters(platform::db::Connection &db, int kindByte, int card,
                           std::span<const std::uint8_t> block)
{
    requireSize(block, kBlockSize, "CardParameterBlock");
    constexpr int kTumbekKindByte = 17;
    const std::uint8_t flags = u8At(block, 2, "TipoStato");
    const bool pulse = (flags & 0x80) != 0;
    const int rest = (flags & 0x40) ? 1 : 0;
    const int duration =
        kindByte == kTumbekKindByte && !pulse ? 100 : u8At(block, 3, "DurataMinimaImpulso");
    db.execute("INSERT INTO ParametriScheda_GruppoTumbek (Id_scheda, CONTACTCHECK, NUMINGRESSO, "
               "DURATAMINIMAIMPULSO, TIPOSTATO, STATORIPOSO_STATO, STATORIPOSO_IMPULSO, "
               "ENABLEFILTER50HZ) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
               {card, (u8At(block, 7, "ContactCheck") & 0x80) ? 1 : 0,
                int(u8At(block, 1, "NumIngresso")), duration, pulse ? 1 : 0, rest, rest,
                (u8At(block, 0, "CardOptions") & 0x40) ? 0 : 1});
}

} // namespace

bool BlockHoldsCardParameters(int kindByte)
{
    const BlockRule rule = ruleOfKindByte(kindByte);
    return rule == BlockRule::Rostig || rule == BlockRule::Velmar || rule == BlockRule::Wistan ||
           rule == BlockRule::Tumbek;
}

bool StoreCardParameters(platform::db::Connection &db, int kindByte, int card,
                         std::span<const std::uint8_t> block)
{
    switch (ruleOfKindByte(kindByte)) {
    case BlockRule::Rostig: {
        CDAOParametriScheda_GruppoRostig table;
        return StoreFromImage(db, table, card, block);
    }
    case BlockRule::Velmar: {
        CDAOParametriScheda_GruppoVelmar table;
        return StoreFromImage(db, table, card, block);
    }
    case BlockRule::Wistan: {
        CDAOParametriScheda_GruppoWistan table;
        return StoreFromImage(db, table, card, block);
    }
    case BlockRule::Tumbek:
        StoreTumbekParameters(db, kindByte, card, block);
        return true;
    default:
        return true;
    }
}

void StoreEthernetCardRows(platform::db::Connection &db, int kindByte, int card, int nextCard)
{
    constexpr int kSingle = 22, kDouble = 24;
    if (kindByte != kSingle && kindByte != kDouble)
        return;
    const auto insert = [&db](int id) {
        db.execute("INSERT INTO ParametriScheda_GruppoFrennETH (Id_scheda) VALUES (?)", {id});
    };
    if (card != 0)
        insert(card);
    if (kindByte == kDouble && nextCard != 0)
        insert(nextCard);
}

} // namespace dbpush
