// One point table of the image: the table the point-table directory holds and reads back.
#pragma once

#include "dbpush/compiler/TableDirectory.h"

namespace dbpush {

using PointTable = ImageTableEntry;

} // namespace dbpush
