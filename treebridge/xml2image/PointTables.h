// The 26 point tables: every Point under the root sorted by (xsi:type, Wtt) into its kind's
// table, numbered in reading order, its record filled by the kind's reader; then the equation
// slots of every record.
#pragma once

#include "treebridge/kinds/PointElementKinds.h"
#include "treebridge/xml2image/Readers.h"

#include <span>

namespace treebridge {

// A kind reader: (point element, zeroed record of the table's size, point index).
using PointKindReader = int (*)(const DOMElement *point, std::span<std::uint8_t> record,
                                std::int32_t index);

using PointTableKind = PointElementKind;

// In reading order.
std::span<const PointTableKind> PointTableKinds();
// The offset of a table's equation slots in its records; 0 for none.
std::uint16_t EquationSlotsOf(std::uint8_t code);
// The record size of an older table code, as the catalogue of kinds gives it; 0 for none.
std::uint16_t OlderRecordSize(std::uint8_t code);
// The reader of a table code; null while the kind has none.
PointKindReader PointKindReaderOf(std::uint8_t code);

int ClearPointTables();
// 1 + the number of stored points.
int ReadPointTables(const DOMElement *root);
bool FillEquationSlots();
void FillPointEquationSlots(std::span<std::uint8_t> slots, std::int32_t index);

} // namespace treebridge
