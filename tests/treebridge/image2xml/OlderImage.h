// Images of the conversion's own layout put together by hand, section by section, and the
// conversion's document read back as a parsed tree, with the messages it showed.
#pragma once

#include "treebridge/image2xml/ImageToDocument.h"

#include "platform/bytes/ByteWriter.h"
#include "platform/core/Notice.h"
#include "platform/xml/Xml.h"

#include <xercesc/dom/DOM.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace image2xml_test {

using Bytes = std::vector<std::uint8_t>;

inline void be16(Bytes &b, std::size_t at, std::uint32_t v)
{
    b.at(at) = std::uint8_t(v >> 8);
    b.at(at + 1) = std::uint8_t(v);
}
inline void be32(Bytes &b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.at(at + i) = std::uint8_t(v >> (24 - 8 * i));
}
inline void put(Bytes &b, std::size_t at, const std::string &s)
{
    if (at + s.size() > b.size())
        throw std::out_of_range("text past the block");
    std::memcpy(b.data() + at, s.data(), s.size());
}

struct OlderImage
{
    Bytes first = Bytes(3015, 0);
    Bytes second = Bytes(2194, 0);
    Bytes pointTables;
    std::uint16_t pointEntries = 0;
    Bytes blobs;
    std::uint16_t blobCount = 0;
    std::uint32_t points = 0;
    Bytes addresses; // 4 runs of points entries
    Bytes dataSets;
    std::int32_t expressionBytes = 0;
    Bytes expressions;
    std::int32_t expressionCount = 0;
    std::uint16_t remoteIndexCount = 0;
    std::vector<Bytes> remotes;

    // Address-table entries by {point number, run 1-4 (centres A-C, automation)}; they make
    // the table when addresses is left empty.
    std::map<std::pair<std::uint32_t, int>, std::pair<std::uint16_t, std::int32_t>> addressEntries;

    OlderImage() { put(first, 212, "08.04"); }

    void address(std::uint32_t point, int run, std::uint16_t common, std::int32_t index)
    {
        addressEntries[{point, run}] = {common, index};
        points = std::max(points, point);
    }

    // count records of size bytes; record i carries point number firstNumber + i. Every byte
    // is 0x11 unless edit changes it.
    void pointTable(std::uint8_t kind, std::uint16_t size, std::uint16_t count,
                    std::uint32_t firstNumber, const std::function<void(Bytes &)> &edit = {})
    {
        platform::ByteWriter w;
        w.u8(kind).u16be(size).u16be(count);
        for (std::uint16_t i = 0; i < count; ++i) {
            Bytes r(size, 0x11);
            if (edit)
                edit(r);
            be32(r, 0, firstNumber + i);
            w.bytes(r);
        }
        const Bytes t = w.take();
        pointTables.insert(pointTables.end(), t.begin(), t.end());
        ++pointEntries;
    }
    // One board blob of the card descriptions.
    void blob(const Bytes &data)
    {
        platform::ByteWriter w;
        w.u16be(std::uint16_t(data.size())).u16be(0).bytes(data);
        const Bytes b = w.take();
        blobs.insert(blobs.end(), b.begin(), b.end());
        ++blobCount;
    }
    // A card list entry with its slot record.
    void card(std::size_t entry, std::uint8_t type, std::uint8_t position, const Bytes &slot = {})
    {
        second.at(10 + 2 * entry) = type;
        second.at(11 + 2 * entry) = position;
        std::copy(slot.begin(), slot.end(), second.begin() + std::ptrdiff_t(178 + 24 * entry));
    }

    Bytes bytes() const
    {
        Bytes f = first;
        be16(f, 221, pointEntries);
        be16(f, 225, blobCount);
        be32(f, 2629, points);
        be32(f, 2686, std::uint32_t(dataSets.size()));
        be32(f, 2862, std::uint32_t(expressionBytes));
        be32(f, 2866, std::uint32_t(expressionCount));
        be16(f, 2877, remoteIndexCount);
        be16(f, 2912, std::uint16_t(remotes.size()));
        platform::ByteWriter w;
        w.bytes(f).bytes(second).bytes(pointTables);
        w.u16be(std::uint16_t(blobs.size())).bytes(blobs);
        Bytes a = addresses;
        a.resize(24 * points, 0);
        if (addresses.empty())
            for (const auto &[key, entry] : addressEntries) {
                const std::size_t at = 6 * (std::size_t(key.second - 1) * points + key.first - 1);
                be16(a, at, entry.first);
                be32(a, at + 2, std::uint32_t(entry.second));
            }
        w.bytes(a).bytes(dataSets).bytes(expressions);
        w.zeros(5 * std::size_t(remoteIndexCount));
        for (const Bytes &r : remotes)
            w.bytes(r);
        w.u16be(0xBEEF); // CRC, not read
        return w.take();
    }
};

// One conversion: the messages it showed and its document, serialised and parsed back.
struct Converted
{
    std::vector<std::string> messages;
    std::string text; // the document as written, empty when there is none
    std::optional<platform::xml::XmlDocument> parsed;

    platform::xml::DOMElement *root() const { return parsed ? parsed->root() : nullptr; }
};

inline Converted Convert(const Bytes &image, const std::string &schema = "rtu.xsd")
{
    Converted out;
    platform::NoticeEdge edge([&](const platform::Notice &n) {
        out.messages.push_back(n.text);
        return false;
    });
    std::optional<platform::xml::XmlDocument> doc =
        image2xml::ImageToDocument(schema, image, "test.bin");
    if (!doc)
        return out;
    out.text = platform::xml::serializeDocument(*doc);
    out.parsed = platform::xml::XmlDocument::parse(out.text);
    return out;
}

// The element children's names, in order.
inline std::vector<std::string> ChildNames(const platform::xml::DOMNode *node)
{
    std::vector<std::string> names;
    for (auto *e = platform::xml::firstChildElement(node); e; e = platform::xml::nextSiblingElement(e))
        names.push_back(platform::xml::nodeName(e));
    return names;
}

// The element's attributes as "name=value", sorted: the DOM keeps them by name, not in the
// order they were set, so the order is no part of what is compared.
std::vector<std::string> Attributes(const platform::xml::DOMElement *element);
inline std::vector<std::string> Sorted(std::vector<std::string> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

// Every element below e as name(sorted attributes children), for comparing whole subtrees.
std::string Subtree(const platform::xml::DOMElement *e);

// A hand-written subtree text with each element's attributes put in Subtree's (sorted) order,
// so expectations can list them as the Parts do.
std::string SortedSubtree(const std::string &text);

// The n-th (0-based) child element of that name.
platform::xml::DOMElement *NthChild(const platform::xml::DOMNode *node, const std::string &name,
                                    std::size_t n = 0);

} // namespace image2xml_test
