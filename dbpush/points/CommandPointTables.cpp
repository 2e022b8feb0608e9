#include "dbpush/points/CommandPointTables.h"

#include "dbpush/compiler/AutomationKeys.h"
#include "dbpush/compiler/PointIndexRegistry.h"
#include "dbpush/points/CSingleCommandFollowUp.h"
#include "dbpush/points/PointKinds.h"
#include "dbpush/points/RestoreCards.h"
#include "dbpush/points/RestoreLog.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

#include <optional>

namespace dbpush {

std::unique_ptr<CommandPointCompiler> CommandCompilerFor(platform::db::Connection &db,
                                                         std::uint8_t typeCode)
{
    const PointKind *kind = FindPointKind(PointKinds(), typeCode);
    if (!kind || kind->direction != PointKind::Direction::Command || !kind->commandCompiler)
        return nullptr;
    return kind->commandCompiler(db);
}

bool IsCommandPointTable(std::uint8_t typeCode)
{
    for (const PointKind &kind : PointKinds())
        if (kind.direction == PointKind::Direction::Command && kind.holds(typeCode))
            return true;
    return false;
}

bool RestoreCommandPointTables(platform::db::Connection &db, const std::vector<PointTable> &tables,
                               PointIndexRegistry &registry, RestoreLog &log,
                               const CommandRestoreLinks &links, const PointTable *followUps)
{
    std::vector<std::unique_ptr<CommandPointCompiler>> compilers;
    for (const PointTable &table : tables) {
        std::unique_ptr<CommandPointCompiler> compiler = CommandCompilerFor(db, table.typeCode);
        if (!compiler)
            continue;
        registry.ReserveTypeSlots(table.typeCode, table.count);
        if (!compiler->ReadTable(table, registry, log))
            return false;
        compilers.push_back(std::move(compiler));
    }
    CSingleCommandFollowUp followUp(db);
    if (followUps && !followUp.ReadTable(*followUps, log))
        return false;
    std::optional<platform::db::Transaction> transaction;
    if (!db.inTransaction())
        transaction.emplace(db);
    // The sequence commands give their keys back before the follow-ups look them up.
    AutomationKeys ownKeys;
    CommandRestoreLinks withKeys = links;
    if (!withKeys.automation)
        withKeys.automation = &ownKeys;
    bool all = true;
    // The cards are read once for every kind's records.
    const auto cards = std::make_shared<const RestoreCards>(db);
    for (auto &compiler : compilers) {
        compiler->setRestoreCards(cards);
        all = compiler->RestoreToDb(withKeys, log) && all;
    }
    if (followUps)
        all = followUp.RestoreToDb(*withKeys.automation, log) && all;
    if (transaction)
        transaction->commit();
    return all && log.skipped == 0;
}

} // namespace dbpush
