#include "treebridge/image2xml/Conversion.h"

#include "platform/core/Notice.h"
#include "platform/text/Text.h"

#include <xercesc/dom/DOM.hpp>

namespace image2xml {

void Say(const std::string &text)
{
    platform::notify({platform::NoticeKind::Plain, {}, text});
}

DOMElement *Child(DOMElement *parent, std::string_view name)
{
    // In the namespace their prefix names, so the file declares each namespace once, on Rtu.
    const bool serial = name.starts_with("skElkan:");
    return platform::xml::appendElementNS(parent, serial ? kSerialCardNamespace : kRootNamespace,
                                          name);
}

void Attr(DOMElement *element, std::string_view name, std::string_view value)
{
    platform::xml::setAttribute(element, name, value);
}

void Attr(DOMElement *element, std::string_view name, long long value)
{
    platform::xml::setAttribute(element, name, std::to_string(value));
}

std::uint8_t U8(std::span<const std::uint8_t> b, std::size_t at)
{
    return b[at];
}

std::uint16_t Be16(std::span<const std::uint8_t> b, std::size_t at)
{
    return std::uint16_t(b[at] << 8 | b[at + 1]);
}

std::uint32_t Be32(std::span<const std::uint8_t> b, std::size_t at)
{
    return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 |
           std::uint32_t(b[at + 2]) << 8 | b[at + 3];
}

std::string Text(std::span<const std::uint8_t> b, std::size_t at, std::size_t width)
{
    std::string raw;
    for (std::size_t i = 0; i < width && b[at + i] != 0; ++i)
        raw.push_back(b[at + i] < 0x20 ? '?' : char(b[at + i]));
    return platform::text::cp1252ToUtf8(raw);
}

std::string Ipv4(std::span<const std::uint8_t> b, std::size_t at)
{
    return std::to_string(b[at]) + "." + std::to_string(b[at + 1]) + "." +
           std::to_string(b[at + 2]) + "." + std::to_string(b[at + 3]);
}

} // namespace image2xml
