// What one image-to-XML conversion carries from the image's sections to the element writers:
// the sections, the document being built and the look-ups the writers fill for later ones.
// It lives for one conversion, so two conversions never share a map.
#pragma once

#include "image/OlderDataSetLayout.h"
#include "treebridge/image2xml/ImageSections.h"

#include "platform/bytes/ByteOrder.h"
#include "platform/xml/Xml.h"

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace image2xml {

using platform::xml::DOMDocument;
using platform::xml::DOMElement;

inline constexpr const char *kRootNamespace = "urn:vrno:rtu-configuration";
inline constexpr const char *kSerialCardNamespace = "urn:vrno:rtu-configuration:skElkan";
inline constexpr const char *kSchemaInstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr const char *kImageVersion = older::kVersion;

struct Conversion
{
    const ImageSections &image;
    DOMDocument *document = nullptr;
    DOMElement *rtu = nullptr;
    // Point number -> identifier of the point written for it.
    std::map<std::uint32_t, std::uint32_t> pointIds;
    // Card position code -> CardID / card type code of the card written there.
    std::map<int, int> cardIds, cardTypes;

    // A serial card's service command: its point numbers can only be named once the points
    // are written, after the cards.
    struct ServiceCommand
    {
        DOMElement *element;
        std::uint16_t generalInterrogation, switchCard;
    };
    std::vector<ServiceCommand> serviceCommands;

    // Point number -> where a serial card serves it (its remotes and point groups).
    struct SerialPointLink
    {
        std::string type;      // "IEC_104", "DP_IEC_101", ...
        std::string pointKind; // the point group's kind name; empty for a remote's link
        std::int32_t line = 0, pointIndex = 0, commAddress = 0;
        // IEC 101: link address; IEC 104: the IPv4 address as a BE32; -1 when the point's
        // remote was not stored.
        std::int32_t linkAddress = 0;
    };
    std::map<std::uint32_t, SerialPointLink> serialPoints;
    // The serial cards whose blob kind the XML has no lines for: each card's CardID, place and
    // blob tag, told once the document is written.
    std::vector<std::string> bareCards;
    // The current serial card's remotes: line 1-4 -> remote number -> link address.
    std::map<int, int> lineRemotes[4];

    // Data-set key (3 x index + kind) -> its record.
    using DataSetRecord = image::OlderDataSetFields;
    std::map<std::int32_t, DataSetRecord> dataSets;

    // The address table's entry of point number n: centre 0-2 (A-C), or 3 for its automation
    // entry; zeros when the table has none.
    IecAddress iec(std::uint32_t n, int column) const { return findIec(n, column).value_or(IecAddress{}); }
    std::optional<IecAddress> findIec(std::uint32_t n, int column) const;
    // The automation index of point number n; 0 when it has none.
    std::int32_t automationIndex(std::uint32_t n) const { return iec(n, 3).index; }
};

// A message of the conversion, shown and then gone on from (OK only).
void Say(const std::string &text);

// A new element appended to parent, in the root's namespace or, named "skElkan:...", in the
// serial cards' one.
DOMElement *Child(DOMElement *parent, std::string_view name);
void Attr(DOMElement *element, std::string_view name, std::string_view value);
void Attr(DOMElement *element, std::string_view name, long long value);
inline const char *Bool(bool v)
{
    return v ? "true" : "false";
}

// Fields of a block whose size is fixed, so every offset below it is inside.
std::uint8_t U8(std::span<const std::uint8_t> b, std::size_t at);
using platform::u16beAt;
using platform::u32beAt;
// width bytes of Windows-1252 up to the first NUL, as UTF-8; a control character other than
// tab, CR and LF, which XML cannot carry, becomes '?'.
std::string Text(std::span<const std::uint8_t> b, std::size_t at, std::size_t width);
// Four bytes in network order, dotted.
std::string Ipv4(std::span<const std::uint8_t> b, std::size_t at);
std::string Ipv4(std::uint32_t be32);
// A point's description: up to the first NUL of width bytes, without line ends; a tab stays,
// other control characters, which XML cannot carry, become '?'.
std::string DescriptionText(std::span<const std::uint8_t> b, std::size_t at, std::size_t width);
// A BE32 float of the record.
float BeFloat(std::span<const std::uint8_t> b, std::size_t at);
// One decimal, as "%0.1f" in the C locale: the XML reads a point in every locale.
std::string OneDecimal(double v);

} // namespace image2xml
