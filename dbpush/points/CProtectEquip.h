// Protection-equipment events (image table 27) of IEC 103 lines.
#pragma once

#include "dbpush/points/MonitorPointCompiler.h"

namespace dbpush {

class CProtectEquip : public MonitorPointCompiler
{
public:
    explicit CProtectEquip(platform::db::Connection &db);

protected:
    std::vector<PointSource> Sources(MonitorCompileContext &ctx) override;
    bool RestoreRecord(std::span<const std::uint8_t> record, bool wtt, RestoreLog &log) override;
};

} // namespace dbpush
