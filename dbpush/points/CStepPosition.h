// Step positions (image tables 4 and 10): analog and digital tap changers of local cards,
// LAN, line and automation points.
#pragma once

#include "dbpush/points/MonitorPointCompiler.h"

namespace dbpush {

class CStepPosition : public MonitorPointCompiler
{
public:
    explicit CStepPosition(platform::db::Connection &db);

protected:
    std::vector<PointSource> Sources(MonitorCompileContext &ctx) override;
    std::set<std::uint32_t> *EndingSet(MonitorCompileContext &ctx, bool wtt) override;
    bool RestoreRecord(std::span<const std::uint8_t> record, bool wtt, RestoreLog &log) override;
};

} // namespace dbpush
