#include "OlderImage.h"

#include <xercesc/dom/DOM.hpp>

#include <algorithm>

namespace image2xml_test {

std::vector<std::string> Attributes(const platform::xml::DOMElement *element)
{
    std::vector<std::string> out;
    if (!element)
        return out;
    const xercesc::DOMNamedNodeMap *attributes = element->getAttributes();
    for (XMLSize_t i = 0; i < attributes->getLength(); ++i) {
        const xercesc::DOMNode *a = attributes->item(i);
        out.push_back(platform::xml::toUtf8(a->getNodeName()) + "=" +
                      platform::xml::toUtf8(a->getNodeValue()));
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::string Subtree(const platform::xml::DOMElement *e)
{
    std::string out;
    for (auto *c = platform::xml::firstChildElement(e); c; c = platform::xml::nextSiblingElement(c)) {
        out += platform::xml::nodeName(c) + "(";
        for (const std::string &a : Attributes(c))
            out += a + " ";
        out += Subtree(c) + ")";
    }
    return out;
}

namespace {

// One element list at text[at...] up to its closing ')' or the end.
std::string sortedElements(const std::string &text, std::size_t &at)
{
    std::string out;
    while (at < text.size() && text[at] != ')') {
        const std::size_t open = text.find('(', at);
        out += text.substr(at, open + 1 - at);
        at = open + 1;
        std::vector<std::string> attributes;
        for (;;) {
            const std::size_t space = text.find(' ', at);
            const std::size_t paren = text.find_first_of("()", at);
            if (space == std::string::npos || space > paren)
                break;
            attributes.push_back(text.substr(at, space + 1 - at));
            at = space + 1;
        }
        std::sort(attributes.begin(), attributes.end());
        for (const std::string &a : attributes)
            out += a;
        out += sortedElements(text, at) + ")";
        ++at;
    }
    return out;
}

} // namespace

std::string SortedSubtree(const std::string &text)
{
    std::size_t at = 0;
    return sortedElements(text, at);
}

platform::xml::DOMElement *NthChild(const platform::xml::DOMNode *node, const std::string &name,
                                    std::size_t n)
{
    for (auto *e = platform::xml::firstChildElement(node); e; e = platform::xml::nextSiblingElement(e))
        if (platform::xml::nodeName(e) == name && n-- == 0)
            return e;
    return nullptr;
}

} // namespace image2xml_test
