#include "treebridge/xml2image/CardReaders.h"

#include "treebridge/xml2image/SerialCards.h"

#include <xercesc/dom/DOM.hpp>

#include <cstring>

namespace treebridge {

namespace o = image::older;

namespace {

enum class Extra { None, Rostig, Command, Tumbek, Zamrel, Serial };

struct CardType
{
    const char *type;
    std::uint8_t code;
    Extra extra;
    std::uint8_t mode; // command cards
};

// clang-format off
constexpr CardType kCardTypes[] = {
    {"CardHaspel",                  3, Extra::None,    0},
    {"CardDunsel",                 10, Extra::None,    0},
    {"CardSallem",                 11, Extra::None,    0},
    {"CardYorvel",                 21, Extra::None,    0},
    {"CardRostig",                  6, Extra::Rostig,  0},
    {"CardVelmar1Pole",             8, Extra::Command, 0x40},
    {"CardVelmar1HalfPole",         8, Extra::Command, 0x20},
    {"CardVelmar2Poles",            8, Extra::Command, 0x10},
    {"CardTumbek",                 17, Extra::Tumbek,  0},
    {"CardZamrel",                 23, Extra::Zamrel,  0},
    {"CardFrennEth",               22, Extra::Serial,  0},
    {"CardFrennEth_Double",        24, Extra::Serial,  0},
    {"CardElkan_BrixBrax",          5, Extra::Serial,  0},
    {"CardElkan_101",               5, Extra::Serial,  0},
    {"CardElkan_101_Double",       18, Extra::Serial,  0},
    {"CardElkan_103",               5, Extra::Serial,  0},
    {"CardElkan_103_Double",       18, Extra::Serial,  0},
    {"CardElkan_ModbusSTD",         5, Extra::Serial,  0},
    {"CardElkan_ModbusSTD_Double", 18, Extra::Serial,  0},
    {"CardElkan_ModbusDCS",         5, Extra::Serial,  0},
    {"CardElkan_ModbusDCS_Double", 18, Extra::Serial,  0},
    {"CardElkan_1107",             34, Extra::Serial,  0},
};
// clang-format on

const CardType *typeOf(std::string_view v)
{
    for (const CardType &t : kCardTypes)
        if (v == t.type)
            return &t;
    return nullptr;
}

std::size_t entryOf(int n) { return o::kCardTable + 2 * std::size_t(n); }
std::size_t recordOf(int n) { return o::kCardRecords + o::kCardRecordSize * std::size_t(n); }

int cardIdOf(const DOMElement *card)
{
    int id = -1;
    for (const Attribute &a : Attributes(card))
        if (a.name == "CardID")
            id = ToInt(a.value);
    return id;
}

// Rack positions that fit the one-byte position of a card entry.
constexpr int kLastRack = 17;

} // namespace

int CardPosition(int rack, int slot)
{
    return rack == 0 ? slot : 14 * rack - 7 + slot;
}

int ReadCard(const DOMElement *card, Block b2, int n)
{
    Put16(b2, entryOf(n), 0);
    const std::vector<Attribute> attributes = Attributes(card);
    for (const Attribute &a : attributes) {
        if (a.name != "xsi:type")
            continue;
        if (a.value == "CardIlvar")
            return -1;
        const CardType *t = typeOf(a.value);
        if (!t || t->extra == Extra::Serial)
            continue;
        Put8(b2, entryOf(n), t->code);
        ReadCardPosition(card, b2, n);
        switch (t->extra) {
        case Extra::Rostig: ReadRostigCardParms(card, b2, n); break;
        case Extra::Tumbek: ReadTumbekCardParms(card, b2, n); break;
        case Extra::Zamrel: ReadZamrelCardParms(card, b2, n); break;
        case Extra::Command: ReadCommandCardParms(card, b2, t->mode, n); break;
        default: break;
        }
        return 1;
    }
    for (const Attribute &a : attributes) {
        if (a.name != "xsi:type")
            continue;
        const CardType *t = typeOf(a.value);
        if (!t || t->extra != Extra::Serial)
            continue;
        Put8(b2, entryOf(n), t->code);
        Put8(b2, recordOf(n), 0xFF);
        ReadCardPosition(card, b2, n);
        return 1;
    }
    return 0;
}

int ReadCardPosition(const DOMElement *card, Block b2, int n)
{
    int slot = 0, rack = 0, id = -1;
    for (const Attribute &a : Attributes(card)) {
        if (a.name == "Slot") slot = ToInt(a.value);
        else if (a.name == "Subrack") rack = ToInt(a.value);
        else if (a.name == "CardID") id = ToInt(a.value);
    }
    ConversionTables &t = Tables();
    const std::uint8_t code = b2[entryOf(n)];
    // A position outside the racks would land on another card's byte.
    if (rack < 0 || rack > kLastRack || slot < 0) {
        Refuse(Format("Errore nella posizione slot della scheda %d", id) +
               Format(" (Subrack %d", rack) + Format(", Slot %d)", slot));
        Put8(b2, entryOf(n), 0);
        return 0;
    }
    // One CardID names one card: the points find their card by it.
    if (t.cardMap.count(id)) {
        Refuse(Format("CardID %d is given to more than one card", id));
        Put8(b2, entryOf(n), 0);
        return 0;
    }
    const int p = CardPosition(rack, slot);
    Put8(b2, entryOf(n) + 1, static_cast<std::uint8_t>(p));
    t.cardMap[id] = static_cast<std::uint8_t>(p);
    t.cardTypeMap[id] = code;
    if (t.occupiedPositions.count(p)) {
        Report(Format("Sovrapposizione della posizione della scheda con CardID = %d", id));
        return 0;
    }
    t.occupiedPositions.insert(p);
    if (code == 18 || code == 24) {
        if ((rack == 0 && slot > 5) || (rack > 0 && slot > 11)) {
            Refuse(Format("Errore nella posizione slot della scheda %d", id));
            return 0;
        }
        if (p % 2 == 0) {
            Report(Format("La scheda deve essere '%d' messa in una posizione con Slot Dispari", id));
            return 0;
        }
        if (t.occupiedPositions.count(p + 1)) {
            Report(Format("Sovrapposizione della posizione della scheda Doppia con CardID = %d", id));
            return 0;
        }
        t.occupiedPositions.insert(p + 1);
        return 1;
    }
    if ((rack == 0 && slot > 6) || (rack > 0 && slot > 13)) {
        Refuse(Format("Errore nella posizione slot della scheda %d", id));
        return 0;
    }
    return 1;
}

int ReadMovingDeviceCriterion(const DOMElement *criterion, std::span<std::uint8_t> to)
{
    std::memset(to.data(), 0, 3);
    for (const Attribute &a : Attributes(criterion))
        if (a.name == "InputNum")
            to[0] = static_cast<std::uint8_t>(ToInt(a.value));
    if (to[0] != 0)
        to[1] |= 0x20;
    for (const DOMElement *c : ChildElements(criterion)) {
        const std::string name = NameOf(c);
        for (const Attribute &a : Attributes(c)) {
            const bool closed = a.name == "RestState" && a.value == "Close";
            if (name == "State") {
                if (closed)
                    to[1] |= 0x40;
            } else if (name == "Pulse") {
                to[1] |= 0x80;
                if (closed)
                    to[1] |= 0x40;
                if (a.name == "MinPulseDuration")
                    to[2] = static_cast<std::uint8_t>(ToInt(a.value));
            }
        }
    }
    return 1;
}

int ReadRostigCardParms(const DOMElement *card, Block b2, int n)
{
    const std::size_t rec = recordOf(n);
    for (const Attribute &a : Attributes(card)) {
        if (a.name == "ExpansionAvailable" && a.value == "true")
            Or8(b2, rec, 0x80);
        else if (a.name == "Filter" && a.value == "false")
            Or8(b2, rec, 0x40);
    }
    for (const DOMElement *c : ChildElements(card)) {
        const std::string name = NameOf(c);
        const std::size_t at = name == "MovingDevCrit1" ? 1 : name == "MovingDevCrit2" ? 4 : 7;
        ReadMovingDeviceCriterion(c, b2.subspan(rec + at, 3));
    }
    return 1;
}

namespace {

int readMixedCard(const DOMElement *card, Block b2, int n, const char *filter)
{
    const std::size_t rec = recordOf(n);
    for (const Attribute &a : Attributes(card)) {
        if ((a.name == "ContactsCheck" || a.name == "ExpansionAvailable") && a.value == "true")
            Or8(b2, rec + 7, 0x80);
        else if (a.name == filter && a.value == "false")
            Or8(b2, rec + 7, 0x40);
    }
    for (const DOMElement *c : ChildElements(card))
        ReadMovingDeviceCriterion(c, b2.subspan(rec + 1, 3));
    return 1;
}

} // namespace

int ReadTumbekCardParms(const DOMElement *card, Block b2, int n)
{
    return readMixedCard(card, b2, n, "Filter");
}

int ReadZamrelCardParms(const DOMElement *card, Block b2, int n)
{
    return readMixedCard(card, b2, n, "Filter50Hz");
}

int ReadCommandCardParms(const DOMElement *card, Block b2, std::uint8_t mode, int n)
{
    const std::size_t rec = recordOf(n);
    for (const Attribute &a : Attributes(card))
        if (a.name == "ImpMeasure") {
            Or8(b2, rec, 0x80);
            Put16(b2, rec + 1, static_cast<std::uint32_t>(ToInt(a.value)));
        }
    Or8(b2, rec, mode);
    return 1;
}

SerialCardReader SerialReaderOf(std::string_view type, int *isDouble)
{
    const CardType *t = typeOf(type);
    if (!t || t->extra != Extra::Serial)
        return nullptr;
    if (isDouble)
        *isDouble = t->code == 18 || t->code == 24;
    // The protocol readers of the serial cards join here as they are built.
    const std::string_view base = type.substr(0, type.rfind("_Double") == std::string_view::npos
                                                     ? type.size()
                                                     : type.rfind("_Double"));
    if (base == "CardFrennEth") return ReadFrennEthCard;
    if (base == "CardElkan_101") return ReadElkan101Card;
    if (base == "CardElkan_103") return ReadElkan103Card;
    if (base == "CardElkan_1107") return ReadElkan1107Card;
    if (base == "CardElkan_ModbusDCS") return ReadElkanDcsCard;
    if (base == "CardElkan_ModbusSTD") return ReadElkanModbusCard;
    if (base == "CardElkan_BrixBrax") return ReadElkanBrixCard;
    return nullptr;
}

int ReadSerialCard(const DOMElement *card, Block b2, int ordinal, int &blobCounter)
{
    for (const Attribute &a : Attributes(card)) {
        if (a.name != "xsi:type")
            continue;
        int isDouble = 0;
        const CardType *t = typeOf(a.value);
        if (!t || t->extra != Extra::Serial)
            continue;
        if (const SerialCardReader reader = SerialReaderOf(a.value, &isDouble))
            if (reader(card, b2, blobCounter, isDouble) != 0)
                BindSerialCardBlob(card, b2, ordinal, blobCounter);
        ++blobCounter;
    }
    return 1;
}

int BindSerialCardBlob(const DOMElement *card, Block b2, int ordinal, int blob)
{
    const int id = cardIdOf(card);
    const std::uint8_t p = Tables().cardMap[id];
    if (ordinal >= 0 && ordinal < int(o::kCards) && b2[entryOf(ordinal) + 1] == p) {
        Put8(b2, recordOf(ordinal), blob);
        return ordinal;
    }
    for (int n = 0; n < int(o::kCards); ++n)
        if (b2[entryOf(n) + 1] == p) {
            Put8(b2, recordOf(n), blob);
            return n;
        }
    Report("Errore Bloccante nella compilazione delle schede da seriale.");
    return 0;
}

void ReadCards(const platform::xml::DOMDocument *document, Block b2)
{
    int n = 0;
    bool full = false;
    for (const DOMElement *card : ElementsNamed(document, u"Card")) {
        if (n >= int(o::kCards)) {
            // A CPU card takes no entry, so only a card that would take one is refused.
            bool cpu = false;
            for (const Attribute &a : Attributes(card))
                if (a.name == "xsi:type" && a.value == "CardIlvar") {
                    cpu = true;
                    break;
                }
            if (!cpu && !full) {
                Refuse(Format("More than %d cards: the card table has no room for more", int(o::kCards)));
                full = true;
            }
            continue;
        }
        if (ReadCard(card, b2, n) != -1)
            ++n;
    }
}

void ReadSerialCards(const platform::xml::DOMDocument *document, Block b2)
{
    int ordinal = 0, blob = 0;
    for (const DOMElement *card : ElementsNamed(document, u"Card"))
        ReadSerialCard(card, b2, ordinal++, blob);
}

} // namespace treebridge
