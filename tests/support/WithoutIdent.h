// A configuration document without its Ident element: the road of a document must not depend on
// it, since the image's fixed texts come from none of its attributes.
#pragma once

#include <regex>
#include <string>

namespace support {

// The text with every Ident element (empty or with content) taken out; the same text when it
// has none.
inline std::string withoutIdent(const std::string &xml)
{
    static const std::regex ident(R"(<Ident(\s[^>]*?)?(/>|>[\s\S]*?</Ident\s*>))");
    return std::regex_replace(xml, ident, "");
}

} // namespace support
