// The point-table directory and the monitor-point restores on arbitrary bytes, into a scratch
// copy of the template: a restore either succeeds, reports what it skipped, or fails with one
// of the project's errors; a directory that does not read back writes nothing, and every
// failure leaves the plant as it was.
#include "FuzzSupport.h"

#include "dbpush/compiler/AutomationKeys.h"
#include "dbpush/compiler/PointIndexRegistry.h"
#include "dbpush/points/MonitorPointTables.h"
#include "dbpush/points/RestoreLog.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"

#include <map>

namespace {

long long pointRows(platform::db::Connection &db)
{
    long long n = 0;
    for (const char *table :
         {"SINGLEPOINTINFORMATION", "DOUBLEPOINTINFORMATION", "MEASUREDNORMALIZEDVALUE",
          "BITSTRING32BIT", "STEPPOSITIONINFORMATION", "INTEGRATEDTOTALS",
          "EVENTOFPROTECTIONEQUIP", "MeasuredFloatingValue", "IEC_ADDR_LIST"})
        n += db.scalar(std::string("SELECT COUNT(*) FROM [") + table + "]").toInt();
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static fuzz::ScratchPlant plant([](platform::db::Connection &) {});
    static const long long emptyRows = pointRows(plant.db());
    platform::db::Connection &db = plant.db();

    // The first byte is the number of tables the general block announces.
    fuzz::Input in(data, size);
    const std::size_t count = in.byte() % 16;
    const auto bytes = in.rest();

    dbpush::PointIndexRegistry registry;
    dbpush::AutomationKeys automation;
    std::map<std::uint32_t, std::uint32_t> treatments;
    dbpush::MonitorRestoreLinks links;
    links.automation = &automation;
    links.measureTreatments = &treatments;
    dbpush::RestoreLog log;
    // The restore holds its own transaction, as when the rebuild runs it.
    try {
        const bool ok = dbpush::RestoreMonitorPointImage(db, bytes, count, registry, log, links);
        fuzz::require(!ok || log.skipped == 0, "a success skipped nothing");
        if (!log.messages.empty() && log.messages[0].rfind("point tables: ", 0) == 0)
            fuzz::require(pointRows(db) == emptyRows, "a directory refused writes nothing");
    } catch (const platform::Error &) {
        fuzz::require(pointRows(db) == emptyRows, "a failed restore leaves nothing behind");
    }
    fuzz::require(!db.inTransaction(), "the restore's transaction is closed");
    if (pointRows(db) != emptyRows)
        plant.reset();
    return 0;
}
