// The image-to-XML direction of the conversion library: an image of the library's own layout
// (version text "08.04", ImageSections.h) becomes the plant's XML configuration.
#pragma once

#include "platform/xml/Xml.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace image2xml {

// The document of the image's bytes, root element Rtu; none when the conversion stops (an
// image that does not hold together, or of another version), after its message.
// imageName names the image in the messages.
std::optional<platform::xml::XmlDocument> ImageToDocument(std::string_view schemaText,
                                                          std::span<const std::uint8_t> image,
                                                          const std::string &imageName);
// The same for an image file; one that cannot be read gives a message naming it.
std::optional<platform::xml::XmlDocument> ImageFileToDocument(std::string_view schemaText,
                                                              const std::string &imagePath);

// The path of the XML written for an image: ".bin" at the end replaced by ".xml" (added when
// the name has no ".bin").
std::string XmlPathOf(const std::string &imagePath);

// Converts the image file and writes the document, pretty printed in UTF-8, to XmlPathOf(it):
// whole or not at all (a temporary file beside it, renamed over it), readable by the owner only
// (it carries the RTU's user passwords). False, after a message, when nothing was written.
bool WriteXmlDocument(std::string_view schemaText, const std::string &imagePath);

} // namespace image2xml
