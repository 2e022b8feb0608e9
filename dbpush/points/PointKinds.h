// The point kinds of dbpush: the catalogue's rows with dbpush's compiler and labels.
#pragma once

#include "dbpush/compiler/PointKind.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace dbpush {

// The kinds in compile order (each kind plain, then its second table).
std::span<const PointKind> PointKinds();

// The kind of a plain or second table code; throws platform::Error for a code of none.
const PointKind &PointKindOf(std::uint8_t typeCode);

// The codes of dbpush's own rows (one per catalogue kind; held by a test).
std::vector<int> PointKindProgramCodes();

// The point tables of the image in directory order.
std::vector<TableKind> PointTableKinds();

// Whether a source's points live without IEC_ADDR_LIST rows: the Marlux lines' saved queries
// (their editors write none). The compile numbers the points of the Marlux editors' tables
// all the same (PlantReader::marluxPointIds); one it does not number (a Marlux integrated
// total, which no editor makes) stays out of the point tables without a problem, while any
// other point without a row is a problem of the plant.
bool SourceWithoutAddressRows(const std::string &sql);

} // namespace dbpush
