// The readers of the document walk: plant identification and general parameters, centres,
// ports, cards and point tables, each writing into the context's blocks and tables.
#pragma once

#include "treebridge/xml2image/CConvContext.h"
#include "treebridge/xml2image/XmlValues.h"

#include <xercesc/dom/DOM.hpp>

#include <span>

namespace treebridge {

using Block = std::span<std::uint8_t>;

// The full walk: the number of stored points when the point check passes, else 0.
int ReadRtuDocument(const platform::xml::DOMDocument *document);
// Only CSVParms: the CSV name reaches the context. Returns 1.
int ReadCsvParms(const platform::xml::DOMDocument *document);
int CountTablePoints(const DOMElement *root, int points);

// The product and version texts of block 1. They come from no attribute, and an image without
// its version text is one no reader takes: every document gets them, with or without Ident.
void WriteFixedTexts(Block block1);
int ReadIdent(const DOMElement *e, Block block1);
int ReadGeneralParms(const DOMElement *e, Block block1, Block block2);
int ReadPrinter(const DOMElement *e, Block block1);
int ReadPemko(const DOMElement *e, Block block1, Block block2);
int ReadCpuRedundancy(const DOMElement *e, Block block2);
int ReadStructuredAddress(const DOMElement *e, Block block1);
int ReadCsvParmsElement(const DOMElement *e, Block block1);
int ReadAuthentication(const DOMElement *e, Block block1);
int ReadDataSet(const DOMElement *e);
int ReadFileTransfer(const DOMElement *e, Block block1);

int ReadCenter(const DOMElement *e, Block block1);
int ReadProt101(const DOMElement *e, Block block1, int centre);
int ReadProt104(const DOMElement *e, Block block1, int centre);
int ReadGprs(const DOMElement *e, Block block1, int centre);

// unit: 0 for LocalIPAddrsUC1, 1 for LocalIPAddrsUC2.
int ReadLocalIPAddrs(const DOMElement *e, Block block1, int unit);
int ReadGpsPort(const DOMElement *e, Block block1);
int ReadPrinterPort(const DOMElement *e, Block block1);

// Serial port record fields shared by the centre lines and the GPS and printer ports.
void ReadSerialPortAttribute(const Attribute &a, Block block1, std::size_t record);

} // namespace treebridge
