// Xml2Bin as dbpush calls it, and once more without the document's Ident element.
#pragma once

#include "support/ConvertWithoutIdent.h"

#include "treebridge/Exports.h"

#include <string>

namespace support {

inline int xml2BinAlsoWithoutIdent(const char *path)
{
    return convertAlsoWithoutIdent([](const std::string &p) { return Xml2Bin(p.c_str()); }, path);
}

} // namespace support
