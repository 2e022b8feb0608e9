// How the readers take values from the XML: attributes in the parser's order, numbers from
// their leading sign and digits, dotted IPv4 addresses, and texts into fixed-width fields, all
// written into the image blocks by offset with bounds checked.
#pragma once

#include "platform/xml/Xml.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace treebridge {

using platform::xml::DOMElement;

struct Attribute
{
    std::string name;  // qualified name, as the parser gives it
    std::string value; // UTF-8
};

// The element's attributes in the order the parser delivers them.
std::vector<Attribute> Attributes(const DOMElement *element);
// The element's child elements in document order.
std::vector<DOMElement *> ChildElements(const DOMElement *element);
std::string NameOf(const DOMElement *element);
// Every element of that qualified name below node, in document order.
std::vector<DOMElement *> ElementsNamed(const platform::xml::DOMNode *node, std::u16string_view name);

// Leading blanks, an optional sign and the decimal digits after it; 0 without digits. Values
// beyond 32 bits stop at the 32-bit limits.
std::int32_t ToInt(std::string_view text);
double ToDouble(std::string_view text);
// Dotted IPv4 address in network order; 0xFFFFFFFF for a text that is no address.
std::array<std::uint8_t, 4> ToIpv4(std::string_view text);

// Writers into a block; a field past the block's end is a program fault (platform::Error).
void Put8(std::span<std::uint8_t> block, std::size_t at, std::uint32_t v);
void Put16(std::span<std::uint8_t> block, std::size_t at, std::uint32_t v);
void Put32(std::span<std::uint8_t> block, std::size_t at, std::uint32_t v);
void Or8(std::span<std::uint8_t> block, std::size_t at, std::uint8_t bits);
void PutBytes(std::span<std::uint8_t> block, std::size_t at, std::span<const std::uint8_t> bytes);
// Windows-1252, zero-filled behind a shorter text, not terminated when it fills the field.
// Returns false when the text was cut to the width.
bool PutText(std::span<std::uint8_t> block, std::size_t at, std::size_t width,
             std::string_view utf8);

// A message box with an OK button (through the program's notice edge).
void Report(const std::string &text);
// The same, and the conversion fails.
void Refuse(const std::string &text);
std::string Format(const char *format, int value);

} // namespace treebridge
