#include "dbpush/points/MonitorPointTables.h"

#include "dbpush/compiler/CASDUU.h"
#include "dbpush/compiler/PointIndexRegistry.h"
#include "dbpush/points/CMeasuredValue.h"
#include "dbpush/points/CSinglePoint.h"
#include "dbpush/points/MonitorCompileContext.h"
#include "dbpush/points/PointKinds.h"
#include "dbpush/points/RestoreCards.h"
#include "dbpush/points/RestoreLog.h"
#include "platform/bytes/ByteReader.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

#include <memory>
#include <optional>

namespace dbpush {

std::unique_ptr<MonitorPointCompiler> MonitorCompilerFor(platform::db::Connection &db,
                                                         std::uint8_t typeCode)
{
    const PointKind *kind = FindPointKind(PointKinds(), typeCode);
    if (!kind || kind->direction != PointKind::Direction::Monitor || !kind->compiler)
        return nullptr;
    return kind->compiler(db);
}

bool IsMonitorPointTable(std::uint8_t typeCode)
{
    const PointKind *kind = FindPointKind(PointKinds(), typeCode);
    return kind && kind->direction == PointKind::Direction::Monitor && kind->compiler;
}

bool RestoreMonitorPointTables(platform::db::Connection &db, const std::vector<PointTable> &tables,
                               PointIndexRegistry &registry, RestoreLog &log,
                               const MonitorRestoreLinks &links)
{
    std::vector<std::pair<std::unique_ptr<MonitorPointCompiler>, bool>> compilers;
    for (const PointTable &table : tables) {
        std::unique_ptr<MonitorPointCompiler> compiler = MonitorCompilerFor(db, table.typeCode);
        if (!compiler)
            continue;
        registry.ReserveTypeSlots(table.typeCode, table.count);
        if (!compiler->ReadTable(table, registry, log))
            return false;
        if (auto *single = dynamic_cast<CSinglePoint *>(compiler.get()))
            single->setRestoreLinks(links.automation, links.automationFaults);
        const bool wtt = table.typeCode != compiler->kind().typeCode;
        compilers.emplace_back(std::move(compiler), wtt);
    }
    std::optional<platform::db::Transaction> transaction;
    if (!db.inTransaction())
        transaction.emplace(db);
    // The cards are read once for every kind's records.
    const auto cards = std::make_shared<const RestoreCards>(db);
    for (auto &[compiler, wtt] : compilers)
        compiler->setRestoreCards(cards);
    bool all = true;
    if (links.measureTreatments)
        links.measureTreatments->clear();
    for (auto &[compiler, wtt] : compilers) {
        all = compiler->RestoreToDb(wtt, log) && all;
        if (auto *measured = dynamic_cast<CMeasuredValue *>(compiler.get());
            measured && links.measureTreatments)
            links.measureTreatments->insert(measured->MeasureTreatmentMap().begin(),
                                            measured->MeasureTreatmentMap().end());
    }
    if (transaction)
        transaction->commit();
    return all && log.skipped == 0;
}

bool RestoreMonitorPointImage(platform::db::Connection &db, std::span<const std::uint8_t> bytes,
                              std::size_t count, PointIndexRegistry &registry, RestoreLog &log,
                              const MonitorRestoreLinks &links)
{
    std::vector<PointTable> tables;
    try {
        platform::ByteReader in(bytes);
        tables = CASDUU::ReadTables(in, count, registry, PointKinds());
    } catch (const platform::FormatError &e) {
        log.warn(std::string("point tables: ") + e.what());
        return false;
    }
    return RestoreMonitorPointTables(db, tables, registry, log, links);
}

} // namespace dbpush
