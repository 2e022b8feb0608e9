#include "treebridge/xml2image/XmlValues.h"

#include "treebridge/xml2image/CConvContext.h"

#include "platform/bytes/ByteOrder.h"
#include "platform/core/Error.h"
#include "platform/core/Notice.h"
#include "platform/text/Text.h"

#include <xercesc/dom/DOM.hpp>

#include <arpa/inet.h>

#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>

namespace treebridge {

using namespace xercesc;

std::vector<Attribute> Attributes(const DOMElement *element)
{
    std::vector<Attribute> out;
    if (!element)
        return out;
    const DOMNamedNodeMap *map = element->getAttributes();
    if (!map)
        return out;
    const XMLSize_t n = map->getLength();
    out.reserve(n);
    for (XMLSize_t i = 0; i < n; ++i) {
        const DOMNode *a = map->item(i);
        out.push_back({platform::xml::toUtf8(a->getNodeName()),
                       platform::xml::toUtf8(a->getNodeValue())});
    }
    return out;
}

std::vector<DOMElement *> ChildElements(const DOMElement *element)
{
    std::vector<DOMElement *> out;
    for (DOMElement *c = platform::xml::firstChildElement(element); c;
         c = platform::xml::nextSiblingElement(c))
        out.push_back(c);
    return out;
}

std::string NameOf(const DOMElement *element)
{
    return platform::xml::nodeName(element);
}

std::vector<DOMElement *> ElementsNamed(const DOMNode *node, std::u16string_view name)
{
    std::vector<DOMElement *> out;
    // Iterative walk: a deep document must not cost the stack.
    const DOMNode *n = node ? node->getFirstChild() : nullptr;
    while (n) {
        if (n->getNodeType() == DOMNode::ELEMENT_NODE &&
            std::u16string_view(n->getNodeName()) == name)
            out.push_back(const_cast<DOMElement *>(static_cast<const DOMElement *>(n)));
        if (n->getFirstChild()) {
            n = n->getFirstChild();
            continue;
        }
        while (n && n != node && !n->getNextSibling())
            n = n->getParentNode();
        if (!n || n == node)
            break;
        n = n->getNextSibling();
    }
    return out;
}

std::int32_t ToInt(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' ||
                               text[i] == '\r' || text[i] == '\v' || text[i] == '\f'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        v = v * 10 + (text[i] - '0');
        if (v > (long long)INT_MAX + 1)
            v = (long long)INT_MAX + 1;
    }
    if (negative)
        v = -v;
    if (v > INT_MAX)
        v = INT_MAX;
    return static_cast<std::int32_t>(v);
}

double ToDouble(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (i < text.size() && text[i] == '+')
        ++i;
    double v = 0;
    const auto r = std::from_chars(text.data() + i, text.data() + text.size(), v);
    return r.ec == std::errc() ? v : 0.0;
}

std::array<std::uint8_t, 4> ToIpv4(std::string_view text)
{
    in_addr a{};
    const std::string s(text);
    if (::inet_pton(AF_INET, s.c_str(), &a) != 1)
        return {0xFF, 0xFF, 0xFF, 0xFF};
    std::array<std::uint8_t, 4> out{};
    std::memcpy(out.data(), &a.s_addr, 4);
    return out;
}

namespace {

void check(std::span<std::uint8_t> block, std::size_t at, std::size_t size)
{
    if (at > block.size() || size > block.size() - at)
        throw platform::Error("image field at " + std::to_string(at) + " past its block");
}

} // namespace

void Put8(std::span<std::uint8_t> block, std::size_t at, std::uint32_t v)
{
    check(block, at, 1);
    block[at] = static_cast<std::uint8_t>(v);
}

void Put16(std::span<std::uint8_t> block, std::size_t at, std::uint32_t v)
{
    check(block, at, 2);
    // The low 16 bits, as the field holds them.
    const auto field = static_cast<std::uint16_t>(v);
    block[at] = platform::highByte(field);
    block[at + 1] = platform::lowByte(field);
}

void Put32(std::span<std::uint8_t> block, std::size_t at, std::uint32_t v)
{
    check(block, at, 4);
    const auto bytes = platform::u32beBytes(v);
    std::memcpy(block.data() + at, bytes.data(), bytes.size());
}

void Or8(std::span<std::uint8_t> block, std::size_t at, std::uint8_t bits)
{
    check(block, at, 1);
    block[at] |= bits;
}

void PutBytes(std::span<std::uint8_t> block, std::size_t at, std::span<const std::uint8_t> bytes)
{
    check(block, at, bytes.size());
    std::memcpy(block.data() + at, bytes.data(), bytes.size());
}

bool PutText(std::span<std::uint8_t> block, std::size_t at, std::size_t width,
             std::string_view utf8)
{
    check(block, at, width);
    const std::string text = platform::text::utf8ToCp1252(utf8);
    const std::size_t n = std::min(text.size(), width);
    std::memset(block.data() + at, 0, width);
    std::memcpy(block.data() + at, text.data(), n);
    return n == text.size();
}

void Report(const std::string &text)
{
    platform::notify({platform::NoticeKind::Plain, {}, text});
}

void Refuse(const std::string &text)
{
    Report(text);
    CConvContext::Instance().SetError();
}

std::string Format(const char *format, int value)
{
    char out[512];
    std::snprintf(out, sizeof out, format, value);
    return out;
}

} // namespace treebridge
