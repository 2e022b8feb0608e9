// What the line-point records of an image's point tables hold that the serial cards' blobs
// leave out, for the board restores (BoardRestoreContext::linePointRecords): the SLAVE_ADDR of
// every line point (origin 23), and which values the engineering-unit threshold block of a
// measured value holds.
#pragma once

#include "dbpush/boards/BoardRestoreContext.h"

#include <cstdint>
#include <map>
#include <span>
#include <vector>

namespace dbpush {

struct ImageTableEntry;
struct ImageLinePoint;

// By point number; the first record of a number is kept (the numbers are the plant's point
// indexes, one per point).
std::map<std::uint32_t, BoardRestoreContext::LinePointRecord>
ReadLinePointRecords(std::span<const ImageTableEntry> pointTables);

// Every line point of the point tables, in table order: each needs its line row.
std::vector<ImageLinePoint> ReadLinePoints(std::span<const ImageTableEntry> pointTables);

} // namespace dbpush
