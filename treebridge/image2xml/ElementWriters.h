// The element writers of the image-to-XML conversion, called by ImageToDocument in the order of
// the document. Each returns what its caller needs (see each); none stops the conversion except
// WriteIdentElement.
#pragma once

#include "treebridge/image2xml/Conversion.h"

#include <cstdint>
#include <span>
#include <string>

namespace image2xml {

// ---- plant parameters, from the first and second blocks ----

// 0 when the image's version text is not "08.04" (after its message): the conversion stops.
int WriteIdentElement(Conversion &c, DOMElement *ident);
void WriteGeneralParmsElement(Conversion &c, DOMElement *general);
// 0 when no date or time attribute was written (the caller removes the element).
int WriteCsvParmsElement(Conversion &c, DOMElement *csv);
void WriteAuthenticationElement(Conversion &c, DOMElement *authentication);
void WriteLocalIpAddrsUc1Element(Conversion &c, DOMElement *unit);
void WriteLocalIpAddrsUc2Element(Conversion &c, DOMElement *unit);
void WritePrinterPortElement(Conversion &c, DOMElement *port);
void WriteGpsPortElement(Conversion &c, DOMElement *port);

// First-block offsets of the two ports' baud words: not 0 means the port is there.
inline constexpr std::size_t kPrinterBaudAt = older::kPrinterPort, kGpsBaudAt = older::kGpsPort;

// ---- cards, from the second block and the board blobs ----

void WriteCardElements(Conversion &c);
// A serial card's blob n of the card descriptions completes its Card element.
void WriteSerialCardOfSlot(Conversion &c, std::size_t blobIndex, DOMElement *card);

// ---- points ----

void WritePointElements(Conversion &c);
// After the points: the service commands' point numbers that name a written point.
void WriteServiceCommandAttributes(Conversion &c);

} // namespace image2xml
