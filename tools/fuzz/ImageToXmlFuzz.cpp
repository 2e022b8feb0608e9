// The image-to-XML conversion on arbitrary image bytes: it either gives a document that is
// written and read back as well-formed XML, or refuses the image with a message.
#include "FuzzSupport.h"

#include "platform/core/Notice.h"
#include "platform/xml/Xml.h"
#include "treebridge/image2xml/ImageToDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static platform::xml::XmlPlatform xml;
    std::size_t messages = 0;
    platform::NoticeEdge edge([&](const platform::Notice &) {
        ++messages;
        return false;
    });
    const auto doc = image2xml::ImageToDocument("rtu.xsd", {data, size}, "fuzz.bin");
    if (!doc) {
        fuzz::require(messages > 0, "a refused image is told");
        return 0;
    }
    const std::string text = platform::xml::serializeDocument(*doc);
    fuzz::require(platform::xml::XmlDocument::parse(text).ok(), "the document reads back");
    return 0;
}
