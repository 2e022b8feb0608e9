// Floating-point measured values (image table 29) of IEC 103 lines of the four-line card.
#pragma once

#include "dbpush/points/MonitorPointCompiler.h"

namespace dbpush {

class CMeasurFloat : public MonitorPointCompiler
{
public:
    explicit CMeasurFloat(platform::db::Connection &db);

protected:
    std::vector<PointSource> Sources(MonitorCompileContext &ctx) override;
    bool RestoreRecord(std::span<const std::uint8_t> record, bool wtt, RestoreLog &log) override;
};

} // namespace dbpush
