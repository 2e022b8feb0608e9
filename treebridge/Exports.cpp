// The library's exported entry points: 8-bit texts at the edge, the converter behind it.
#include "treebridge/Exports.h"

#include "treebridge/image2xml/ImageToDocument.h"
#include "treebridge/xml2image/Converter.h"

#include "image/OlderImageLayout.h"
#include "platform/text/Text.h"
#include "platform/xml/Xml.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <string_view>

#define TREEBRIDGE_EXPORT __attribute__((visibility("default")))

namespace {

char16_t *newWideText(std::string_view utf8)
{
    const platform::xml::XmlString wide = platform::xml::fromUtf8(utf8);
    auto *out = static_cast<char16_t *>(std::malloc((wide.size() + 1) * sizeof(char16_t)));
    if (!out)
        return nullptr;
    std::copy(wide.begin(), wide.end(), out);
    out[wide.size()] = 0;
    return out;
}

int imageToXml(const char *imagePath, const char *schemaLocation)
{
    if (!imagePath)
        return -1;
    try {
        return image2xml::WriteXmlDocument(platform::text::cp1252ToUtf8(schemaLocation ? schemaLocation : ""),
                                           platform::text::cp1252ToUtf8(imagePath))
                   ? 1
                   : -1;
    } catch (...) {
        return -1;
    }
}

} // namespace

extern "C" {

TREEBRIDGE_EXPORT int Xml2Bin(const char *xmlPath)
{
    if (!xmlPath)
        return -1;
    // Nothing may escape into the host program.
    try {
        return treebridge::ConvertXmlToImage(platform::text::cp1252ToUtf8(xmlPath));
    } catch (...) {
        return -1;
    }
}

TREEBRIDGE_EXPORT int Xml2BinPointId(int pointNumber, int *id)
{
    if (!id)
        return 0;
    const std::optional<int> found = treebridge::PointIdOfIndex(pointNumber);
    if (!found)
        return 0;
    *id = *found;
    return 1;
}

TREEBRIDGE_EXPORT int GetCSVName(char *name, int size, const char *xmlPath)
{
    if (!name || size <= 0)
        return 0;
    name[0] = '\0';
    if (!xmlPath)
        return 0;
    try {
        const std::string csv =
            platform::text::utf8ToCp1252(treebridge::ReadCsvName(platform::text::cp1252ToUtf8(xmlPath)));
        const std::size_t n = std::min(csv.size(), std::size_t(size) - 1);
        std::memcpy(name, csv.data(), n);
        name[n] = '\0';
        return static_cast<int>(n);
    } catch (...) {
        return 0;
    }
}

TREEBRIDGE_EXPORT int Bin2Xml(const char *imagePath)
{
    return imageToXml(imagePath, "");
}

TREEBRIDGE_EXPORT char16_t *Bin2XmlVB(const char *imagePath, const char *schemaLocation)
{
    if (!imagePath)
        return nullptr;
    imageToXml(imagePath, schemaLocation);
    try {
        return newWideText(image2xml::XmlPathOf(platform::text::cp1252ToUtf8(imagePath)));
    } catch (...) {
        return nullptr;
    }
}

TREEBRIDGE_EXPORT char16_t *XMLReportVer()
{
    return newWideText(image::older::kVersion);
}

} // extern "C"
