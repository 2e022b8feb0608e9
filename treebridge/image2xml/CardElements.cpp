// The Card elements: the CPU card(s), then one per entry of the second block's card list
// ({card type code, card position code}, type 0 free; places in OlderImageLayout.h), each with
// the 24-byte slot record of its entry. A second CPU card: bit 0x20 of the RTU options.
//
// Slot records by card type (bytes not listed are not read):
//   6            0: 0x80 expansion, 0x40 no 50 Hz filter; 1-3 and 4-6 moving-device criteria
//   8            0: 0x40 one pole, 0x20 one and a half poles, 0x10 two poles, 0x80 impulse
//                measure; 1-2 BE16 impulse measure
//   17, 23       1-3 moving-device criterion; 7: 0x80 contacts check and expansion, 0x40 no
//                50 Hz filter
//   serial cards 0: index of the card's board blob
// Criterion {input number, flags (0x20 present, 0x80 pulse, 0x40 rest closed), min pulse}.
#include "treebridge/image2xml/ElementWriters.h"
#include "treebridge/image2xml/PinLabels.h"

namespace image2xml {
namespace {

constexpr std::size_t kCardList = older::kCardTable, kSlotRecords = older::kCardRecords,
                      kSlotRecordSize = older::kCardRecordSize, kEntries = older::kCards;

bool isSerialCard(int type)
{
    switch (type) {
    case 5: case 18: case 22: case 24: case 29: case 31: case 34: case 35: return true;
    default: return false;
    }
}

const char *plainTypeName(int type)
{
    switch (type) {
    case 3: return "CardHaspel";
    case 6: return "CardRostig";
    case 10: return "CardDunsel";
    case 11: return "CardSallem";
    case 17: return "CardTumbek";
    case 21: return "CardYorvel";
    case 23: return "CardZamrel";
    default: return nullptr;
    }
}

void writeMovingDevCrit(const std::uint8_t *group, const char *name, DOMElement *card)
{
    if (!(group[1] & 0x20))
        return;
    DOMElement *criterion = Child(card, name);
    Attr(criterion, "InputNum", group[0]);
    DOMElement *kind;
    if (group[1] & 0x80) {
        kind = Child(criterion, "Pulse");
        Attr(kind, "MinPulseDuration", group[2]);
    } else {
        kind = Child(criterion, "State");
    }
    Attr(kind, "RestState", group[1] & 0x40 ? "Close" : "Open");
}

void writeAnalogInputCardAttributes(const std::uint8_t *slot, DOMElement *card)
{
    Attr(card, "ExpansionAvailable", Bool(slot[0] & 0x80));
    Attr(card, "Filter50Hz", Bool(!(slot[0] & 0x40)));
    writeMovingDevCrit(slot + 1, "MovingDevCrit1", card);
    writeMovingDevCrit(slot + 4, "MovingDevCrit2", card);
}

void writeMixedCardAttributes(const std::uint8_t *slot, DOMElement *card)
{
    Attr(card, "ContactsCheck", Bool(slot[7] & 0x80));
    Attr(card, "ExpansionAvailable", Bool(slot[7] & 0x80));
    Attr(card, "Filter50Hz", Bool(!(slot[7] & 0x40)));
    writeMovingDevCrit(slot + 1, "MovingDevCrit", card);
}

void writeCommandCardAttributes(const std::uint8_t *slot, DOMElement *card)
{
    if (slot[0] & 0x80)
        Attr(card, "ImpMeasure", u16beAt({slot, 3}, 1));
}

} // namespace

void WriteCardElements(Conversion &c)
{
    const Bytes &b2 = c.image.second;
    c.cardIds.clear();
    c.serialPoints.clear();
    c.cardTypes.clear();
    int cardId = 0;
    const int cpus = b2[older::kRtuOptions] & 0x20 ? 2 : 1;
    for (; cardId < cpus; ++cardId) {
        DOMElement *card = Child(c.rtu, "Card");
        Attr(card, "xsi:type", "CardIlvar");
        Attr(card, "CardID", cardId);
        Attr(card, "Subrack", 0);
        Attr(card, "Slot", cardId + 7);
    }
    for (std::size_t i = 0; i < kEntries; ++i) {
        const int type = b2[kCardList + 2 * i], position = b2[kCardList + 2 * i + 1];
        if (type == 0)
            continue;
        const std::uint8_t *slot = b2.data() + kSlotRecords + kSlotRecordSize * i;
        DOMElement *card = Child(c.rtu, "Card");
        c.cardIds[position] = cardId;
        c.cardTypes[position] = type;
        Attr(card, "CardID", cardId);
        Attr(card, "Subrack", SubrackOfPosition(position));
        Attr(card, "Slot", SlotOfPosition(position));
        ++cardId;
        if (const char *name = plainTypeName(type))
            Attr(card, "xsi:type", name);
        if (type == 6) {
            writeAnalogInputCardAttributes(slot, card);
        } else if (type == 17 || type == 23) {
            writeMixedCardAttributes(slot, card);
        } else if (type == 8) {
            if (slot[0] & 0x40)
                Attr(card, "xsi:type", "CardVelmar1Pole");
            else if (slot[0] & 0x20)
                Attr(card, "xsi:type", "CardVelmar1HalfPole");
            else if (slot[0] & 0x10)
                Attr(card, "xsi:type", "CardVelmar2Poles");
            else
                Say("Errore nella scrittura di una scheda Velmar");
            writeCommandCardAttributes(slot, card);
        } else if (isSerialCard(type)) {
            WriteSerialCardOfSlot(c, slot[0], card);
        }
    }
}

} // namespace image2xml
