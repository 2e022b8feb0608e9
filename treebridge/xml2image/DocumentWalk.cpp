// The walk over one configuration document: top-level elements, cards, point tables, serial
// cards, boolean expressions, equation slots, then the point-count check.
#include "treebridge/xml2image/CardReaders.h"
#include "treebridge/xml2image/ImageWriter.h"
#include "treebridge/xml2image/PointTables.h"
#include "treebridge/xml2image/Readers.h"
#include "image/OlderImageLayout.h"

#include <xercesc/dom/DOM.hpp>

#include <cstddef>

namespace treebridge {

int CountTablePoints(const DOMElement *root, int points)
{
    for (const DOMElement *c : ChildElements(root)) {
        if (NameOf(c) != "Point")
            continue;
        for (const Attribute &a : Attributes(c))
            if (a.name == "xsi:type" && a.value == "IdentificationMessage")
                --points;
    }
    return points;
}

int ReadRtuDocument(const platform::xml::DOMDocument *document)
{
    CConvContext &ctx = CConvContext::Instance();
    const DOMElement *root = document ? document->getDocumentElement() : nullptr;
    ctx.ResetImage();
    Block b1 = ctx.block1(), b2 = ctx.block2();
    WriteFixedTexts(b1);
    // A centre the document does not declare has no protocol, as one declared without a
    // protocol child: a zero protocol byte would read as an IEC 101 line.
    for (std::size_t c = 0; c < 3; ++c)
        Put8(b1, image::older::kCentres + image::older::kCentreSize * c, 2);
    if (!root || !root->hasChildNodes()) {
        Report("Non è stato trovato nessun elemento\n Binario non compilato");
    } else {
        for (const DOMElement *e : ChildElements(root)) {
            const std::string name = NameOf(e);
            if (name == "Ident") ReadIdent(e, b1);
            else if (name == "GeneralParms") ReadGeneralParms(e, b1, b2);
            else if (name == "CSVParms") ReadCsvParmsElement(e, b1);
            else if (name == "Authentication") ReadAuthentication(e, b1);
            else if (name == "DataSet") ReadDataSet(e);
            else if (name == "FileTransfer") ReadFileTransfer(e, b1);
            else if (name == "LocalIPAddrsUC1") ReadLocalIPAddrs(e, b1, 0);
            else if (name == "LocalIPAddrsUC2") ReadLocalIPAddrs(e, b1, 1);
            else if (name == "Center") ReadCenter(e, b1);
            else if (name == "PrinterPort") ReadPrinterPort(e, b1);
            else if (name == "GPSPort") ReadGpsPort(e, b1);
        }
    }
    ConversionTables &t = Tables();
    t.cardMap.clear();
    t.cardTypeMap.clear();
    t.occupiedPositions.clear();
    ReadCards(document, b2);

    ClearPointTables();
    const int points = int(ElementsNamed(document, u"Point").size());
    const int stored = ReadPointTables(root) - 1;
    // The address table holds an entry per stored point: an identification message is a point
    // of its serial card only, and an entry past the last point would name no point.
    ctx.SetPointCount(stored);

    t.remoteFileTransferList.clear();
    ReadSerialCards(document, b2);

    ctx.AllocExpressionBuffer();
    ReadBooleanExpressions(document);
    FillEquationSlots();

    const int counted = CountTablePoints(root, points);
    if (stored == counted)
        return counted;
    Report("Errore nella memorizzazione dei punti");
    Report("Il Numero di Punti nel database non coincide con il numero di Punti Salvati nel Binario.");
    return 0;
}

int ReadCsvParms(const platform::xml::DOMDocument *document)
{
    const DOMElement *root = document ? document->getDocumentElement() : nullptr;
    std::vector<std::uint8_t> scratch(image::older::kBlock1Size, 0);
    for (const DOMElement *e : ChildElements(root))
        if (NameOf(e) == "CSVParms")
            ReadCsvParmsElement(e, scratch);
    return 1;
}

} // namespace treebridge
