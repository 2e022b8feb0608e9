// The control-direction point tables of one compile or one read-back, in the driver's order:
// single commands, double commands, set points (normalized, scaled), bitstring outputs,
// regulating-step commands (each first without, then with time tag).
#pragma once

#include "dbpush/points/CommandPointCompiler.h"
#include "dbpush/points/PointTable.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::db {
class Connection;
}

namespace dbpush {

class PointIndexRegistry;
struct RestoreLog;

// The compiler of the kind whose table has the code; null for a code that is not a command
// table.
std::unique_ptr<CommandPointCompiler> CommandCompilerFor(platform::db::Connection &db,
                                                         std::uint8_t typeCode);
bool IsCommandPointTable(std::uint8_t typeCode);

// Restores the command tables among tables (and, when given, the follow-up table) into db.
// Every table is checked first: one that does not fit its kind fails the restore and nothing is
// written. Inside one transaction unless the caller holds one. False when a table was refused
// or a record skipped (the reasons are in the log); warnings alone do not fail it.
bool RestoreCommandPointTables(platform::db::Connection &db, const std::vector<PointTable> &tables,
                               PointIndexRegistry &registry, RestoreLog &log,
                               const CommandRestoreLinks &links,
                               const PointTable *followUps = nullptr);

} // namespace dbpush
