// The card kinds of the plant (EQUIPAGGIAMENTO.IDTIPOSCHEDA) and the card kinds the RTU reports
// (the kind byte of the cell record), one row each: the one list of them that every program
// reads. A program that needs a column of its own (a blob compiler, a form class, a picture
// drawing) keeps a table keyed by `type` and a test that the two tables cover each other.
#pragma once

#include <cstdint>

namespace plant {

// How the card is drawn in the rack view.
enum class CardPicture : std::uint8_t { None, Cpu, Serial, Lan, Generic, Power, Gps };

// How the communication-card parameter form serves the card.
enum class CardFormMode : std::uint8_t {
    None,           // no communication form
    FourLine,       // the four-line card alone
    FourLinePair,   // the four-line card with its backup in the next slot
    FourLineBackup, // the backup half: its commands are kept but not shown
    TwoLine,        // the two-line card (Ethernet) alone
    TwoLinePair,
    TwoLineBackup,
};

struct CardKind
{
    int type;                   // IDTIPOSCHEDA
    const char *label;          // in the equipment editors; null: the editors do not offer it
    const char *templateName;   // its TIPOSCHEDE row in the template; null: none
    std::uint8_t cellKind;      // the card's kind byte in the image's cell record
    bool blob;                  // the card is configured by a board blob of its own
    int partner;                // a double card: the type of the card in the next slot; 0 none
    bool partnerHasPosition;    // the partner keeps a place of its own in the cell record
    const char *parameterTable; // its parameter table; null: none
    CardPicture picture;
    CardFormMode formMode;
};

// One kind byte the RTU reports for a card, with the monitor's texts of it.
struct CellKind
{
    std::uint8_t code;
    const char *configured; // null: no text
    const char *equipped;
    const char *shortName;
};

namespace card_detail {
inline constexpr const char *kHaspel = "ParametriScheda_GruppoHaspel";
inline constexpr const char *kElkan = "ParametriScheda_GruppoElkanC";
inline constexpr const char *kVelmar = "ParametriScheda_GruppoVelmar";
inline constexpr const char *kFrenn = "ParametriScheda_GruppoFrennETH";
inline constexpr const char *kTumbek = "ParametriScheda_GruppoTumbek";
inline constexpr const char *kFaultRec = "ParametriScheda_GruppoFR";
constexpr auto Cpu = CardPicture::Cpu;
constexpr auto Ser = CardPicture::Serial;
constexpr auto Lan = CardPicture::Lan;
constexpr auto Gen = CardPicture::Generic;
constexpr auto NoP = CardPicture::None;
constexpr auto F0 = CardFormMode::None;
constexpr auto F4 = CardFormMode::FourLine;
constexpr auto F4P = CardFormMode::FourLinePair;
constexpr auto F4B = CardFormMode::FourLineBackup;
constexpr auto F2 = CardFormMode::TwoLine;
constexpr auto F2P = CardFormMode::TwoLinePair;
constexpr auto F2B = CardFormMode::TwoLineBackup;
} // namespace card_detail

// clang-format off
inline constexpr CardKind kCardKinds[] = {
//   type  editor label        template name                  cell  blob   partner own   parameter table                       picture            form
    {   1, "Orvek",            "Orvek",                          1, false,  0, false, nullptr,                       card_detail::Cpu, card_detail::F0},
    {   3, "Haspel",           "Haspel",                         3, false,  0, false, card_detail::kHaspel,          card_detail::Gen, card_detail::F0},
    {   5, "Brix",             "Elkan (Brix)",                   5, true,   0, false, card_detail::kElkan,           card_detail::Ser, card_detail::F0},
    {   6, "Rostig",           "Rostig",                         6, false,  0, false, "ParametriScheda_GruppoRostig", card_detail::Gen, card_detail::F0},
    {   8, "Velmar1 P.",       "Velmar 1 POLO",                  8, false,  0, false, card_detail::kVelmar,          card_detail::Gen, card_detail::F0},
    {   9, "Wistan",           "Wistan",                         9, false,  0, false, "ParametriScheda_GruppoWistan", card_detail::Gen, card_detail::F0},
    {  10, "Dunsel",           "Dunsel",                        10, false,  0, false, "ParametriScheda_GruppoDunsel", card_detail::Gen, card_detail::F0},
    {  11, "Sallem",           "Sallem",                        11, false,  0, false, "ParametriScheda_GruppoSallem", card_detail::Gen, card_detail::F0},
    {  13, nullptr,            nullptr,                         13, false,  0, false, nullptr,                       card_detail::NoP, card_detail::F0}, // the modem
    {  15, "Velmar1\u00bd P.", "Velmar 1 POLO e 1/2",            8, false,  0, false, card_detail::kVelmar,          card_detail::Gen, card_detail::F0},
    {  16, "Velmar2 P.",       "Velmar 2 POLI",                  8, false,  0, false, card_detail::kVelmar,          card_detail::Gen, card_detail::F0},
    {  17, "Tumbek",           "Tumbek",                        17, false,  0, false, card_detail::kTumbek,          card_detail::Gen, card_detail::F0},
    {  18, "101",              "Elkan (101)",                    5, true,   0, false, card_detail::kElkan,           card_detail::Ser, card_detail::F4},
    {  19, "Volpen",           "Elkan (Volpen)",                 5, true,   0, false, card_detail::kElkan,           card_detail::Ser, card_detail::F0},
    {  20, "Modbus DCS",       "Elkan (Modbus DCS)",             5, true,   0, false, card_detail::kElkan,           card_detail::Ser, card_detail::F0},
    {  21, "Modbus DCS",       "Elkan (Modbus Prm DCS)",        18, true,  22, false, card_detail::kElkan,           card_detail::Ser, card_detail::F0},
    {  22, "Backup",           "Elkan (Modbus Sec)",            22, false,  0, false, card_detail::kElkan,           card_detail::Ser, card_detail::F0},
    {  23, "Modbus FULL",      "Elkan (Modbus STD)",             5, true,   0, false, card_detail::kElkan,           card_detail::Ser, card_detail::F0},
    {  24, "Modbus FULL",      "Elkan (Modbus Prm STD)",        18, true,  22, false, card_detail::kElkan,           card_detail::Ser, card_detail::F0},
    {  25, "Modbus Marlux",    "Elkan (Modbus Marlux)",         18, true,  22, false, card_detail::kElkan,           card_detail::Ser, card_detail::F0},
    {  26, "Yorvel",           "Yorvel",                        21, false,  0, false, card_detail::kVelmar,          card_detail::Gen, card_detail::F0},
    {  27, "Frenn ETH",        "Frenn ETH",                     22, true,   0, false, card_detail::kFrenn,           card_detail::Lan, card_detail::F2},
    {  28, "Zamrel",           "Zamrel",                        23, false,  0, false, card_detail::kTumbek,          card_detail::Gen, card_detail::F0},
    {  29, "Frenn ETH",        "Frenn ETH (Prm)",               24, true,  30, false, card_detail::kFrenn,           card_detail::Lan, card_detail::F2P},
    {  30, "Backup",           "Frenn ETH (Sec)",               30, false,  0, false, card_detail::kFrenn,           card_detail::Lan, card_detail::F2B},
    {  31, "101",              "Elkan (101 Prm)",               18, true,  32, false, card_detail::kElkan,           card_detail::Ser, card_detail::F4P},
    {  32, "Backup",           "Elkan (101 Sec)",               32, false,  0, false, card_detail::kElkan,           card_detail::Ser, card_detail::F4B},
    {  33, "103",              "Elkan (103)",                    5, true,   0, false, card_detail::kElkan,           card_detail::Ser, card_detail::F4},
    {  34, "1107",             "Elkan (1107)",                   5, true,   0, false, card_detail::kElkan,           card_detail::Ser, card_detail::F0},
    {  35, "103",              "Elkan (103 Prm)",               18, true,  36, false, card_detail::kElkan,           card_detail::Ser, card_detail::F4P},
    {  36, "Backup",           "Elkan (103 Sec)",               36, false,  0, false, card_detail::kElkan,           card_detail::Ser, card_detail::F4B},
    {  37, "Modbus PEXOLT",    "Elkan (Modbus PEXOLT)",          5, true,   0, false, card_detail::kElkan,           card_detail::Ser, card_detail::F0},
    {  38, "Hosket",           "Hosket",                        19, true,   0, false, card_detail::kFaultRec,        card_detail::Gen, card_detail::F0},
    {  39, "Jandor",           "Jandor",                        20, true,   0, false, card_detail::kFaultRec,        card_detail::Gen, card_detail::F0},
    {  40, "Modbus QRNS",      "Elkan (Modbus QRNS)",            5, true,   0, false, card_detail::kElkan,           card_detail::Ser, card_detail::F0},
    {  41, "Brindel",          "Brindel",                       26, false,  0, false, card_detail::kTumbek,          card_detail::Gen, card_detail::F0},
    {  44, "Modbus ETH",       "Frenn (Modbus Ethernet)",       22, true,   0, false, card_detail::kFrenn,           card_detail::Lan, card_detail::F2},
    // Its backup keeps a place of its own in the cell record.
    {  45, "Modbus ETH",       "Frenn (Modbus Prm Ethernet)",   24, true,  46, true,  card_detail::kFrenn,           card_detail::Lan, card_detail::F2B},
    {  46, "Backup",           "Frenn (Modbus Sec Ethernet)",   46, false,  0, false, card_detail::kFrenn,           card_detail::Lan, card_detail::F2B},
    // The power supply and the GPS receiver are drawn in the rack but are no cards of a cell.
    {2000, "",                 nullptr,                        208, false,  0, false, nullptr,                       CardPicture::Power, card_detail::F0},
    {2001, "",                 nullptr,                        209, false,  0, false, nullptr,                       CardPicture::Gps,   card_detail::F0},
};

// Every kind byte below 24, by code (the monitor names a byte of none " ").
inline constexpr CellKind kCellKinds[] = {
    { 0, "CARD NULL",      "CARD NULL",      " "},
    { 1, "CARD Ilvar",     "CARD Ilvar",     " "},
    { 2, "CARD Pemko",     "CARD Pemko",     " "},
    { 3, "CARD Haspel",    "CARD Haspel",    "Haspel"},
    { 4, "CARD Firket",    "CARD Firket",    "Firket"},
    { 5, "CARD_Elkan",     "CARD Elkan",     "Elkan"},
    { 6, "CARD Rostig",    "CARD Rostig",    "Rostig"},
    { 7, "CARD Pirsal",    "CARD Pirsal",    "Pirsal"},
    { 8, "CARD Velmar",    "CARD Velmar",    "Velmar"},
    { 9, "CARD Wistan",    "CARD Wistan",    "Wistan"},
    {10, "CARD Dunsel",    "CARD Dunsel",    "Dunsel"},
    {11, "CARD Sallem",    "CARD Sallem",    "Sallem"},
    {12, "CARD Quiben",    "CARD Quiben",    "Quiben"},
    {13, "CARD MODEM",     "CARD MODEM",     "MODEM"},
    {14, "CARD Goltan",    "CARD Goltan",    "Goltan"},
    {15, "CARD Merrow",    "CARD Merrow",    "Merrow"},
    {16, "CARD Nappel",    "CARD Nappel",    "Nappel"},
    {17, "CARD Tumbek",    "CARD Tumbek",    "Tumbek"},
    {18, nullptr,          nullptr,          " "},
    {19, "CARD Hosket",    "CARD Hosket",    "Hosket"},
    {20, "CARD Jandor",    "CARD Jandor",    "Jandor"},
    {21, "CARD Yorvel",    "CARD Yorvel",    "Yorvel"},
    {22, "CARD Frenn+ETH", "CARD Frenn+ETH", "Frenn+ETH"},
    {23, "CARD Zamrel",    "CARD Zamrel",    "Zamrel"},
};
// clang-format on

// The row of a card type; null for a type of none.
constexpr const CardKind *FindCardKind(int type)
{
    for (const CardKind &k : kCardKinds)
        if (k.type == type)
            return &k;
    return nullptr;
}

// The backup half of a card pair: the partner of another card that has no place of its own in
// the cell record (the card's diagnostics sit on the primary's slot).
constexpr bool IsBackupHalf(int type)
{
    for (const CardKind &k : kCardKinds)
        if (k.partner == type && !k.partnerHasPosition)
            return true;
    return false;
}

// The row of a kind byte; null for a byte of none.
constexpr const CellKind *FindCellKind(int code)
{
    for (const CellKind &k : kCellKinds)
        if (k.code == code)
            return &k;
    return nullptr;
}

} // namespace plant
