// Integrated totals (image tables 6 and 12): counters of local cards, line, LAN, automation
// and IEC 61850 points. Their records carry no dataset arrays.
#pragma once

#include "dbpush/points/MonitorPointCompiler.h"

namespace dbpush {

class CIntegratedTotal : public MonitorPointCompiler
{
public:
    explicit CIntegratedTotal(platform::db::Connection &db);

protected:
    std::vector<PointSource> Sources(MonitorCompileContext &ctx) override;
    bool RestoreRecord(std::span<const std::uint8_t> record, bool wtt, RestoreLog &log) override;
};

} // namespace dbpush
