#include "treebridge/image2xml/Conversion.h"

#include "platform/bytes/ByteOrder.h"
#include "platform/core/Notice.h"
#include "platform/text/NumberText.h"
#include "platform/text/Text.h"

#include <xercesc/dom/DOM.hpp>

#include <cstring>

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

std::string Text(std::span<const std::uint8_t> b, std::size_t at, std::size_t width)
{
    std::string raw;
    for (std::size_t i = 0; i < width && b[at + i] != 0; ++i) {
        const std::uint8_t c = b[at + i];
        // Tab, CR and LF are text XML carries (a modem command ends with its CR).
        const bool carried = c >= 0x20 || c == '\t' || c == '\r' || c == '\n';
        raw.push_back(carried ? char(c) : '?');
    }
    return platform::text::cp1252ToUtf8(raw);
}

std::optional<IecAddress> Conversion::findIec(std::uint32_t n, int column) const
{
    // Key 4(n - 1) + t, t = 1..4; a number whose key would not fit has no entry.
    const std::uint64_t key = 4 * (std::uint64_t(n) - 1) + std::uint64_t(column) + 1;
    if (n == 0 || key > UINT32_MAX)
        return std::nullopt;
    const auto e = image.iecAddresses.find(std::uint32_t(key));
    if (e == image.iecAddresses.end())
        return std::nullopt;
    return e->second;
}

std::string Ipv4(std::uint32_t v)
{
    return platform::ipv4Text(v);
}

std::string DescriptionText(std::span<const std::uint8_t> b, std::size_t at, std::size_t width)
{
    std::string raw;
    for (std::size_t i = 0; i < width && b[at + i] != 0; ++i) {
        const std::uint8_t c = b[at + i];
        if (c == '\n' || c == '\r')
            continue;
        // A tab is the one control character left that XML carries.
        raw.push_back(c < 0x20 && c != '\t' ? '?' : char(c));
    }
    return platform::text::cp1252ToUtf8(raw);
}

float BeFloat(std::span<const std::uint8_t> b, std::size_t at)
{
    const std::uint32_t bits = platform::u32beAt(b, at);
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

std::string OneDecimal(double v)
{
    return platform::text::fixedText(v, 1);
}

std::string Ipv4(std::span<const std::uint8_t> b, std::size_t at)
{
    return platform::ipv4Text(platform::u32beAt(b, at));
}

} // namespace image2xml
