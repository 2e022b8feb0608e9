// The image of the older variant from the context and the tables: header fields, the sections
// in file order and the CRC trailer.
#pragma once

#include "platform/xml/Xml.h"

#include <cstdint>
#include <string>
#include <vector>

namespace treebridge {

inline constexpr std::size_t kMaxExpressions = 50;
inline constexpr std::size_t kMaxExpressionLength = 255;

// The block-1 fields known only after the walk.
void FillHeader();
// Sections 1 to 9 (everything but the CRC). Throws platform::CheckFailed when a section
// outgrows its count field.
std::vector<std::uint8_t> ImageBytes();
// The image with its CRC into a private temporary file beside path, renamed over path when
// complete. Throws platform::IoError.
void WriteImage(const std::string &path);

// The expression texts of every BooleanExpressions/Expression/@Expression, in document order;
// more than 50 texts or a text above 255 characters is refused with a message: the texts
// before it are returned and *refused, when given, is set.
std::vector<std::string> GatherExpressionTexts(const platform::xml::DOMDocument *document,
                                               bool *refused = nullptr);
void ReadBooleanExpressions(const platform::xml::DOMDocument *document);

} // namespace treebridge
