#include "treebridge/image2xml/ImageToDocument.h"

#include "treebridge/image2xml/ElementWriters.h"
#include "treebridge/image2xml/ImageSections.h"

#include "platform/core/Error.h"

#include <xercesc/dom/DOM.hpp>

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace image2xml {
namespace {

// Appends the element, runs its writer and takes it away again when keep says so.
template <class Writer, class Keep>
void optionalElement(Conversion &c, const char *name, Writer write, Keep keep)
{
    DOMElement *e = Child(c.rtu, name);
    if (!keep(write(c, e), e))
        c.rtu->removeChild(e)->release();
}

bool hasChildElement(DOMElement *e)
{
    return e->getFirstElementChild() != nullptr;
}

void writeDocument(Conversion &c, bool &versionOk)
{
    const Bytes &b = c.image.first;
    versionOk = WriteIdentElement(c, Child(c.rtu, "Ident")) != 0;
    if (!versionOk)
        return;
    WriteGeneralParmsElement(c, Child(c.rtu, "GeneralParms"));
    optionalElement(c, "CSVParms", WriteCsvParmsElement, [](int r, DOMElement *) { return r != 0; });
    WriteAuthenticationElement(c, Child(c.rtu, "Authentication"));
    const auto unitWriter = [](void (*w)(Conversion &, DOMElement *)) {
        return [w](Conversion &cc, DOMElement *e) {
            w(cc, e);
            return 0;
        };
    };
    const auto keepWithChild = [](int, DOMElement *e) { return hasChildElement(e); };
    optionalElement(c, "LocalIPAddrsUC1", unitWriter(WriteLocalIpAddrsUc1Element), keepWithChild);
    optionalElement(c, "LocalIPAddrsUC2", unitWriter(WriteLocalIpAddrsUc2Element), keepWithChild);
    WriteCenterElements(c);
    if (u16beAt(b, kPrinterBaudAt) != 0)
        WritePrinterPortElement(c, Child(c.rtu, "PrinterPort"));
    if (u16beAt(b, kGpsBaudAt) != 0)
        WriteGpsPortElement(c, Child(c.rtu, "GPSPort"));
    WriteCardElements(c);
    WritePointElements(c);
    WriteServiceCommandAttributes(c);
    optionalElement(c, "FileTransfer", WriteFileTransferElement,
                    [](int r, DOMElement *) { return r != 0; });
    if (c.image.expressionsRead)
        WriteBooleanExpressionsElement(c);
    WriteDataSetElement(c, Child(c.rtu, "DataSet"));
}

} // namespace

std::optional<platform::xml::XmlDocument> ImageToDocument(std::string_view schemaText,
                                                          std::span<const std::uint8_t> bytes,
                                                          const std::string &imageName)
{
    // Another layout's counts mean nothing here: its version is told before its sections are.
    if (bytes.size() >= ImageSections::kVersionAt + ImageSections::kVersionWidth &&
        ImageVersionText(bytes) != kImageVersion) {
        Say("La versione del File Bianario " + ImageVersionText(bytes) +
            ", deve essere uguale a quella di treebridge.dll " + kImageVersion);
        return std::nullopt;
    }
    ImageSections image;
    try {
        image = ReadImageSections(bytes);
    } catch (const platform::FormatError &e) {
        Say("The image " + imageName + " cannot be converted: " + e.what());
        return std::nullopt;
    }
    if (!image.expressionsRead)
        Say("Le Boolean Expression non verrano scritte.");

    platform::xml::XmlDocument doc = platform::xml::XmlDocument::create(kRootNamespace, "Rtu");
    Conversion c{image};
    c.document = doc.document();
    c.rtu = doc.root();
    LoadDataSetMap(c);
    Attr(c.rtu, "xmlns:skElkan", kSerialCardNamespace);
    Attr(c.rtu, "xmlns:xsi", kSchemaInstanceNamespace);
    Attr(c.rtu, "xsi:schemaLocation", std::string(kRootNamespace) + " " + std::string(schemaText));
    bool versionOk = false;
    try {
        writeDocument(c, versionOk);
    } catch (const platform::FormatError &e) {
        Say("The image " + imageName + " cannot be converted: " + e.what());
        return std::nullopt;
    }
    if (!versionOk)
        return std::nullopt;
    if (!c.bareCards.empty()) {
        std::string text = "These cards are written without their lines and points: the XML of "
                           "an image holds them only for the IEC 101 and Frenn cards.";
        for (const std::string &card : c.bareCards)
            text += "\n" + card;
        Say(text);
    }
    return doc;
}

std::optional<platform::xml::XmlDocument> ImageFileToDocument(std::string_view schemaText,
                                                              const std::string &imagePath)
{
    std::ifstream in(imagePath, std::ios::binary);
    if (!in) {
        Say("The image " + imagePath + " cannot be opened.");
        return std::nullopt;
    }
    const Bytes bytes = ReadCountedImage(in);
    if (in.bad()) {
        Say("The image " + imagePath + " cannot be read.");
        return std::nullopt;
    }
    return ImageToDocument(schemaText, bytes, imagePath);
}

std::string XmlPathOf(const std::string &imagePath)
{
    constexpr std::string_view bin = ".bin";
    if (imagePath.size() >= bin.size() &&
        imagePath.compare(imagePath.size() - bin.size(), bin.size(), bin) == 0)
        return imagePath.substr(0, imagePath.size() - bin.size()) + ".xml";
    return imagePath + ".xml";
}

bool WriteXmlDocument(std::string_view schemaText, const std::string &imagePath)
{
    platform::xml::XmlPlatform xmlPlatform;
    std::optional<platform::xml::XmlDocument> doc = ImageFileToDocument(schemaText, imagePath);
    if (!doc)
        return false;
    const std::string path = XmlPathOf(imagePath);
    std::string text;
    try {
        text = platform::xml::serializeDocument(*doc);
    } catch (const platform::Error &e) {
        Say("The XML " + path + " cannot be written: " + e.what());
        return false;
    }
    std::string temp = path + ".XXXXXX";
    const int fd = mkstemp(temp.data()); // created 0600
    bool ok = fd >= 0;
    for (std::size_t done = 0; ok && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        ok = n > 0;
        done += ok ? std::size_t(n) : 0;
    }
    if (fd >= 0) {
        ok = ::fsync(fd) == 0 && ok;
        ok = ::close(fd) == 0 && ok;
    }
    if (ok)
        ok = std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        if (fd >= 0)
            std::remove(temp.c_str());
        Say("The XML " + path + " cannot be written.");
        return false;
    }
    return true;
}

} // namespace image2xml
