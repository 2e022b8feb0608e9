// The monitor-direction point tables of one compile or one read-back, in the driver's order:
// single points, double points, measured values, bitstrings, step positions, integrated totals
// (each kind first without and then with time tag), protection events, floating-point measured
// values.
#pragma once

#include "dbpush/points/PointTable.h"

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

namespace platform::db {
class Connection;
}

namespace dbpush {

class AutomationKeys;
class MonitorPointCompiler;
struct MonitorCompileContext;
class PointIndexRegistry;
struct RestoreLog;

// The compiler of the kind that writes the table with the code (plain or time-tagged); null
// for a code that is not a monitor table.
std::unique_ptr<MonitorPointCompiler> MonitorCompilerFor(platform::db::Connection &db,
                                                         std::uint8_t typeCode);

struct MonitorRestoreLinks
{
    AutomationKeys *automation = nullptr;
    // Fault type of each automation-diagnostic point number, read by the rebuild.
    const std::map<std::uint32_t, int> *automationFaults = nullptr;
    // Filled: the first treatment word of each restored line measured value, for the board
    // rebuild.
    std::map<std::uint32_t, std::uint32_t> *measureTreatments = nullptr;
};

// Whether a type code is one of the monitor tables restored here.
bool IsMonitorPointTable(std::uint8_t typeCode);

// Restores the monitor tables among tables into db. Every table is checked first: one that
// does not fit its kind fails the restore and nothing is written. Inside one transaction
// (unless the caller holds one); a database error rolls it back and propagates. False when
// a table was refused or a record or link skipped (the reasons are in the log).
bool RestoreMonitorPointTables(platform::db::Connection &db, const std::vector<PointTable> &tables,
                               PointIndexRegistry &registry, RestoreLog &log,
                               const MonitorRestoreLinks &links = {});

// The same from the point-table bytes of an image holding count tables, read by the
// point-table directory (which lays out the registry's slots as the image does): a cut or
// corrupted table fails with its offset and field in the log, and nothing is written.
bool RestoreMonitorPointImage(platform::db::Connection &db, std::span<const std::uint8_t> bytes,
                              std::size_t count, PointIndexRegistry &registry, RestoreLog &log,
                              const MonitorRestoreLinks &links = {});

} // namespace dbpush
