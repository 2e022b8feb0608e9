// The cards of the racks: the card table and 24-byte card records of block 2, the position
// checks, the card lookup tables, and the hand-over of serial cards to their protocol readers.
#pragma once

#include "treebridge/xml2image/Readers.h"

#include <string_view>

namespace treebridge {

// Position of a card: the slot in the main rack (0), 14 x rack - 7 + slot in an extension.
int CardPosition(int rack, int slot);

// -1 for the CPU card (no entry), 1 for a known card, 0 for a missing or unknown type.
int ReadCard(const DOMElement *card, Block block2, int n);
int ReadCardPosition(const DOMElement *card, Block block2, int n);
int ReadRostigCardParms(const DOMElement *card, Block block2, int n);
int ReadTumbekCardParms(const DOMElement *card, Block block2, int n);
int ReadZamrelCardParms(const DOMElement *card, Block block2, int n);
int ReadCommandCardParms(const DOMElement *card, Block block2, std::uint8_t mode, int n);
int ReadMovingDeviceCriterion(const DOMElement *criterion, std::span<std::uint8_t> to);

// A serial protocol reader: (card, block 2, blob number, double flag) -> non-zero when it
// stored the card's blob under that number.
using SerialCardReader = int (*)(const DOMElement *card, Block block2, int blob, int isDouble);
// The reader of a serial type; null while the type has none.
SerialCardReader SerialReaderOf(std::string_view type, int *isDouble);

int ReadSerialCard(const DOMElement *card, Block block2, int ordinal, int &blobCounter);
int BindSerialCardBlob(const DOMElement *card, Block block2, int ordinal, int blob);

// The card pass over every Card element of the document. Refuses a card table that would
// pass its 84 entries.
void ReadCards(const platform::xml::DOMDocument *document, Block block2);
// The serial pass, after the point tables.
void ReadSerialCards(const platform::xml::DOMDocument *document, Block block2);

} // namespace treebridge
