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

platform::xml::DOMElement *NthChild(const platform::xml::DOMNode *node, const std::string &name,
                                    std::size_t n)
{
    for (auto *e = platform::xml::firstChildElement(node); e; e = platform::xml::nextSiblingElement(e))
        if (platform::xml::nodeName(e) == name && n-- == 0)
            return e;
    return nullptr;
}

} // namespace image2xml_test
