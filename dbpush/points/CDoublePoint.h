// Double points (image tables 2 and 8): local input cards, LAN, line, automation and
// IEC 61850 points.
#pragma once

#include "dbpush/points/MonitorPointCompiler.h"

namespace dbpush {

class CDoublePoint : public MonitorPointCompiler
{
public:
    explicit CDoublePoint(platform::db::Connection &db);

protected:
    std::vector<PointSource> Sources(MonitorCompileContext &ctx) override;
    std::set<std::uint32_t> *EndingSet(MonitorCompileContext &ctx, bool wtt) override;
    bool RestoreRecord(std::span<const std::uint8_t> record, bool wtt, RestoreLog &log) override;
};

} // namespace dbpush
