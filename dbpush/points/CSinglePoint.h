// Single points (image tables 1 and 7): local input cards, event recording, LAN, calculated,
// line, diagnostic and automation points.
#pragma once

#include "dbpush/points/MonitorPointCompiler.h"

#include <map>
#include <optional>
#include <vector>

namespace dbpush {

class AutomationKeys;

class CSinglePoint : public MonitorPointCompiler
{
public:
    explicit CSinglePoint(platform::db::Connection &db);

    // What the restore links: the automation table that takes the keys of calculated points,
    // and the rebuild's map of automation-diagnostic fault types by point number.
    void setRestoreLinks(AutomationKeys *automation,
                         const std::map<std::uint32_t, int> *automationFaults)
    {
        m_automation = automation;
        m_automationFaults = automationFaults;
    }

    // Fault code and card position of a diagnostic fault type.
    static std::pair<int, int> FaultOf(int faultType, int cardPosition);
    // The fault type a (fault code, position) stands for; -1 when none does.
    static int FaultTypeOf(int faultCode, int position);

protected:
    std::vector<PointSource> Sources(MonitorCompileContext &ctx) override;
    std::set<std::uint32_t> *EndingSet(MonitorCompileContext &ctx, bool wtt) override;
    bool RestoreRecord(std::span<const std::uint8_t> record, bool wtt, RestoreLog &log) override;

private:
    AutomationKeys *m_automation = nullptr;
    const std::map<std::uint32_t, int> *m_automationFaults = nullptr;
    // ABIL_GOOSE of each arming in ID order, read by the first automation point of a compile.
    std::optional<std::vector<bool>> m_armingGoose;
    // The next IndiceDigCalc of a restored calculated point, read at the first one.
    std::optional<long long> m_nextDigCalc;
};

} // namespace dbpush
