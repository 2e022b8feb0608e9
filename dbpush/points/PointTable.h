// One point table of the image: the table the point-table directory holds and reads back.
#pragma once

#include "dbpush/compiler/TableDirectory.h"

#include <cstdint>
#include <string>
#include <vector>

namespace dbpush {

using PointTable = ImageTableEntry;

class PointIndexRegistry;
struct RestoreLog;

// Takes the records of a table read back whose records are `size` bytes, registering their
// point numbers; false (with a message under `name`) when the size or the count does not fit.
bool TakeTableRecords(const PointTable &table, std::uint16_t size, const std::string &name,
                      PointIndexRegistry &registry,
                      std::vector<std::vector<std::uint8_t>> &records, RestoreLog &log);

} // namespace dbpush
