#include "dbpush/points/MonitorCompileContext.h"

#include "dbpush/compiler/PointTreatment.h"
#include "dbpush/points/PointKinds.h"
#include "platform/db/Recordset.h"

#include <map>

namespace dbpush {

struct MonitorCompileCache
{
    std::unique_ptr<PointTreatment> treatment;
    std::map<std::string, platform::db::Recordset> sources;
};

std::shared_ptr<MonitorCompileCache> NewMonitorCompileCache()
{
    return std::make_shared<MonitorCompileCache>();
}

PointTreatment &MonitorCompileContext::treatment()
{
    if (!cache)
        cache = std::make_shared<MonitorCompileCache>();
    if (!cache->treatment)
        cache->treatment = std::make_unique<PointTreatment>(db, maps, PointKinds());
    return *cache->treatment;
}

platform::db::Recordset &MonitorCompileContext::sourceRows(const std::string &sql)
{
    if (!cache)
        cache = std::make_shared<MonitorCompileCache>();
    auto it = cache->sources.find(sql);
    if (it == cache->sources.end())
        it = cache->sources.emplace(sql, platform::db::Recordset(db, sql)).first;
    else
        it->second.moveFirst();
    return it->second;
}

void MonitorCompileContext::releaseRowsOf(const std::string &sql)
{
    if (cache)
        cache->sources.erase(sql);
}

EquationNumbers NoEquations()
{
    EquationNumbers none;
    none.fill(0xFFFF);
    return none;
}

} // namespace dbpush
