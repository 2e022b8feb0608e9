#include "dbpush/points/MonitorCompileContext.h"

#include "dbpush/compiler/PointTreatment.h"
#include "dbpush/points/PointKinds.h"
#include "plant/PointKinds.h"
#include "platform/db/Recordset.h"

#include <map>

namespace dbpush {

struct MonitorCompileCache
{
    std::unique_ptr<PointTreatment> treatment;
    std::map<std::string, platform::db::Recordset> sources;
};

namespace {

// The step positions have no text of their own in the compile messages.
constexpr EndingMember kEndingMembers[] = {
    {1, &EndingPointSets::EndingSinglePoints, &EndingPointSets::EndingSinglePointsWtt,
     "Single Point", EndingForm::SingleState},
    {2, &EndingPointSets::EndingDoublePoints, &EndingPointSets::EndingDoublePointsWtt,
     "Double Point", EndingForm::DoubleState},
    {3, &EndingPointSets::EndingTelemeasures, &EndingPointSets::EndingTelemeasuresWtt,
     "Telemeasure", EndingForm::Threshold},
    {4, &EndingPointSets::EndingStepPositions, &EndingPointSets::EndingStepPositionsWtt,
     "Single Point", EndingForm::StepPosition},
};

const EndingMember *MemberOf(std::uint8_t plainCode)
{
    for (const EndingMember &m : kEndingMembers)
        if (m.code == plainCode)
            return &m;
    return nullptr;
}

} // namespace

std::span<const EndingMember> EndingMembers()
{
    return kEndingMembers;
}

const EndingMember *EndingMemberOfAsduType(int asduType)
{
    if (asduType < 0)
        return nullptr;
    int k = 0;
    for (const plant::PointKind &kind : plant::kPointKinds)
        if (kind.endingMember && k++ == asduType / 2)
            return MemberOf(kind.code);
    return nullptr;
}

bool EndsBothWays(int asduType)
{
    const EndingMember *m = EndingMemberOfAsduType(asduType);
    return m && m->form == EndingForm::StepPosition;
}

std::set<std::uint32_t> *EndingPointSets::of(std::uint8_t code)
{
    const plant::PointKind *kind = plant::FindPointKind(code);
    const EndingMember *m = kind && kind->endingMember ? MemberOf(kind->code) : nullptr;
    if (!m)
        return nullptr;
    return &(this->*(code == kind->code ? m->plain : m->wtt));
}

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
