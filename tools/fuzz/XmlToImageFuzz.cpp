// The XML conversion's reader on arbitrary bytes: whatever the document, the walk and the
// image writer stay inside their blocks, the image has its two blocks, its version text only
// from an Ident, and as many point tables as its header counts.
#include "FuzzSupport.h"

#include "treebridge/xml2image/CConvContext.h"
#include "treebridge/xml2image/Converter.h"
#include "treebridge/xml2image/ImageWriter.h"

#include "platform/core/Error.h"
#include "platform/core/Notice.h"
#include "platform/xml/Xml.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace treebridge;
    static platform::xml::XmlPlatform xml;
    platform::NoticeEdge quiet([](const platform::Notice &) { return false; });
    CConvContext &ctx = CConvContext::Instance();
    ctx.ClearError();
    const platform::xml::XmlDocument doc =
        platform::xml::XmlDocument::parse(reinterpret_cast<const char *>(data), size);
    WalkDocument(doc, 0);
    FillHeader();
    std::vector<std::uint8_t> image;
    try {
        image = ImageBytes();
    } catch (const platform::CheckFailed &) {
        // A section past its count field: refused with a message, as the export does.
        CConvContext::Release();
        return 0;
    }
    fuzz::require(image.size() >= 3015 + 2194 + 2, "both blocks and the blob count");
    const std::uint8_t *b1 = image.data();
    fuzz::require(std::memcmp(b1 + 212, "08.04", 5) == 0 || b1[212] == 0, "version text or none");
    std::size_t at = 3015 + 2194, tables = 0;
    const std::size_t counted = std::size_t(b1[221]) << 8 | b1[222];
    while (tables < counted) {
        fuzz::require(at + 5 <= image.size(), "every counted table is there");
        const std::size_t rsize = std::size_t(image[at + 1]) << 8 | image[at + 2];
        const std::size_t n = std::size_t(image[at + 3]) << 8 | image[at + 4];
        fuzz::require(n > 0 && rsize > 0, "a written table has records");
        at += 5 + rsize * n;
        ++tables;
    }
    fuzz::require(at + 2 <= image.size(), "the blob count follows the tables");
    Tables().kindDirectory.fill(0);
    ctx.FreeExpressionBuffer();
    CConvContext::Release();
    return 0;
}
