// The 2194-byte cell record: one per compiled cell, right after the general block.
//
// OFFSET SIZE  FIELD
//    0     4   IPv4 IndirizzoIPCella (0 when no address)
//    4     1   0x80 no GPS sync / 0x40 GPS sync, 0x20 CPU_ridondata, 0x10 Alimentazione_ridondata,
//              0x08 US_Presente, 0x04 ProtVers 2
//    5     1   redundant supply only: 0x01 TipoRidndanzaAlim 1, 0x02 TipoRidndanzaAlim 2
//    6     2   BE16 TimeoutScambioCPU
//    8     2   BE16 number of card positions: 84
//   10   168   84 entries: card kind, card position (0, 0 when free)
//  178  2016   84 card blocks of 24 bytes, block n belonging to entry n
//
// Card blocks (bytes not listed are 0):
//   board reference   0: running number of the card's board blob, 0xFF when it has none
//   Rostig            0: 0x80 Morvet expansion, 0x40 no 50 Hz filter; 1-3 / 4-6: input group
//                     1 / 2 = input number, flags (0x20 used, 0x80 pulse, 0x40 rest state 1),
//                     pulse duration / 50
//   Velmar family     0: 0x40 type 8, 0x20 type 15, 0x10 type 16, 0x80 load impedance on;
//                     1-2 BE16 impedance
//   Wistan            0-7: section flags (0x40/0x20/0x10 drive 0/1/2, 0x80 impedance on);
//                     8-23 BE16 impedance per section
//   modem             0-1 BE16 Canalizzazione
//   Tumbek            0: 0x40 no 50 Hz filter; 1 input number; 2 flags as Rostig; 3 duration;
//                     7: 0x80 contact check
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform::db {
class Connection;
}

namespace dbpush {

struct CardKind;
class PlantProblems;

struct CellConfigData
{
    int indiceCella = 1;
    std::string indirizzoIpCella;
    bool sincronismoGps = false, cpuRidondata = false, alimentazioneRidondata = false;
    bool usPresente = false;
    int tipoRidndanzaAlim = 0, timeoutScambioCpu = 0;
};

struct RostigGroup
{
    int numIngresso = 0, tipoStato = 0, statoRiposoStato = 0, statoRiposoImpulso = 0;
    int durataMinimaImpulso = 0;
};

struct RostigParams
{
    int espansioneMorvetPresente = 0;
    bool enableFilter50Hz = false;
    std::array<RostigGroup, 2> groups;
};

struct VelmarParams
{
    bool abilitaImpCarico = false;
    int impedenzaCarico = 0;
};

struct WistanSection
{
    int tipoPilotaggio = 0;
    bool abilitaImpCarico = false;
    int impedenzaCarico = 0;
};

struct WistanParams
{
    std::array<WistanSection, 8> sections;
};

struct ModemParams
{
    int canalizzazione = 0;
};

struct TumbekParams
{
    int enableFilter50Hz = 0, numIngresso = 0, tipoStato = 0, statoRiposoStato = 0;
    int statoRiposoImpulso = 0, durataMinimaImpulso = 0, contactCheck = 0;
};

// One Equipaggiamento row with the parameter row its kind needs (absent when none was found).
struct CardData
{
    int idScheda = 0, indiceSubtelaio = 0, postoCarta = 0, idTipoScheda = 0;
    std::optional<int> boardBlob; // running number that the board compile gave the card
    std::optional<RostigParams> rostig;
    std::optional<VelmarParams> velmar;
    std::optional<WistanParams> wistan;
    std::optional<ModemParams> modem;
    std::optional<TumbekParams> tumbek;
};

struct CellRecordInput
{
    CellConfigData cell;
    int protVers = 0;
    int rtuType = 0;
    std::vector<CardData> cards; // in table order
    // The communication cards of the build (the card-kind table); other cards are I/O cards.
    std::span<const CardKind> cardKinds;
};

class CellRecord
{
public:
    static constexpr std::size_t kSize = 2194;
    static constexpr std::size_t kPositions = 84;
    // The last card slot of subrack 0; the CPU slots follow it.
    static constexpr int kLastCardSlot = 6;
    static constexpr int kLastSmallRtuCardSlot = 2;

    // Builds the record; false (with the problem reported) when the cell holds more cards than
    // positions, a card lacks its parameter row, or a card other than a CPU sits in the CPU
    // slots.
    static bool Build(const CellRecordInput &in, PlantProblems &problems,
                      std::vector<std::uint8_t> &out);

    // Whether a card is in the slots past the rack's card slots, which the CPU holds and the
    // record keeps no entry for: subrack 0 from slot 7 (rtuType 1) or slot 3 (the small rack of
    // rtuType 2).
    static bool InCpuSlots(const CardData &card, int rtuType);
    // Whether a card takes a position: the CPU slots do not, nor the second half of a double
    // card (a partner type in cardKinds), which has no block of its own.
    static bool TakesPosition(const CardData &card, int rtuType,
                              std::span<const CardKind> cardKinds);
};

// The rebuild's reads of a cell record (image byte order) into the plant's tables. Each throws
// FormatError for a short record or block and is false when the table refused the row (its
// message shown).
class CConfigHWCella;
class CDAOParametriScheda_GruppoRostig;
class CDAOParametriScheda_GruppoVelmar;
class CDAOParametriScheda_GruppoWistan;
// The cell's ConfigHW_Cella row (and the plant's ProtVers) from the record's first 8 bytes.
bool StoreFromImage(platform::db::Connection &db, CConfigHWCella &table,
                    std::span<const std::uint8_t> record, int cell, int racks);
// The rebuild's card type of a kind byte that is not the type of the byte's number, and the card
// it adds in the next slot; a byte without a row is restored as the type of its number, and the
// Velmar byte (8) by its block's flags.
struct RestoredCardKind
{
    std::uint8_t kindByte;
    int type;
    int nextSlotType;
};
std::span<const RestoredCardKind> RestoredCardKinds();
// The cell's cards from the record's card entries (84 of kind and position) and their blocks.
// False, storing none, when a card (or the second half a double card adds) would sit in a slot
// of the CPU or share its slot with another card of the cell: each such card is named in
// `unplaced` (or in a box without it).
bool StoreCellCards(platform::db::Connection &db, int cell, std::span<const std::uint8_t> cardTable,
                    std::span<const std::uint8_t> blocks,
                    std::vector<std::string> *unplaced = nullptr);
// A card's parameter row from its 24-byte card block.
bool StoreFromImage(platform::db::Connection &db, CDAOParametriScheda_GruppoRostig &table,
                    int card, std::span<const std::uint8_t> block);
bool StoreFromImage(platform::db::Connection &db, CDAOParametriScheda_GruppoVelmar &table,
                    int card, std::span<const std::uint8_t> block);
bool StoreFromImage(platform::db::Connection &db, CDAOParametriScheda_GruppoWistan &table,
                    int card, std::span<const std::uint8_t> block);
// Whether the block of a card of that kind byte holds the card's parameter row (by the block
// rule of the catalogue's card type of that byte), and the store of that row.
bool BlockHoldsCardParameters(int kindByte);
bool StoreCardParameters(platform::db::Connection &db, int kindByte, int card,
                         std::span<const std::uint8_t> block);
// The Ethernet cards' parameter row, which their blob's lines fill with the card's addresses:
// the card's of kind byte 22, and for kind byte 24 also the one of the card in the next slot
// (nextCard; 0 when there is none).
void StoreEthernetCardRows(platform::db::Connection &db, int kindByte, int card, int nextCard);

} // namespace dbpush
