// The element writers of the image-to-XML conversion, called by ImageToDocument in the order of
// the document. Each returns what its caller needs (see each); none stops the conversion except
// WriteIdentElement.
#pragma once

#include "treebridge/image2xml/Conversion.h"
#include "treebridge/kinds/OriginNames.h"

#include "image/OriginLayout.h"
#include "image/OlderRecordLayout.h"

#include "platform/bytes/ByteReader.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

// ---- centres, from the first block ----

void WriteCenterElements(Conversion &c);

// A serial card's remote station records, after its lines, as skElkan:Remotes under each
// line's skElkan:Protocol; and its point groups. Both leave their links in serialPoints.
void WriteRemotes(Conversion &c, platform::ByteReader &in, std::size_t count,
                  const std::string &protocol, DOMElement *card);
void ReadSerialPointGroups(Conversion &c, platform::ByteReader &in, std::size_t count,
                           const std::string &protocol);

// ---- points ----

void WritePointElements(Conversion &c);

// One point record's body after its xsi:type, for the records of table kind.
using Record = std::span<const std::uint8_t>;
using PointWriter = void (*)(Conversion &c, std::uint8_t kind, Record record, std::uint32_t id,
                             DOMElement *point);
// The writer of an older table code; null for a code with none.
PointWriter PointWriterOf(std::uint8_t kind);
void WriteSinglePoint(Conversion &, std::uint8_t, Record, std::uint32_t, DOMElement *);
void WriteDoublePoint(Conversion &, std::uint8_t, Record, std::uint32_t, DOMElement *);
void WriteMeasureValue(Conversion &, std::uint8_t, Record, std::uint32_t, DOMElement *);
void WriteBitstring(Conversion &, std::uint8_t, Record, std::uint32_t, DOMElement *);
void WriteStepPosition(Conversion &, std::uint8_t, Record, std::uint32_t, DOMElement *);
void WriteIntegratedTotal(Conversion &, std::uint8_t, Record, std::uint32_t, DOMElement *);
void WriteProtectionEquipment(Conversion &, std::uint8_t, Record, std::uint32_t, DOMElement *);
void WriteMeasureFloat(Conversion &, std::uint8_t, Record, std::uint32_t, DOMElement *);
void WriteShortMeasureFloat(Conversion &, std::uint8_t, Record, std::uint32_t, DOMElement *);
// Every command kind (13-17, 21-26).
void WriteCommandPoint(Conversion &, std::uint8_t, Record, std::uint32_t, DOMElement *);
void WriteSetPointOutput(Conversion &c, Record record, DOMElement *point);
// An analog input's or output's range code as text; other for a code of no range.
const char *RangeText(unsigned code, const char *other);

// A record's origin-specific bytes (from its layout's block on) as one field set of its kind
// (plain image code), read by the names dbpush's rebuild reads them by, or by the XML names of
// a field (OriginNames.h).
class OriginFields
{
public:
    OriginFields(Record record, const older::RecordLayout &layout, int kind, image::FieldSet set);
    // The origin block at blockAt.
    OriginFields(Record record, std::size_t blockAt, int kind, image::FieldSet set);

    long long operator[](std::string_view field) const;
    // The field an element's attribute (or the element itself) names.
    long long operator()(std::string_view element, std::string_view attribute = {}) const;

private:
    Record m_bytes;
    treebridge::NamedOriginSet m_names;
};

// Remote, Automation or Serial by a point's input or output code (24, 30, 23).
struct PointSource
{
    std::uint32_t number;
    int code;
    // The record's origin block: the remote's address and point number, or the serial card's
    // position, are read there by the shared Lan and Line fields.
    std::size_t blockAt;
    bool command;
    bool addressAlarm; // monitor points only
};
void WritePointSource(Conversion &c, Record record, const PointSource &s, DOMElement *point);
// After the points: the service commands' point numbers that name a written point.
void WriteServiceCommandAttributes(Conversion &c);

// ---- after the points ----

// 0 when no centre has a transparent or COMTRADE index (the caller removes the element).
int WriteFileTransferElement(Conversion &c, DOMElement *transfer);
void LoadDataSetMap(Conversion &c);
void WriteDataSetElement(Conversion &c, DOMElement *dataSet);
void WriteBooleanExpressionsElement(Conversion &c);

// The compiled expressions as texts, one per expression; operands are named by their points'
// automation indexes. A program that does not hold together throws platform::FormatError.
std::vector<std::string> DecompileExpressionList(const Conversion &c);

} // namespace image2xml
