// How the plant XML names each point table of the older image variant: the Point element's
// xsi:type and Wtt, keyed by the catalogue's older table code. Both conversion directions read
// this one table; each keeps only its own column (a reader, a writer) keyed by the same code.
#pragma once

#include <cstdint>
#include <span>

namespace treebridge {

struct PointElementKind
{
    std::uint8_t code;
    const char *type; // xsi:type
    const char *wtt;  // "true" / "false"
};

// In the order the XML is read into tables (point numbers are given in this order).
std::span<const PointElementKind> PointElementKinds();
// In the order the image stores the tables.
std::span<const std::uint8_t> PointTableWriteOrder();
// The row of an older table code; null for a code no Point element names.
const PointElementKind *FindPointElementKind(std::uint8_t code);

} // namespace treebridge
