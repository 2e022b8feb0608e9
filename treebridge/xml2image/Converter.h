// One conversion as the exports run it: parse, walk, header, image, log.
#pragma once

#include <optional>
#include <string>

namespace platform::xml {
class XmlDocument;
}

namespace treebridge {

// Converts the XML file into "provaupl.bin" in the current folder: 1 when done, -1 when not.
// A failed conversion leaves no image by that name and keeps the log "<name>.log".
int ConvertXmlToImage(const std::string &xmlPath);
// The ID attribute of the Point element the last conversion stored under the point index; none
// when that element had no ID or a later point took its ID.
std::optional<int> PointIdOfIndex(int index);
// The CSV name the XML file declares (empty when none); the log "<name>.log" stays.
std::string ReadCsvName(const std::string &xmlPath);

// Parse and walk: mode 1 reads only the CSV name, any other value the whole document. 0 when
// the parse or the walk threw, else 1.
int ParseAndWalk(int mode);
// The same on a document already parsed (its diagnostics reported and the flag set as the
// parse does).
void WalkDocument(const platform::xml::XmlDocument &document, int mode);

} // namespace treebridge
